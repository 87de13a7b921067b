// Keyed rows: filling from (key, text) pairs, reading keys back, moving rows
// between an available and an assigned list, moving one row, and the limit
// of the add button. Rows whose texts would sort otherwise than their keys
// show that nothing is read from the texts.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "platform/ui/ListBox.h"
#include "support/AppFixture.h"
#include "ui_helpers/ui/KeyedRows.h"

namespace {

using platform::ListBox;
using Keys = std::vector<std::int64_t>;

std::vector<std::string> RowTexts(const ListBox& list) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.GetCount(); ++row) texts.push_back(list.GetText(row));
  return texts;
}

// Rows "Group n" with key n: as texts "Group 10" sorts before "Group 9".
std::vector<KeyedRow> Groups(const Keys& keys) {
  std::vector<KeyedRow> rows;
  for (std::int64_t key : keys) rows.push_back({key, "Group " + std::to_string(key)});
  return rows;
}

class KeyedRowsTest : public testsupport::AppFixture {};

TEST_F(KeyedRowsTest, RowsAreFilledFromPairsAndGiveTheirKeysBack) {
  ListBox list(nullptr, ListBox::Selection::Extended);
  list.AddString("stale");
  // The rows keep the order of the pairs, which here is neither key order nor text order, and the
  // stale row is gone.
  FillKeyedRows(list, Groups({10, 9, 31}));
  EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"Group 10", "Group 9", "Group 31"}));
  EXPECT_EQ(RowKeys(list), (Keys{10, 9, 31}));
  EXPECT_TRUE(SelectedKeys(list).empty());
  SelectKeys(list, {31, 10, 4});  // a key without a row is skipped
  // The keys come back in row order and not in the order they were asked for: 31 was named first
  // but is row 2.
  EXPECT_EQ(SelectedKeys(list), (Keys{10, 31}));
  EXPECT_EQ(FindKeyRow(list, 9), 1);
  EXPECT_EQ(FindKeyRow(list, 4), -1);

  QComboBox combo;
  FillKeyedRows(combo, Groups({3, 8}), 8);
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_EQ(ChosenKey(combo), 8);
  FillKeyedRows(combo, Groups({3, 8}), 5);  // no row of that key: none chosen
  EXPECT_EQ(ChosenKey(combo), std::nullopt);
  // Qt makes the first row current when rows are added to an empty combo, so the filler has to
  // undo that when no key is given.
  FillKeyedRows(combo, Groups({3, 8}));
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(ChosenKey(combo), std::nullopt);
  combo.addItem("a row without a key");
  combo.setCurrentIndex(2);
  // A row is chosen here but carries no key. An empty result can thus mean either no choice or a
  // choice without a key.
  EXPECT_EQ(ChosenKey(combo), std::nullopt);
}

