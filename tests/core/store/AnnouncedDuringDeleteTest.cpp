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
       [] { return Ext().name; }, "Bruno"},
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
  EXPECT_EQ(Ext().name, "Bruno");
}

}  // namespace
}  // namespace announcedtest
