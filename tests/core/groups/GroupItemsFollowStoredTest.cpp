// The group, company and holiday records show what their items hold: each
// item, stored then deleted, leaves the records as an image built anew from
// the data memory; a list item gives the whole list; and the writers that
// make or change records take each field from its stored item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/RecordRoundTrip.h"
#include "../trunks/TrunksTestSupport.h"
#include "groups/CallGroup.h"
#include "groups/CompanyRecords.h"
#include "groups/GroupRecords.h"
#include "groups/HolidayRecords.h"
#include "platform/Prompts.h"

namespace groupitems {
namespace {

using trunkstest::RefusingLink;
using Keys = std::vector<std::uint16_t>;

constexpr std::uint16_t kGroup = 0x2003;

// The user stops after every refused write or delete.
struct StopPrompter : platform::Prompter {
  StopPrompter() { platform::SetPrompter(this); }
  ~StopPrompter() override { platform::SetPrompter(nullptr); }
  int Show(const std::string&, const std::string&, unsigned) override { return platform::IDYES; }
};

class GroupItemsFollowStoredTest : public trunkstest::TrunksCoreTest {
 protected:
  static const CCallGroup& Group(std::uint16_t code) { return *TheConfigImage().groups.FindByKey(code); }
  static std::string Describe() {
    std::string out;
    const CConfigImage& image = TheConfigImage();
    image.groups.DescribeRecords(out);
    image.companies.DescribeRecords(out);
    image.holidays.DescribeRecords(out);
    return out;
  }
};

TEST_F(GroupItemsFollowStoredTest, EveryItemStoredThenDeletedLeavesTheRecordsAsAFreshImage) {
  const std::vector<roundtrip::Item> group = {{TOKEN_GROUP_NAME, kGroup, "Sales"}};
  const std::vector<roundtrip::Item> company = {{TOKEN_COMPANY_NAME, 2, "Acme"},
                                                {TOKEN_MODE_NAME | 1, ModeItemId(2), "Day"},
                                                {TOKEN_MODE_NAME | 2, ModeItemId(2), "Lunch"},
                                                {TOKEN_MODE_NAME | 3, ModeItemId(2), "Night"}};
  struct Case {
    std::vector<roundtrip::Item> base;
    roundtrip::Item item;
  } const cases[] = {
      {group, {TOKEN_GROUP_NUMBER, kGroup, "601"}},
      {{{TOKEN_GROUP_NUMBER, kGroup, "601"}}, {TOKEN_GROUP_NAME, kGroup, "Sales"}},
      {group, {TOKEN_GROUP_TYPE, kGroup, "2"}},
      {group, {TOKEN_GROUP_MEMBERS, kGroup, "8001\x7f" "8002"}},
      {group, {TOKEN_GROUP_OPTIONS, kGroup, "3"}},
      {group, {TOKEN_GROUP_EXCLUDED, kGroup, "8002"}},
      {group, {TOKEN_GROUP_MAX_CALLS, kGroup, "5"}},
      {group, {TOKEN_GROUP_TIME_DIV_TIMEOUT, kGroup, "1e"}},
      {group, {kGroupDivKeyTokens[1], kGroup, "8001"}},
      {group, {kGroupDivListTokens[2], kGroup, "0612\x7f" "0613"}},
      {{{kGroupDivKeyTokens[0], kGroup, "8001"}}, {kGroupDivListTokens[0], kGroup, "0612"}},
      {{{kGroupDivListTokens[0], kGroup, "0612"}}, {kGroupDivKeyTokens[0], kGroup, "8001"}},
      {group, {0x2901, kGroup, "5551234"}},
      {{{TOKEN_MODE_NAME | 1, ModeItemId(2), "Day"}}, {TOKEN_COMPANY_NAME, 2, "Acme"}},
      {company, {TOKEN_COMPANY_SUPERVISOR, CompanyItemId(2), "8001"}},
      {company, {TOKEN_COMPANY_OPERATOR | 3, CompanyItemId(2), "2000"}},
      {company, {TOKEN_USER_ANNOUNCEMENT, ModeItemId(2), "1"}},
      {company, {TOKEN_MODE_SWITCHING | 2, ModeItemId(2), "800\x7f" "0\x7f" "1200"}},
      {company, {TOKEN_MODE_NAME | 1, ModeItemId(0), "Office"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.item.token << " " << c.item.id);
    Reset();
    roundtrip::ExpectRoundTrip(c.base, c.item, Describe);
  }
}

// Items sent again give their whole field.
TEST_F(GroupItemsFollowStoredTest, AnItemSentAgainGivesItsWholeField) {
  Feed(TOKEN_COMPANY_NAME, 2, "Acme");
  FeedRaw(TOKEN_COMPANY_NAME, 2, "");
  EXPECT_EQ(TheConfigImage().companies.FindByKey(2)->name.Bytes(), "");
  for (std::uint16_t mode : {2, 3}) Feed(TOKEN_MODE_NAME | mode, ModeItemId(2), "Mode " + std::to_string(mode));
  Feed(TOKEN_MODE_SWITCHING | 2, ModeItemId(2), "800\x7f" "900\x7f" "1200");
  Feed(TOKEN_MODE_SWITCHING | 2, ModeItemId(2), "700");
  const CCompany& company = *TheConfigImage().companies.FindByKey(2);
  for (const CWorkingMode& mode : company.modes)
    EXPECT_EQ(mode.day[2].set, mode.id == 1 ? 1u : 0u) << mode.id;
  // A diversion slot with both its items stored shows its list.
  Feed(kGroupDivListTokens[0], kGroup, "0612");
  Feed(kGroupDivKeyTokens[0], kGroup, "8001");
  EXPECT_EQ(Group(kGroup).diversions[0].kind, 1);
}

// An extension leaves the groups' lists: each list is written without it
// first; a refused write leaves the group as stored.
TEST_F(GroupItemsFollowStoredTest, AMemberLeavingWithItsListWriteRefusedStaysListed) {
  Feed(TOKEN_GROUP_MEMBERS, kGroup, "8001\x7f" "8002");
  RefusingLink link(1);
  StopPrompter stop;
  EXPECT_FALSE(TheConfigImage().groups.DeleteMember(0x8001));
  EXPECT_EQ(Group(kGroup).members, (Keys{0x8001, 0x8002}));
}

// The operator group of a new configuration is the record its items make:
// listed once, what the PBX announced for it kept.
TEST_F(GroupItemsFollowStoredTest, TheOperatorGroupIsTheRecordItsItemsMake) {
  ASSERT_TRUE(TheConfigImage().groups.CreateOperatorGroup());
  ASSERT_EQ(TheConfigImage().groups.Count(), 1u);
  EXPECT_EQ(Group(kOperatorGroupCode).number, "690");
  EXPECT_EQ(Group(kOperatorGroupCode).options, kGroupOptQueueTrunkCalls | kGroupOptQueueExtensionCalls);
  const roundtrip::Texts texts = roundtrip::DescribeAgainstFresh(Describe);
  EXPECT_EQ(texts.live, texts.fresh);
  // Refused at once: nothing is left of it.
  Reset();
  RefusingLink link(1);
  StopPrompter stop;
  EXPECT_FALSE(TheConfigImage().groups.CreateOperatorGroup());
  EXPECT_EQ(TheConfigImage().groups.FindByKey(kOperatorGroupCode), nullptr);
}

// A holiday and its erase.
TEST_F(GroupItemsFollowStoredTest, AHolidayIsItsItem) {
  Feed(TOKEN_HOLIDAY, 0x0701, "101");
  ASSERT_NE(TheConfigImage().holidays.Add(25, 12), kNoHoliday);
  roundtrip::Texts texts = roundtrip::DescribeAgainstFresh(Describe);
  EXPECT_EQ(texts.live, texts.fresh);
  EXPECT_NE(texts.live.find("holiday 700: month=c day=19"), std::string::npos) << texts.live;
  ASSERT_TRUE(TheConfigImage().holidays.DeleteRecord(0x0701));
  texts = roundtrip::DescribeAgainstFresh(Describe);
  EXPECT_EQ(texts.live, texts.fresh);
}

// A holiday whose write is refused is not listed.
TEST_F(GroupItemsFollowStoredTest, AHolidayWhoseWriteIsRefusedIsNotListed) {
  RefusingLink link(1);
  StopPrompter stop;
  EXPECT_EQ(TheConfigImage().holidays.Add(24, 12), kNoHoliday);
  EXPECT_EQ(TheConfigImage().holidays.Count(), 0u);
}

}  // namespace
}  // namespace groupitems
