// The PBX announces an item while the program's own request for that key
// waits for its answer. What the PBX announced is what it holds: after a
// plain delete the item stays stored and shown; after a refused write the
// user stops, the announced item is not replaced by the one from before; an
// erase looks again and deletes it once more, ending with nothing at its key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../../support/FakeLink.h"
#include "../trunks/TrunksTestSupport.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/ExtensionTokens.h"
#include "groups/CompanyRecords.h"
#include "groups/WorkingModes.h"
#include "platform/Prompts.h"
#include "rules/TrunkRules.h"
#include "rules/WorkingModeRules.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"

namespace announcedtest {
namespace {

using testsupport::ChattyLink;

constexpr std::uint16_t kExt = 0x8001, kRoute = 0x0301;

class AnnouncedDuringDeleteTest : public trunkstest::TrunksCoreTest {
 protected:
  static const CExtension& Ext() { return *TheConfigImage().extensions.FindByKey(kExt); }
  static void Connect(ChattyLink& link) {
    TheConfigState().PbxGeneration = 6;
    link.defaultAck = AckResult::Acknowledged;
  }
  // The PBX announces (token, id) with `value` while the request for that
  // same key waits, `times` times at most.
  static void AnnounceAgain(ChattyLink& link, std::uint16_t token, std::uint16_t id, std::string value,
                            int times = 1) {
    link.AnnounceWhileWaiting(token, id, std::move(value), times);
  }
};

// A plain delete: the announcement came after the PBX took the delete, so
// the PBX holds the item; the data memory keeps it and the record shows it.
// Each case names the delete and the field the record shows.
TEST_F(AnnouncedDuringDeleteTest, APlainDeleteKeepsTheItemThePbxAnnouncedAgain) {
  const struct Case {
    const char* what;
    std::uint16_t token;
    std::string announced;
    std::function<bool()> act;
    std::function<std::string()> shown;
    std::string shownAnnounced;
  } cases[] = {
      {"the extension's name", TOKEN_EXT_NAME, "Bruno", [] { return DeleteParam(TOKEN_EXT_NAME, kExt); },
       [] { return Ext().name.Bytes(); }, "Bruno"},
      // The route erase clears the extension's default route; the PBX sets
      // it again meanwhile.
      {"a default route the route erase clears", TOKEN_EXT_DEFAULT_ROUTE, "301",
       [] { return EraseRoute(TheConfigImage().routes, kRoute); },
       [] { return std::to_string(Ext().defaultRoute); }, std::to_string(kRoute)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Feed(0x0102, kExt, "200");
    Feed(TOKEN_EXT_NAME, kExt, "Anna");
    FeedNumber(TOKEN_EXT_DEFAULT_ROUTE, kExt, kRoute);
    Feed(0x2301, kRoute, "4201");
    ChattyLink link;
    Connect(link);
    AnnounceAgain(link, c.token, kExt, c.announced);
    ASSERT_TRUE(c.act());
    EXPECT_EQ(testsupport::StoredFieldsWithoutEnd(c.token, kExt), c.announced) << "the item the PBX holds was dropped";
    EXPECT_EQ(c.shown(), c.shownAnnounced) << "the record does not show what is stored";
  }
}

// An erase deletes the item again when the PBX announces it once more, and
// ends with nothing at the key; the second delete is sent.
TEST_F(AnnouncedDuringDeleteTest, AnEraseDeletesTheAnnouncedItemAgain) {
  Feed(0x0102, kExt, "200");
  Feed(TOKEN_EXT_NAME, kExt, "Anna");
  ChattyLink link;
  Connect(link);
  AnnounceAgain(link, TOKEN_EXT_NAME, kExt, "Bruno");
  ASSERT_TRUE(DeleteItemsOf({&kExt, 1}, {{0x0100, 0xFF00, {}}}));
  EXPECT_EQ(DataMem().KeysOfId(kExt), std::vector<sConfigKey>{});
  TheConfigImage().extensions.RemoveRecord(kExt);  // forgotten last, as the erase does
  const std::vector<std::string> ops = testsupport::SentItemOps(link);
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "D 103 8001"), 2);
}

// A company's working mode goes while the PBX sets the mode's operator
// again: the company keeps the operator the PBX holds.
// A working mode's erase looks again after its deletes: the operator the PBX
// announced again for the mode goes too, and nothing names it afterwards.
TEST_F(AnnouncedDuringDeleteTest, AWorkingModeEraseDeletesTheOperatorThePbxAnnouncedAgain) {
  // Mode 2: modes 0 and 1 are made again by any read of the company.
  constexpr std::uint16_t kOperator = TOKEN_COMPANY_OPERATOR | 2;
  Feed(TOKEN_COMPANY_NAME, 1, "North");
  SetModes(1, 3);
  FeedNumber(kOperator, CompanyItemId(1), kExt);
  ChattyLink link;
  Connect(link);
  AnnounceAgain(link, kOperator, CompanyItemId(1), "8002");
  ASSERT_NE(TheConfigImage().companies.FindByKey(1), nullptr);
  ASSERT_TRUE(DeleteWorkingMode(1, 2));
  EXPECT_EQ(DataMem().Lookup(kOperator, CompanyItemId(1)), nullptr);
  EXPECT_EQ(TheConfigImage().companies.FindByKey(1)->operators[2], 0);
}

// A working mode's erase rewrites the switching slots that hold a time: the
// PBX announces two slots while the first one's write waits. Each slot is
// written from what is stored when the erase reaches it: the announced
// times of the other modes stay, and a slot that had no time before loses
// the erased mode's field as well.
TEST_F(AnnouncedDuringDeleteTest, AWorkingModeEraseRewritesEachSlotAsItIsWhenReached) {
  const std::uint16_t modeId = ModeItemId(0);
  for (int m = 0; m < 4; ++m) Feed(static_cast<std::uint16_t>(TOKEN_MODE_NAME | m), modeId, "M" + std::to_string(m));
  Feed(0x27C2, modeId, "700\x7f" "900\x7f" "1100");   // Monday
  Feed(0x27C3, modeId, "100\x7f" "200\x7f" "300");    // Tuesday
  ChattyLink link;
  Connect(link);
  link.chatter = [left = 1](std::uint16_t token, std::uint16_t id) mutable {
    if (token != 0x27C2 || id != ModeItemId(0) || left == 0) return;
    --left;
    testsupport::SendDataItem(0x27C3, ModeItemId(0), "111\x7f" "222\x7f" "333");
    testsupport::SendDataItem(0x27C6, ModeItemId(0), "a00\x7f" "b00\x7f" "c00");  // Friday
  };
  ASSERT_TRUE(DeleteWorkingMode(0, 2));
  EXPECT_EQ(testsupport::StoredFieldsWithoutEnd(0x27C2, modeId), "700|0|1100");
  EXPECT_EQ(testsupport::StoredFieldsWithoutEnd(0x27C3, modeId), "111|0|333");
  EXPECT_EQ(testsupport::StoredFieldsWithoutEnd(0x27C6, modeId), "a00|0|c00");
  const CCompany* company = TheConfigImage().companies.FindByKey(0);
  ASSERT_NE(company, nullptr);
  const CWorkingMode* three = FindWorkingMode(company->modes, 3);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->day[3].time, 0x333);
}

