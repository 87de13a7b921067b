/*
 * Exercises small helpers on lists, paths, phone model codes, description texts and settings, by
 * calling them directly and comparing results. The list tests build one list step by step, so
 * later expectations depend on the entries and the order left by earlier calls. The lookups are
 * checked on misses as well as hits, with null, an empty list or -1 as the answer. The last two
 * tests run on the application fixture, the others need none.
 */
#include <gtest/gtest.h>

#include "platform/Settings.h"
#include "kit/NexaloApp.h"
#include "groups/NamedList.h"
#include "system/VoiceMailPorts.h"
#include "store/PathNames.h"
#include "ip/IpPhoneModels.h"
#include "rules/ConsistencyRules.h"
#include "store/CardDescriptions.h"
#include "support/AppFixture.h"

namespace {

// Entries are matched by number. A known number has its name replaced in place, a new one goes to
// the end, so the order stays 3, 1 after the third call.
TEST(NexaloAppOpsTest, SetNamedEntryReplacesOrAppends) {
  NamedList list;
  ASSERT_TRUE(SetNamedEntry(list, 3, "first"));
  ASSERT_TRUE(SetNamedEntry(list, 1, "other"));
  ASSERT_TRUE(SetNamedEntry(list, 3, "second"));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].number, 3);
  EXPECT_EQ(list[0].name, "second");
  EXPECT_EQ(list[1].number, 1);

  // Names are cut to 32 characters on both paths: number 7 is appended and number 1 is replaced,
  // each with 40 characters.
  const std::string forty(40, 'x');
  SetNamedEntry(list, 7, forty);
  SetNamedEntry(list, 1, forty);
  EXPECT_EQ(list[2].name, forty.substr(0, 32));
  EXPECT_EQ(list[1].name, forty.substr(0, 32));

  NamedEntry entry;
  InitNamedEntry(entry, 200, "\xE8 caf\xE9");  // single-byte PBX text is kept as it is
  ASSERT_TRUE(AppendNamedEntry(list, entry));
  EXPECT_EQ(list.back().name, "\xE8 caf\xE9");
  EXPECT_EQ(list.back().number, 200);
}

TEST(NexaloAppOpsTest, VoiceMailPortsAreFoundByCardAndPort) {
  VoiceMailPortList list;
  EXPECT_EQ(FindPortRecord(list, 0, 1), nullptr);
  AppendDefaultVoiceMailEntry(list);
  // The key holds the card in its high byte and the port in its low byte: 0x0301 is card 3, port
  // 1, while 0x0103 is card 1, port 3.
  list.push_back({0x0301, 7});
  list.push_back({0x0103, 8});
  list.push_back({0x0301, 9});
  ASSERT_NE(FindPortRecord(list, 0, 1), nullptr);
  // The default entry answers for card 0, port 1, which the empty list did not.
  EXPECT_EQ(FindPortRecord(list, 0, 1)->value, 0x0900);
  EXPECT_EQ(FindPortRecord(list, 3, 1)->value, 7);  // the first of two
  EXPECT_EQ(FindPortRecord(list, 1, 3)->value, 8);  // card and port not swapped
  EXPECT_EQ(FindPortRecord(list, 1, 1), nullptr);
}

TEST(NexaloAppOpsTest, JoinPathKeepsFileNameAndExtension) {
  // Only the part after the last slash counts, so dots in folder names start no extension. The
  // length limit applies to the name without its extension: 300 letters are cut to 260 and ".dir"
  // is then added whole.
  const std::pair<std::string, std::string> cases[] = {
      {"/home/u/conf/office.mem", "office.mem"},
      {"office.mem", "office.mem"},
      {"/home/u/my.conf.d/plain", "plain"},
      {"/home/u/a.b.lcr", "a.b.lcr"},
      {"/home/u/.hidden", ".hidden"},
      {"/home/u/", ""},
      {"", ""},
      {"/x/" + std::string(300, 'n') + ".dir", std::string(260, 'n') + ".dir"},
  };
  for (const auto& [path, expected] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(JoinPath(path), expected);
  }
}

