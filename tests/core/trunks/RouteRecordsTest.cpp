// The route records: their items, free numbers, new routes, the trunk lines
// that join and leave them, and the removal of a route with every reference
// to it.
#include <gtest/gtest.h>

#include "TrunksTestSupport.h"
#include "extensions/Extension.h"
#include "platform/Texts.h"
#include "rules/TrunkRules.h"
#include "trunks/RouteRecords.h"

namespace trunkstest {
namespace {

class RouteRecordsTest : public TrunksCoreTest {
 protected:
  static CRouteRecords& Routes() { return TheConfigImage().routes; }
  static const CRoute& Route(std::uint16_t key) {
    const CRoute* route = Routes().FindByKey(key);
    EXPECT_NE(route, nullptr);
    static const CRoute kNone(0);
    return route ? *route : kNone;
  }
};

TEST_F(RouteRecordsTest, ItemsBuildTheRoutes) {
  struct Item {
    std::uint16_t token;
    std::string bytes;  // stored value as it stands
  };
  struct Case {
    const char* name;
    std::vector<Item> items;
    std::vector<std::uint16_t> lines;
    int type;
    int maxCallsSet;
    int maxCalls;
  };
  using std::string_literals::operator""s;
  const Case cases[] = {
      {"repeated key once", {{0x2301, "4001\0" "4001\0" "4002\0"s}}, {0x4001, 0x4002}, 1, 0, 0},
      {"first field empty", {{0x2301, "\0" "4001\0"s}}, {}, 1, 0, 0},
      {"empty field ends the walk", {{0x2301, "4203\0\0" "4204\0"s}}, {0x4203}, 1, 0, 0},
      {"no final NUL", {{0x2301, "4001\0" "4002"s}}, {0x4001, 0x4002}, 1, 0, 0},
      {"type and limit before the lines", {{0x2302, "2\0"s}, {0x2303, "a\0"s}, {0x2301, "4005\0"s}},
       {0x4005}, 2, 1, 10},
      {"limit 0 is a limit", {{0x2303, "0\0"s}}, {}, 1, 1, 0},
      {"a second list replaces the first", {{0x2301, "4001\0" "4002\0"s}, {0x2301, "4003\0" "4002\0"s}},
       {0x4003, 0x4002}, 1, 0, 0},
      {"other token creates the route only", {{0x2310, "7\0"s}}, {}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    for (const Item& item : c.items) FeedRaw(item.token, 0x0305, item.bytes);
    ASSERT_EQ(Routes().Count(), 1u);
    const CRoute& route = Route(0x0305);
    EXPECT_EQ(route.trunkLines, c.lines);
    EXPECT_EQ(route.type, c.type);
    EXPECT_EQ(route.maxCallsSet, c.maxCallsSet);
    EXPECT_EQ(route.maxCalls, c.maxCalls);
    EXPECT_EQ(route.GetNumber(), 5);
  }
}

TEST_F(RouteRecordsTest, TypeTextsAndLabels) {
  CRoute route(0x0302);
  const std::pair<int, const char*> types[] = {{1, "Fixed"}, {2, "Sequential"}, {0, "?"}, {3, "?"}};
  for (const auto& [type, text] : types) {
    route.type = type;
    EXPECT_EQ(route.FormatType(), text);
  }
  Feed(0x2302, 0x0302, "1");
  EXPECT_EQ(Routes().Label(0x0302), "2");
  EXPECT_EQ(Routes().Label(0x0303), std::nullopt);
  EXPECT_TRUE(Routes().Exists(0x0302));
}

TEST_F(RouteRecordsTest, FreeNumberIsTheLowestUnused) {
  struct Case {
    std::vector<int> numbers;
    int expected;
  };
  std::vector<int> all;
  for (int n = 0; n < 32; ++n) all.push_back(n);
  const Case cases[] = {{{0, 1, 3}, 2}, {{}, 0}, {{1}, 0}, {all, 31}, {{31, 30, 0}, 1}};
  for (const Case& c : cases) {
    Reset();
    for (int n : c.numbers) Feed(0x2302, static_cast<std::uint16_t>(0x0300 | n), "1");
    EXPECT_EQ(Routes().FreeKey(), c.expected);
  }
}

TEST_F(RouteRecordsTest, AddRouteWritesTypeAndEmptyList) {
  ASSERT_TRUE(Routes().Add(0x0303, 1));
  EXPECT_EQ(Stored(0x2302, 0x0303), "1|");
  EXPECT_EQ(Stored(0x2301, 0x0303), "|");
  EXPECT_EQ(Stored(0x2303, 0x0303), "<none>");
  EXPECT_TRUE(Routes().Exists(0x0303));
  EXPECT_EQ(TheConfigState().ModifiedOffline, 1);

  // The type's write refused: no record.
  {
    RefusingLink link(1);
    EXPECT_FALSE(Routes().Add(0x0304, 2));
    EXPECT_FALSE(Routes().Exists(0x0304));
    EXPECT_EQ(link.sent.size(), 1u);
  }
  // The list's write refused: the route stays with the type the PBX took.
  RefusingLink link(2);
  EXPECT_FALSE(Routes().Add(0x0305, 2));
  ASSERT_TRUE(Routes().Exists(0x0305));
  EXPECT_EQ(Route(0x0305).type, 2);
  EXPECT_EQ(Stored(0x2302, 0x0305), "2|");
  EXPECT_EQ(link.sent.size(), 2u);
}

TEST_F(RouteRecordsTest, RemovedTrunkLineLeavesEveryRoute) {
  Feed(0x2301, 0x0300, "4201");
  Feed(0x2301, 0x0301, "4202\x7f" "4201\x7f" "4203");
  Feed(0x2301, 0x0302, "4203");
  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x4201));
  EXPECT_EQ(Stored(0x2301, 0x0300), "|");  // the route stays, its list empty
  EXPECT_EQ(Stored(0x2301, 0x0301), "4202|4203|");
  EXPECT_EQ(Stored(0x2301, 0x0302), "4203|");
  EXPECT_EQ(Route(0x0301).trunkLines, (std::vector<std::uint16_t>{0x4202, 0x4203}));
  EXPECT_TRUE(Route(0x0300).trunkLines.empty());
  EXPECT_EQ(Routes().Count(), 3u);