TEST_F(KeyedRowsTest, SelectedRowsMoveOnceToTheirPlaceAndBecomeTheSelection) {
  // Each case gives both lists before and after. assignedSelection holds what is selected in the
  // assigned list afterwards, which is just the rows that were added.
  struct Case {
    const char* what;
    Keys available, assigned, selected;
    RowPlace place;
    bool move;  // false: the available list keeps its rows
    Keys availableAfter, assignedAfter, assignedSelection;
  };
  // In the first case 10 and 3 go into {2, 11} and give {2, 3, 10, 11}, where text order would put
  // "Group 10" first. At the end they keep their source order, 10 before 3. In the third case 9 is
  // already assigned, so only 10 is added and selected.
  const Case cases[] = {
      {"in key order", {10, 3, 9}, {2, 11}, {10, 3}, RowPlace::KeyOrder, true, {9}, {2, 3, 10, 11}, {3, 10}},
      {"at the end", {10, 3, 9}, {2, 11}, {10, 3}, RowPlace::AtEnd, true, {9}, {2, 11, 10, 3}, {10, 3}},
      {"a row already there is not doubled", {10, 9}, {9}, {10, 9}, RowPlace::KeyOrder, false, {10, 9}, {9, 10},
       {10}},
      {"copied, not moved", {1, 2}, {}, {2}, RowPlace::KeyOrder, false, {1, 2}, {2}, {2}},
      {"nothing selected: nothing moves", {1, 2}, {5}, {}, RowPlace::KeyOrder, true, {1, 2}, {5}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListBox available(nullptr, ListBox::Selection::Extended);
    ListBox assigned(nullptr, ListBox::Selection::Extended);
    FillKeyedRows(available, Groups(c.available));
    FillKeyedRows(assigned, Groups(c.assigned));
    SelectKeys(available, c.selected);
    const Keys added = c.move ? MoveSelectedRows(available, assigned, c.place)
                              : CopySelectedRows(available, assigned, c.place);
    EXPECT_EQ(RowKeys(available), c.availableAfter);
    EXPECT_EQ(RowKeys(assigned), c.assignedAfter);
    EXPECT_EQ(SelectedKeys(assigned), c.assignedSelection);
    // The returned keys are those really added, not those selected: in the third case two rows are
    // selected, but the list grows from one row to two, so one key comes back.
    EXPECT_EQ(added.size(), c.assignedAfter.size() - c.assigned.size());
    // Each row keeps its text with its key.
    for (int row = 0; row < assigned.GetCount(); ++row)
      EXPECT_EQ(assigned.GetText(row), "Group " + std::to_string(RowKeys(assigned)[static_cast<std::size_t>(row)]));
    // After a move the source selects its first row.
    if (c.move && available.GetCount() > 0) {
      EXPECT_EQ(available.GetSelItems(), std::vector<int>{0});
    }
  }
}

TEST_F(KeyedRowsTest, RemovedRowsLeaveTheFirstRowSelected) {
  ListBox list(nullptr, ListBox::Selection::Extended);
  FillKeyedRows(list, Groups({1, 2, 3}));
  SelectKeys(list, {1, 3});
  RemoveSelectedRows(list);
  EXPECT_EQ(RowKeys(list), Keys{2});
  EXPECT_EQ(SelectedKeys(list), Keys{2});
  // No new selection is needed. The first removal left the row of key 2 selected, so calling again
  // removes that one and empties the list.
  RemoveSelectedRows(list);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(KeyedRowsTest, OneRowMovesUpAndDownWithItsKey) {
  ListBox list(nullptr, ListBox::Selection::Extended);
  FillKeyedRows(list, Groups({201, 202, 203}));
  // True means that the direction is blocked. Key 201 is at the top and cannot go up, and 203 is
  // at the bottom and cannot go down. With two rows selected or none, both directions are blocked,
  // since exactly one row can move.
  struct Case {
    Keys selected;
    bool up, down;
  } cases[] = {{{201}, true, false}, {{202}, false, false}, {{203}, false, true}, {{201, 202}, true, true}, {{}, true, true}};
  for (const Case& c : cases) {
    // SelectKeys replaces the selection before it. If it added to it, {202} after {201} would
    // count as two rows.
    SelectKeys(list, c.selected);
    const RowMoveLimits limits = SingleRowMoveLimits(list);
    EXPECT_EQ(limits.upBlocked, c.up);
    EXPECT_EQ(limits.downBlocked, c.down);
  }
  SelectKeys(list, {203});
  // The selection travels with the moved row, so the next call moves the same key again without
  // selecting it anew. The returned limits describe the place after the move.
  RowMoveLimits limits = MoveSelectedRowUp(list);
  EXPECT_EQ(RowKeys(list), (Keys{201, 203, 202}));
  EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"Group 201", "Group 203", "Group 202"}));
  EXPECT_EQ(SelectedKeys(list), Keys{203});
  EXPECT_FALSE(limits.upBlocked);
  // 203 goes from row 1 to row 0, and the call that brings it there already reports that up is
  // blocked.
  limits = MoveSelectedRowUp(list);
  EXPECT_TRUE(limits.upBlocked);
  MoveSelectedRowUp(list);  // at the top: stays
  EXPECT_EQ(RowKeys(list), (Keys{203, 201, 202}));
  // Two steps take 203 from row 0 back to row 2, which restores the first order and blocks the way
  // down.
  MoveSelectedRowDown(list);
  limits = MoveSelectedRowDown(list);
  EXPECT_EQ(RowKeys(list), (Keys{201, 202, 203}));
  EXPECT_TRUE(limits.downBlocked);

  // The only row is first and last at once, so both directions are blocked although exactly one
  // row is selected.
  ListBox single;
  FillKeyedRows(single, Groups({5}));
  single.SelectOnly(0);
  EXPECT_TRUE(SingleRowMoveLimits(single).upBlocked);
  EXPECT_TRUE(SingleRowMoveLimits(single).downBlocked);
}

TEST_F(KeyedRowsTest, TheAddButtonFollowsTheSelectionAndTheLimit) {
  ListBox available(nullptr, ListBox::Selection::Extended);
  ListBox assigned(nullptr, ListBox::Selection::Extended);
  FillKeyedRows(available, Groups({4, 5, 6}));
  FillKeyedRows(assigned, Groups({1, 2, 3}));
  // The limit applies to the assigned list after adding. It holds 3 rows, so two more fit a limit
  // of 5 but not 4, and one more just fits 4. With nothing selected the button stays off however
  // high the limit is.
  struct Case {
    Keys selected;
    int limit;
    bool enabled;
  } cases[] = {{{4, 5}, 5, true}, {{4, 5}, 4, false}, {{4}, 4, true}, {{}, 32, false}};
  QPushButton add, remove;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    SelectKeys(available, c.selected);
    EXPECT_EQ(CanAddSelectedRows(available, assigned, c.limit), c.enabled);
    EnableAddButton(available, assigned, &add, c.limit);
    EXPECT_EQ(add.isEnabled(), c.enabled);
  }
  EnableAddButton(available, assigned, nullptr, 5);  // no button: nothing
  SelectKeys(assigned, {});
  // This button depends on the selection alone; no limit is involved in removing rows.
  EnableOnSelection(assigned, &remove);
  EXPECT_FALSE(remove.isEnabled());
  SelectKeys(assigned, {2});
  EnableOnSelection(assigned, &remove);
  EXPECT_TRUE(remove.isEnabled());
}

}  // namespace
