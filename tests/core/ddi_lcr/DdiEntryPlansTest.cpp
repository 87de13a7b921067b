// The DDI entry list's order and the plans of the automatic generation and
// the suffix renumbering: what they would write, or why they refuse, worked
// out before any request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ListViewStates.h"
#include "rules/DdiEntryList.h"
#include "ddi_lcr/DdiRecords.h"
#include "ddi_lcr/DdiTexts.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "store/DataMem.h"
#include "../../support/RecordsOracle.h"

namespace {

using Texts = std::vector<std::string>;
using Refusal = DdiRenumberPlan::Refusal;

TEST(DdiEntryPlansTest, PadNumberToDigitsFillsOrCutsFromTheLeft) {
  const struct {
    const char* number;
    int digits;
    const char* expected;
  } cases[] = {{"25", 3, "025"}, {"25", 4, "0025"}, {"1234", 3, "234"}, {"123", 3, "123"}, {"200", 2, "00"}};
  for (const auto& c : cases) EXPECT_EQ(PadNumberToDigits(c.number, c.digits), c.expected) << c.number << "/" << c.digits;
}

TEST(DdiEntryPlansTest, AGenerationNumbersAroundTheKeptEntries) {
  const std::vector<DdiGenerationSource> sources = {{0x8000, "200"}, {0x8001, "201"}, {0x8002, "300"}};
  // An empty table: 0, 1, 2, each extension's number cut to two digits.
  DdiGenerationPlan plan = PlanDdiGeneration({}, sources, 2);
  ASSERT_EQ(plan.refusal, DdiGenerationPlan::Refusal::None);
  ASSERT_EQ(plan.entries.size(), 3u);
  EXPECT_EQ((std::vector<int>{plan.entries[0].number, plan.entries[1].number, plan.entries[2].number}),
            (std::vector<int>{0, 1, 2}));
  EXPECT_EQ((Texts{plan.entries[0].incomingSuffix, plan.entries[1].incomingSuffix, plan.entries[2].incomingSuffix}),
            (Texts{"00", "01", "00"}));
  EXPECT_EQ(plan.entries[2].extensionKey, 0x8002);
  // Entries 0 and 2 kept: the new ones take 1, 3, 4.
  plan = PlanDdiGeneration({0, 2}, sources, 3);
  ASSERT_EQ(plan.entries.size(), 3u);
  EXPECT_EQ((std::vector<int>{plan.entries[0].number, plan.entries[1].number, plan.entries[2].number}),
            (std::vector<int>{1, 3, 4}));
}

TEST(DdiEntryPlansTest, AGenerationThatCannotPlaceEveryExtensionIsRefusedWhole) {
  // 254 kept entries leave two numbers for three extensions.
  std::vector<int> kept;
  for (int n = 0; n < 254; ++n) kept.push_back(n);
  const std::vector<DdiGenerationSource> three = {{0x8000, "1"}, {0x8001, "2"}, {0x8002, "3"}};
  DdiGenerationPlan plan = PlanDdiGeneration(kept, three, 3);
  EXPECT_EQ(plan.refusal, DdiGenerationPlan::Refusal::Capacity);
  EXPECT_TRUE(plan.entries.empty());
  EXPECT_EQ(PlanDdiGeneration(kept, {three[0], three[1]}, 3).entries.size(), 2u);  // two fit exactly
  // An extension without a number is named, and nothing is planned.
  plan = PlanDdiGeneration({}, {{0x8000, "1"}, {0x8001, ""}, {0x8002, "3"}}, 3);
  EXPECT_EQ(plan.refusal, DdiGenerationPlan::Refusal::NoNumber);
  EXPECT_EQ(plan.refusedSource, 1u);
  EXPECT_TRUE(plan.entries.empty());
}

TEST(DdiEntryPlansTest, RenumberingKeepsTheLeadingZerosAndRefusesWhatDoesNotFit) {
  const struct {
    std::string start;
    std::size_t count;
    Refusal refusal;
    Texts suffixes;
  } cases[] = {
      {"098", 3, Refusal::None, {"098", "099", "0100"}},
      {"0100", 3, Refusal::None, {"0100", "0101", "0102"}},
      {"05", 3, Refusal::None, {"05", "06", "07"}},
      {"5", 3, Refusal::None, {"5", "6", "7"}},
      {"000", 2, Refusal::None, {"000", "001"}},
      {"*5", 2, Refusal::NotDigits, {}},
      {"5a", 2, Refusal::NotDigits, {}},
      {"", 2, Refusal::NotDigits, {}},
      // 17 zeros and 999: the second suffix would take 21 characters.
      {std::string(17, '0') + "999", 2, Refusal::TooLong, {}},
      {std::string(17, '0') + "999", 1, Refusal::None, {std::string(17, '0') + "999"}},
      // The last value would pass 4294967295 (computed without overflow).
      {"4294967294", 2, Refusal::None, {"4294967294", "4294967295"}},
      {"4294967295", 2, Refusal::TooLong, {}},
      {"99999999999999999999", 1, Refusal::TooLong, {}},
  };
  for (const auto& c : cases) {
    const DdiRenumberPlan plan = PlanSuffixRenumbering(c.start, c.count);
    EXPECT_EQ(plan.refusal, c.refusal) << c.start;
    EXPECT_EQ(plan.suffixes, c.suffixes) << c.start;
  }
}

class DdiEntryListTest : public testsupport::ImageItemsFixture {};

TEST_F(DdiEntryListTest, EntriesSortByTheClickedColumnAndKeepTheSort) {
  using namespace std::string_literals;
  // Entries 2 (bob, 117), 0 (Alice, greeting, CTI) and 1 (carol, 116), as
  // their items load them.
  const std::pair<std::uint16_t, std::string> items[] = {
      {0x3500, "Day\0"s},
      {0x3602, "12\0" "0\0" "bob\0" "12\0" "75\0" "0\0" "0\0"s},
      {0x3700, "3\0" "0\0" "Alice\0" "3\0" "0\0" "1\0"s},
      {0x3601, "10\0" "0\0" "carol\0" "10\0" "74\0" "0\0" "0\0"s}};
  for (const auto& [token, value] : items) {
    const CDataMemRec& rec = DataMem().Store(token, 0x0E01, value.data(), value.size());
    ApplyConfigRecord(token, 0x0E01, rec.Value(), rec.ValueLength());
  }
  const CDdiTableRec& table = *TheConfigImage().ddiTables.FindByKey(0x0E01);
  auto numbers = [](const std::vector<const CDdiEntry*>& entries) {
    std::vector<int> n;
    for (const CDdiEntry* e : entries) n.push_back(e->number);
    return n;
  };
  std::vector<int> loaded;
  for (const auto& e : table.Entries()) loaded.push_back(e->number);
  // Never sorted: the record's order; then each sort as the list keeps it.
  EXPECT_EQ(numbers(ShownDdiEntries(table)), loaded);
  EXPECT_EQ(DdiEntrySort(table.key), (ListSort{2, 2}));
  const struct {
    ListSort sort;
    std::vector<int> shown;
  } sorts[] = {
      {{1, 2}, {0, 2, 1}},  // name, without regard to case
      {{2, 1}, {0, 2, 1}},  // incoming suffix as text, descending
      {{5, 2}, {0, 1, 2}},  // duration as a number
      {{0, 1}, {2, 1, 0}},
  };
  for (const auto& s : sorts) {
    SortDdiEntryList(table, s.sort);
    EXPECT_EQ(numbers(ShownDdiEntries(table)), s.shown) << s.sort.column;
    EXPECT_EQ(DdiEntrySort(table.key), s.sort);
  }
  // The entries themselves keep their order.
  std::vector<int> kept;
  for (const auto& e : table.Entries()) kept.push_back(e->number);
  EXPECT_EQ(kept, loaded);
  ListViewStates().Clear();
}

TEST(DdiEntryPlansTest, TextsWithTheFieldSeparatorOrANulAreFound) {
  EXPECT_FALSE(StoreTextBadChar("Sales 2"));
  EXPECT_EQ(StoreTextBadChar(std::string("Sa\x7fles", 6)), '\x7f');
  EXPECT_EQ(StoreTextBadChar(std::string("Sa\0les", 6)), '\0');
  EXPECT_EQ(StoreCharName('\x7f'), "0x7F");
}

}  // namespace
