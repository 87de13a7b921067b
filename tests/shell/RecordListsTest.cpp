// The sorted record lists (ACD numbers): rows labelled with directory names,
// sorted without regard to case, the direction of repeated heading clicks and
// the selection kept across a sort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/NexaloApp.h"
#include "kit/RecordLists.h"
#include "ui_helpers/LabelsFixture.h"

namespace {

using namespace testsupport::sample;

class RecordListsTest : public testsupport::LabelsFixture {
 protected:
  void SetUp() override {
    LabelsFixture::SetUp();
    // The operator's directory names 3351234567 "Courier" and 0612345678 "Bank".
    for (auto [n, text] : std::vector<std::pair<int, const char*>>{
             {1, "Bravo"}, {2, "3351234567"}, {3, "alpha"}, {4, "Charlie"}, {5, "0612345678"}})
      SetNamedEntry(records, static_cast<std::uint8_t>(n), text);
  }

  std::vector<std::string> Rows() const {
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
  CListSort sort;
  platform::ReportList list;
};

// 0612345678 is also the public directory's "Bank", which names it first.
const std::vector<std::string> kAscending = {"0612345678 (5000-Bank)", "3351234567 (8001-Courier)", "alpha", "Bravo",
                                             "Charlie"};

TEST_F(RecordListsTest, HeadingClicksAlternateTheDirectionAndKeepTheSelection) {
  platform::ReportList::InsertColumns(&list, kRecordListColumnCount, kRecordListColumns);
  const std::vector<std::uint8_t> selected = {3, 5};
  const std::vector<std::string> descending(kAscending.rbegin(), kAscending.rend());
  const struct {
    int direction;
    const std::vector<std::string>* rows;
  } clicks[] = {{2, &kAscending}, {1, &descending}, {2, &kAscending}};
  sort = {1, 2};  // another column was sorted: the first click sorts ascending
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.direction);
    SortAndFillList(records, sort, &list, 0, kOperator, selected);
    EXPECT_EQ(sort.column, 0);
    EXPECT_EQ(sort.direction, click.direction);
    EXPECT_EQ(Rows(), *click.rows);
    EXPECT_EQ(list.SelectedData(), (click.direction == 2 ? std::vector<std::int64_t>{5, 3}
                                                         : std::vector<std::int64_t>{3, 5}));
    EXPECT_EQ(theApp().SortState.ascending, click.direction == 2 ? 1 : 0);
    EXPECT_EQ(theApp().SortState.ownerKey, kOperator);
  }
  // The records themselves are in the order shown; item data is the number.
  EXPECT_EQ(records.front().name, "0612345678");
  EXPECT_EQ(Data(), (std::vector<std::int64_t>{5, 2, 3, 1, 4}));
}

TEST_F(RecordListsTest, FillUsesTheStoredSortAndTheOwnersDirectory) {
  FillListFromRecords(records, CListSort{0, 1}, &list, {}, kOperator);
  EXPECT_EQ(Rows(), std::vector<std::string>(kAscending.rbegin(), kAscending.rend()));
  EXPECT_TRUE(list.SelectedData().empty());
  // A group owner (-1) labels with the public directory only: the
  // unlabelled numbers sort among the texts by their digits.
  FillListFromRecords(records, CListSort{0, 2}, &list, {1}, -1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"0612345678 (5000-Bank)", "3351234567", "alpha", "Bravo", "Charlie"}));
  EXPECT_EQ(list.SelectedData(), std::vector<std::int64_t>{1});
  // A Windows-1252 number text is shown as UTF-8.
  SetNamedEntry(records, 6, "\xe8");
  FillListFromRecords(records, CListSort{0, 2}, &list, {}, -1);
  EXPECT_EQ(Rows().back(), "\xc3\xa8");
}

TEST_F(RecordListsTest, ComparisonFollowsTheSortState) {
  NamedEntry a{1, "abc"}, b{2, "ABD"};
  theApp().SortState = {0, 1, -1};
  EXPECT_LT(CompareRecordColumns(a, b), 0);
  EXPECT_EQ(CompareRecordColumns(a, NamedEntry{3, "ABC"}), 0);
  theApp().SortState.ascending = 0;
  EXPECT_GT(CompareRecordColumns(a, b), 0);
}

}  // namespace
