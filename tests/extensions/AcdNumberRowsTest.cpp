// The rows of the ACD page: numbers labelled with directory names, sorted
// without regard to case in either direction, each row carrying its entry
// number; a heading clicked again reverses the sort (the record list's rule).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/ui/AcdNumberRows.h"
#include "platform/ListSort.h"
#include "ui_helpers/LabelsFixture.h"

namespace {

using namespace testsupport::sample;

class AcdNumberRowsTest : public testsupport::LabelsFixture {
 protected:
  void SetUp() override {
    LabelsFixture::SetUp();
    // The operator's directory names 3351234567 "Courier" and 0612345678 "Bank".
    for (auto [n, text] : std::vector<std::pair<int, const char*>>{
             {1, "Bravo"}, {2, "3351234567"}, {3, "alpha"}, {4, "Charlie"}, {5, "0612345678"}})
      SetNamedEntry(records, static_cast<std::uint8_t>(n), text);
  }

  // The rows the page shows after sorting its records with `sort`.
  std::vector<std::string> Rows(const ListSort& sort, int ownerKey) {
    list.clear();
    const ListViewState view{sort, {}};
    AddAcdNumberRows(records, ownerKey, &view, list);
    std::vector<std::string> rows;
    for (int r = 0; r < list.RowCount(); ++r) rows.push_back(list.CellText(r, 0).toStdString());
    return rows;
  }
  std::vector<std::int64_t> Data() const {
    std::vector<std::int64_t> data;
    for (int r = 0; r < list.RowCount(); ++r) data.push_back(list.RowData(r));
    return data;
  }

  NamedList records;
  platform::ReportList list;
};

// 0612345678 is also the public directory's "Bank", which names it first.
const std::vector<std::string> kAscending = {"0612345678 (5000-Bank)", "3351234567 (8001-Courier)", "alpha", "Bravo",
                                             "Charlie"};

TEST_F(AcdNumberRowsTest, HeadingClicksAlternateTheDirection) {
  const std::vector<std::string> descending(kAscending.rbegin(), kAscending.rend());
  const struct {
    int direction;
    const std::vector<std::string>* rows;
  } clicks[] = {{2, &kAscending}, {1, &descending}, {2, &kAscending}};
  ListSort sort{1, 2};  // another column was sorted: the first click sorts ascending
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.direction);
    sort = ClickedListSort(sort, 0);
    EXPECT_EQ(sort.column, 0);
    EXPECT_EQ(sort.direction, click.direction);
    EXPECT_EQ(Rows(sort, kOperator), *click.rows);
  }
  // Item data is the number; the records keep their own order.
  EXPECT_EQ(Data(), (std::vector<std::int64_t>{5, 2, 3, 1, 4}));
  std::vector<int> kept;
  for (const NamedEntry& entry : records) kept.push_back(entry.number);
  EXPECT_EQ(kept, (std::vector<int>{1, 2, 3, 4, 5}));
  // Without a sort the rows are in the records' order.
  list.clear();
  AddAcdNumberRows(records, kOperator, nullptr, list);
  EXPECT_EQ(Data(), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
}

TEST_F(AcdNumberRowsTest, AGroupLabelsWithThePublicDirectoryOnly) {
  EXPECT_EQ(Rows(ListSort{0, 1}, kOperator), std::vector<std::string>(kAscending.rbegin(), kAscending.rend()));
  // A group owner (-1) labels with the public directory only: the
  // unlabelled numbers sort among the texts by their digits.
  EXPECT_EQ(Rows(ListSort{0, 2}, -1),
            (std::vector<std::string>{"0612345678 (5000-Bank)", "3351234567", "alpha", "Bravo", "Charlie"}));
  // A Windows-1252 number text is shown as UTF-8.
  SetNamedEntry(records, 6, "\xe8");
  EXPECT_EQ(Rows(ListSort{0, 2}, -1).back(), "\xc3\xa8");
}

TEST_F(AcdNumberRowsTest, LabelsCompareWithoutRegardToCaseAndEqualOnesKeepTheirOrder) {
  const NamedList numbers = {{1, "abd"}, {2, "ABC"}, {3, "abc"}};
  const auto shown = [&](bool ascending) {
    std::vector<int> order;
    const ListViewState view{ListSort::Of(0, ascending), {}};
    for (const NamedEntry* entry : ShownAcdNumbers(numbers, -1, &view)) order.push_back(entry->number);
    return order;
  };
  EXPECT_EQ(shown(true), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(shown(false), (std::vector<int>{1, 2, 3}));
}

}  // namespace