  // Keys of other kinds are no trunk lines.
  Feed(0x2301, 0x0303, "8001\x7f" "2001");
  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x8001));
  EXPECT_EQ(Route(0x0303).trunkLines.size(), 2u);
}

class RouteRemovalTest : public RouteRecordsTest {
 protected:
  // Company 0 with two working modes; extensions 201 (default route 5,
  // route 5 in both modes), 202 (route 5 only in mode 1, besides route 0)
  // and 203 of a company that does not exist (route 5 in mode 0).
  void SetUp() override {
    RouteRecordsTest::SetUp();
    SetModes(0, 2);
    Feed(0x2302, 0x0305, "1");
    Feed(0x2301, 0x0305, "4201");
    Feed(0x2303, 0x0305, "3");
    Feed(0x2302, 0x0300, "1");
    Feed(TOKEN_EXT_NUMBER, 0x8001, "201");
    FeedNumber(0x0114, 0x8001, 0x0305);
    FeedNumber(0x01F0, 0x8001, 0x20);
    FeedNumber(0x01F1, 0x8001, 0x21);
    Feed(TOKEN_EXT_NUMBER, 0x8002, "202");
    FeedNumber(0x0114, 0x8002, 0x0300);
    FeedNumber(0x01F0, 0x8002, 0x1);
    FeedNumber(0x01F1, 0x8002, 0x21);
    Feed(TOKEN_EXT_NUMBER, 0x8003, "203");
    FeedNumber(0x012F, 0x8003, 7);
    FeedNumber(0x01F0, 0x8003, 0x20);
    FeedNumber(TOKEN_REMOTE_ACCESS_ROUTE, ID_SYSTEM, 0x0305);
  }
};