TEST(NexaloAppOpsTest, ModelsFindTheGroupOfTheirFamilyPage) {
  constexpr int linksys = static_cast<int>(ProvisioningFamily::CiscoLinksys);
  constexpr int grandstream = static_cast<int>(ProvisioningFamily::Grandstream);
  // The codes that name a page's groups, in page order.
  const auto linksysPage = consistency::PhoneFamilyGroupCodes(linksys);
  const auto grandstreamPage = consistency::PhoneFamilyGroupCodes(grandstream);
  ASSERT_EQ(linksysPage.size(), 7u);
  ASSERT_EQ(grandstreamPage.size(), 13u);
  EXPECT_EQ(linksysPage[4], 74);
  EXPECT_EQ(grandstreamPage[12], 75);
  EXPECT_TRUE(consistency::PhoneFamilyGroupCodes(-1).empty());  // no such family: no list

  struct Case {
    int code;
    int family;
    int slot;
  };
  // The slot is the zero-based place of the group on its family's page: Linksys slot 4 is the
  // group named by code 74, Grandstream slot 12 the one named by 75. A code is looked up only
  // within the given family, so 33 is found for Linksys and gives -1 for Grandstream.
  const Case cases[] = {
      {67, linksys, 6},
      {68, linksys, 6},
      {33, linksys, 4},
      {14, linksys, 4},
      {99, linksys, -1},      // not of the Linksys group
      {33, grandstream, -1},  // a Linksys phone is in no group of another page
      {64, grandstream, 12},
      {64, linksys, -1},
      {7, grandstream, 0},
      {32, grandstream, 2},
      {99, grandstream, -1},
      {72, grandstream, -1},  // the code that names a group is no phone of it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(consistency::PhoneFamilyGroupOf(c.family, c.code), c.slot);
  }
}

class NexaloAppOpsAppTest : public testsupport::AppFixture {};

TEST_F(NexaloAppOpsAppTest, CardAndPlugInTextsReportADifference) {
  // The old content shows that a call with nothing to report empties the text and does not just
  // leave it alone.
  std::string text = "stale";
  EXPECT_TRUE(FormatCardDescription(9, 4, 9, text));
  EXPECT_EQ(text, "");
  EXPECT_TRUE(FormatCardDescription(9, 4, 1, text));  // nothing particular configured
  EXPECT_TRUE(FormatCardDescription(9, 4, 0, text));
  // The arguments are the physical type, the card number and the configured type. False means the
  // two types differ and the text says how; configured types 0 and 1 count as no difference.
  EXPECT_FALSE(FormatCardDescription(9, 4, 12, text));
  EXPECT_EQ(text, "Card 4 physical: 9, configured: 12");

  // The arguments are the physical type, card, plug-in, the card's configured type and the
  // plug-in's configured type. Types 5 and 7 differ here too, but a card of type 1 keeps that from
  // being reported; with card type 9 the same pair is.
  EXPECT_TRUE(FormatPlugInDescription(5, 2, 3, 1, 7, text));  // card configured as type 1
  EXPECT_TRUE(FormatPlugInDescription(5, 2, 3, 9, 0, text));
  EXPECT_TRUE(FormatPlugInDescription(5, 2, 3, 9, 5, text));
  EXPECT_FALSE(FormatPlugInDescription(5, 2, 3, 9, 7, text));
  EXPECT_EQ(text, "Plug-in 2-3 physical: 5, configured: 7");
}

TEST_F(NexaloAppOpsAppTest, ReadDwordOrInitWritesTheDefaultOfAnAbsentValue) {
  platform::SettingsKey key(kProgramKeyPath);
  // The value must be absent at this point. The plain read that follows proves that the default
  // was stored and not only returned, and the 45 written later wins over the default.
  EXPECT_EQ(key.ReadDwordOrInit(kLastIpPhoneValue, 26), 26u);
  EXPECT_EQ(key.ReadDword(kLastIpPhoneValue), 26u);
  key.WriteDword(kLastIpPhoneValue, 45);
  EXPECT_EQ(key.ReadDwordOrInit(kLastIpPhoneValue, 26), 45u);
}

}  // namespace