// Hotel to business clears the room bits of each extension: the PBX
// announces the service word while the options word's write waits, and the
// service word written keeps the announced word's other bits.
TEST_F(AnnouncedDuringDeleteTest, ClearedRoomBitsKeepTheServiceWordThePbxAnnounced) {
  Feed(0x0102, kExt, "200");
  FeedNumber(TOKEN_EXT_OPTIONS, kExt, 0x19);
  FeedNumber(TOKEN_EXT_SERVICE_OPTIONS, kExt, 0x10D);
  ChattyLink link;
  Connect(link);
  link.AnnounceWhileWaiting(TOKEN_EXT_OPTIONS, kExt, TOKEN_EXT_SERVICE_OPTIONS, kExt, "10f");
  ASSERT_TRUE(TheConfigImage().extensions.ClearOptionBits());
  EXPECT_EQ(testsupport::StoredFieldsWithoutEnd(TOKEN_EXT_SERVICE_OPTIONS, kExt), "3");
  EXPECT_EQ(Ext().serviceOptions, 0x3u);
  EXPECT_EQ(Ext().options, 0x1u);
}

// A write the PBX refuses and the user stops at, while the PBX announced
// the very value written: the PBX holds that value, so it stays stored.
TEST_F(AnnouncedDuringDeleteTest, ARefusedWriteKeepsTheSameValueThePbxAnnounced) {
  struct StoppingUser : platform::Prompter {
    StoppingUser() { platform::SetPrompter(this); }
    ~StoppingUser() override { platform::SetPrompter(nullptr); }
    int Show(const std::string&, const std::string&, unsigned) override { return platform::IDYES; }
  } user;
  Feed(0x0102, kExt, "200");
  Feed(TOKEN_EXT_NAME, kExt, "Anna");
  ChattyLink link;
  Connect(link);
  link.defaultAck = AckResult::NotAcknowledged;
  AnnounceAgain(link, TOKEN_EXT_NAME, kExt, "Bruno");
  EXPECT_FALSE(SetTextParam(TOKEN_EXT_NAME, kExt, PbxText::Stored("Bruno")));
  EXPECT_EQ(testsupport::StoredFieldsWithoutEnd(TOKEN_EXT_NAME, kExt), "Bruno");
  EXPECT_EQ(Ext().name.Bytes(), "Bruno");
}

}  // namespace
}  // namespace announcedtest