TEST_F(RouteRemovalTest, ClearsTheRouteAndEveryReference) {
  ASSERT_TRUE(EraseRoute(Routes(), 0x0305));
  EXPECT_FALSE(Routes().Exists(0x0305));
  for (std::uint16_t token : {0x2301, 0x2302, 0x2303}) EXPECT_EQ(Stored(token, 0x0305), "<none>");
  EXPECT_EQ(Stored(0x2302, 0x0300), "1|");
  EXPECT_EQ(Stored(TOKEN_REMOTE_ACCESS_ROUTE, ID_SYSTEM), "0|");

  const CExtensionRecords& exts = TheConfigImage().extensions;
  const CExtension& e201 = *exts.FindByKey(0x8001);
  EXPECT_EQ(e201.defaultRoute, KEY_NONE);
  EXPECT_EQ(Stored(0x0114, 0x8001), "<none>");
  EXPECT_EQ(e201.routes[0], 0u);
  EXPECT_EQ(Stored(0x01F0, 0x8001), "0|");  // written also when it becomes 0
  EXPECT_EQ(Stored(0x01F1, 0x8001), "1|");

  const CExtension& e202 = *exts.FindByKey(0x8002);
  EXPECT_EQ(e202.defaultRoute, 0x0300);
  EXPECT_EQ(Stored(0x01F0, 0x8002), "1|");
  EXPECT_EQ(Stored(0x01F1, 0x8002), "1|");

  // A company without working modes: nothing to clear.
  EXPECT_EQ(exts.FindByKey(0x8003)->routes[0], 0x20u);
  EXPECT_EQ(Stored(0x01F0, 0x8003), "20|");
}

TEST_F(RouteRemovalTest, MasksWithoutTheBitAreNotWritten) {
  // Only the changes count: the connected link sees exactly the requests of
  // the cascade (three deletes of the route's items, the system item, the
  // default route of 201, its two masks, the mask of 202 in mode 1).
  RefusingLink link(0);
  ASSERT_TRUE(EraseRoute(Routes(), 0x0305));
  EXPECT_EQ(link.sent.size(), 8u);
}

TEST_F(RouteRemovalTest, RouteWithoutRecordStillClearsItsReferences) {
  ASSERT_TRUE(EraseRoute(Routes(), 0x0305));
  DataMem().Store(0x2303, 0x0306, "2", 2);  // stored, never applied: no record
  FeedNumber(0x0114, 0x8002, 0x0306);
  FeedNumber(0x01F1, 0x8002, 0x40);
  ASSERT_FALSE(Routes().Exists(0x0306));
  ASSERT_TRUE(EraseRoute(Routes(), 0x0306));
  EXPECT_EQ(Stored(0x2303, 0x0306), "<none>");
  EXPECT_EQ(Stored(0x0114, 0x8002), "<none>");
  EXPECT_EQ(Stored(0x01F1, 0x8002), "0|");
}

TEST_F(RouteRemovalTest, StopsAtTheFirstFailedWrite) {
  // The sixth request, 201's mask of mode 0, is refused and the user stops:
  // nothing is written or changed afterwards.
  RefusingLink link(6);
  EXPECT_FALSE(EraseRoute(Routes(), 0x0305));
  EXPECT_EQ(link.sent.size(), 6u);
  EXPECT_EQ(Stored(0x0114, 0x8001), "<none>");
  const CExtension& e201 = *TheConfigImage().extensions.FindByKey(0x8001);
  EXPECT_EQ(e201.routes[1], 0x21u);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8002)->routes[1], 0x21u);
  EXPECT_EQ(Stored(0x01F1, 0x8002), "21|");
}

}  // namespace
}  // namespace trunkstest
