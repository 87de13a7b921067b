// The trunk tables show what their items hold: a list item gives the whole
// list, a refused write leaves the record as the stored items make it, and
// every item of these tables goes back to its absence when it is deleted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/RecordRoundTrip.h"
#include "TrunksTestSupport.h"
#include "platform/Prompts.h"
#include "rules/TrunkDestGroup.h"
#include "trunks/BarringRecords.h"
#include "trunks/RouteRecords.h"
#include "trunks/TrunkLineRecords.h"
#include "trunks/TrunkNumberRecords.h"

namespace trunkstest {
namespace {

using Keys = std::vector<std::uint16_t>;

// The user stops after every refused write or delete.
struct StopPrompter : platform::Prompter {
  StopPrompter() { platform::SetPrompter(this); }
  ~StopPrompter() override { platform::SetPrompter(nullptr); }
  int Show(const std::string&, const std::string&, unsigned) override { return platform::IDYES; }
};
using Texts = std::vector<std::string>;

class TrunkListsFollowStoredTest : public TrunksCoreTest {
 protected:
  static const CTrunkNumber& Number(std::uint16_t key) { return *TheConfigImage().trunkNumbers.FindByKey(key); }
  // The trunk tables' records.
  static std::string Describe() {
    std::string out;
    const CConfigImage& image = TheConfigImage();
    image.trunkLines.DescribeRecords(out);
    image.trunkNumbers.DescribeRecords(out);
    image.routes.DescribeRecords(out);
    image.barringTables.DescribeRecords(out);
    return out;
  }
};

// A list the PBX sends again no longer holds the lines it dropped.
TEST_F(TrunkListsFollowStoredTest, AListItemReplacesTheList) {
  Feed(TOKEN_ROUTE_TRUNK_LINES, 0x0301, "4001\x7f" "4002");
  Feed(TOKEN_ROUTE_TRUNK_LINES, 0x0301, "4003\x7f" "4001\x7f" "4003");
  EXPECT_EQ(TheConfigImage().routes.FindByKey(0x0301)->trunkLines, (Keys{0x4003, 0x4001}));
  Feed(TOKEN_TKN_LINES, 0x0200, "4001\x7f" "4002");
  Feed(TOKEN_TKN_LINES, 0x0200, "4002");
  EXPECT_EQ(Number(0x0200).lines, Keys{0x4002});
  Feed(TOKEN_BARRING_LISTS, 0x0802, "1,2\x7f" "7");
  Feed(TOKEN_BARRING_LISTS, 0x0802, "2,3");
  const CBarringTable& table = *TheConfigImage().barringTables.FindByKey(0x0802);
  EXPECT_EQ(table.lockedNumbers, (Texts{"2", "3"}));
  EXPECT_TRUE(table.freeNumbers.empty());
}

// A line added to a number whose list write the PBX refuses: the number
// still lists only what is stored.
TEST_F(TrunkListsFollowStoredTest, ALineWhoseListWriteIsRefusedIsNotListed) {
  Feed(TOKEN_TKN_LINES, 0x0200, "4001");
  RefusingLink link(1);
  EXPECT_FALSE(TheConfigImage().trunkNumbers.AddLineToNumber(0x0200, 0x4002));
  EXPECT_EQ(Stored(TOKEN_TKN_LINES, 0x0200), "4001|");
  EXPECT_EQ(Number(0x0200).lines, Keys{0x4001});
}

// A DDI/POA slot changed from one kind to the other, the delete of the old
// item refused: both items stay stored, and the slot shows what a read of
// them shows (the DDI table).
TEST_F(TrunkListsFollowStoredTest, ADdiPoaSlotWithBothItemsStoredShowsTheDdiTableAsAReadDoes) {
  struct Case {
    const char* what;
    std::uint16_t fromToken;
    std::uint16_t from;
    int kind;
    std::uint16_t to;
  } const cases[] = {
      {"POA extension to DDI table", TOKEN_TKN_POA, 0x8001, 2, 0x0E00},
      {"DDI table to POA extension", TOKEN_TKN_DDI, 0x0E00, 1, 0x8001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    SetModes(0, 1);
    FeedNumber(TOKEN_TKN_COMPANY, 0x0200, 0);
    FeedNumber(c.fromToken, 0x0200, c.from);
    TrunkDestGroup group;
    group.column = TDC_DDI_POA;
    group.type = TrunkDestGroupType::DdiPoa;
    group.Collect({0x0200});
    ASSERT_TRUE(group.ChooseKind(0, c.kind));
    group.ChooseRow(0, c.to);
    RefusingLink link(2);  // the write goes, the delete is refused
    StopPrompter stop;
    EXPECT_FALSE(group.Save({0x0200}));
    EXPECT_NE(Stored(TOKEN_TKN_POA, 0x0200), "<none>");
    EXPECT_NE(Stored(TOKEN_TKN_DDI, 0x0200), "<none>");
    EXPECT_EQ(Number(0x0200).dest[TDC_DDI_POA][0], 0x0E00);
    const roundtrip::Texts texts = roundtrip::DescribeAgainstFresh(Describe);
    EXPECT_EQ(texts.live, texts.fresh);
  }
}

// Every item these tables load, stored then deleted, over a record that
// other items keep.
TEST_F(TrunkListsFollowStoredTest, EveryItemStoredThenDeletedLeavesTheRecordsAsAFreshImage) {
  const std::vector<roundtrip::Item> lineBase = {{TOKEN_TRUNK_LINE_OPTIONS, 0x4001, "1"}};
  const std::vector<roundtrip::Item> linePortBase = {{TOKEN_TRUNK_LINE_PORT, 0x4001, "203"}};
  const std::vector<roundtrip::Item> numberBase = {{TOKEN_TKN_NAME, 0x0200, "Main"}};
  const std::vector<roundtrip::Item> routeBase = {{TOKEN_ROUTE_TYPE, 0x0301, "2"}};
  const std::vector<roundtrip::Item> barringBase = {{0x2C02, 0x0802, "1"}};
  struct Case {
    std::vector<roundtrip::Item> base;
    roundtrip::Item item;
  } const cases[] = {
      {lineBase, {TOKEN_TRUNK_LINE_PORT, 0x4001, "203"}},
      {linePortBase, {TOKEN_TRUNK_LINE_OPTIONS, 0x4001, "1a"}},
      {numberBase, {TOKEN_TKN_NUMBER, 0x0200, "0551234"}},
      {numberBase, {TOKEN_TKN_OPTIONS, 0x0200, "802"}},
      {{{TOKEN_TKN_NUMBER, 0x0200, "0551234"}}, {TOKEN_TKN_NAME, 0x0200, "Other"}},
      {numberBase, {TOKEN_TKN_DESCRIPTION, 0x0200, "Desk"}},
      {numberBase, {TOKEN_TKN_LINES, 0x0200, "4001\x7f" "4002"}},
      {numberBase, {TOKEN_TKN_PROXY_ADDRESS, 0x0200, "a000001"}},
      {numberBase, {TOKEN_TKN_PROXY_PORT, 0x0200, "13c5"}},
      {numberBase, {TOKEN_TKN_REGISTER_ADDRESS, 0x0200, "a000002"}},
      {numberBase, {TOKEN_TKN_REGISTER_PORT, 0x0200, "13c6"}},
      {numberBase, {TOKEN_TKN_USER, 0x0200, "user"}},
      {numberBase, {TOKEN_TKN_PASSWORD, 0x0200, "secret"}},
      {numberBase, {TOKEN_TKN_DURATION, 0x0200, "600"}},
      {numberBase, {TOKEN_TKN_DOMAIN, 0x0200, "example.net"}},
      {numberBase, {TOKEN_TKN_PROXY_HOST, 0x0200, "sip.example.net"}},
      {numberBase, {TOKEN_TKN_REGISTER_HOST, 0x0200, "reg.example.net"}},
      {numberBase, {TOKEN_TKN_REGISTER_LINK, 0x0200, "4001"}},
      {numberBase, {TOKEN_TKN_SUFFIX_DIGITS, 0x0200, "3"}},
      {numberBase, {TOKEN_TKN_COMPANY, 0x0200, "2"}},
      {numberBase, {TOKEN_TKN_TIMEOUT_ENTRY | 3, 0x0200, "bb8"}},
      {numberBase, {TOKEN_TKN_GREETINGS | 3, 0x0200, "305"}},
      {numberBase, {TOKEN_TKN_DESTINATION | 15, 0x0200, "8001"}},
      {numberBase, {TOKEN_TKN_POA | 1, 0x0200, "8001"}},
      {numberBase, {TOKEN_TKN_DDI | 1, 0x0200, "e00"}},
      {numberBase, {TOKEN_TKN_MISSED, 0x0200, "8002"}},
      {numberBase, {TOKEN_TKN_BUSY, 0x0200, "8002"}},
      {numberBase, {TOKEN_TKN_FAX_G4, 0x0200, "8002"}},
      {numberBase, {TOKEN_TKN_DATA_64K, 0x0200, "8002"}},
      {numberBase, {TOKEN_TKN_FAX_MODEM, 0x0200, "8002"}},
      {numberBase, {TOKEN_TKN_ND, 0x0200, "2001"}},
      {numberBase, {TOKEN_TKN_MAX_DURATION, 0x0200, "76"}},
      {routeBase, {TOKEN_ROUTE_TRUNK_LINES, 0x0301, "4001\x7f" "4002"}},
      {{{TOKEN_ROUTE_MAX_CALLS, 0x0301, "4"}}, {TOKEN_ROUTE_TYPE, 0x0301, "2"}},
      {routeBase, {TOKEN_ROUTE_MAX_CALLS, 0x0301, "4"}},
      {barringBase, {TOKEN_BARRING_LISTS, 0x0802, "1,2\x7f" "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.item.token << " " << c.item.id);
    Reset();
    roundtrip::ExpectRoundTrip(c.base, c.item, Describe);
  }
}

// The slot of a mode with both items stored shows the DDI table until its
// item goes, then the POA extension.
TEST_F(TrunkListsFollowStoredTest, TheDdiPoaSlotFallsBackToTheItemStillStored) {
  FeedNumber(TOKEN_TKN_DDI | 1, 0x0200, 0x0E01);
  FeedNumber(TOKEN_TKN_POA | 1, 0x0200, 0x8003);
  EXPECT_EQ(Number(0x0200).dest[TDC_DDI_POA][1], 0x0E01);
  ASSERT_TRUE(DeleteParam(TOKEN_TKN_DDI | 1, 0x0200));
  EXPECT_EQ(Number(0x0200).dest[TDC_DDI_POA][1], 0x8003);
  FeedNumber(TOKEN_TKN_DDI | 1, 0x0200, 0x0E01);
  ASSERT_TRUE(DeleteParam(TOKEN_TKN_POA | 1, 0x0200));
  EXPECT_EQ(Number(0x0200).dest[TDC_DDI_POA][1], 0x0E01);
  FeedNumber(TOKEN_TKN_PROXY_HOST, 0x0200, 0);
  FeedNumber(TOKEN_TKN_PROXY_ADDRESS, 0x0200, 0x0A000001);
  ASSERT_TRUE(DeleteParam(TOKEN_TKN_PROXY_HOST, 0x0200));
  EXPECT_EQ(Number(0x0200).ipNumber, 1);
  ASSERT_TRUE(DeleteParam(TOKEN_TKN_PROXY_ADDRESS, 0x0200));
  EXPECT_EQ(Number(0x0200).ipNumber, 0);
}

}  // namespace
}  // namespace trunkstest
