// The lists and combos of an extension's private directory and user messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/ui/ExtensionDirLists.h"
#include "platform/ui/Controls.h"
#include "platform/ListSort.h"
#include "platform/ui/ReportList.h"
#include "support/ItemFeed.h"
#include "ui_helpers/LabelsFixture.h"

namespace {

using namespace testsupport::sample;

// A stored value with its NULs.
template <std::size_t N>
std::string Value(const char (&bytes)[N]) {
  // N counts the terminator the compiler adds, so N - 1 drops that one and keeps the NULs written
  // in the literal. Callers split literals after \0 where a digit follows, because an octal escape
  // would take it in: "\00" is one character, not two.
  return std::string(bytes, N - 1);
}

// The tests load items into the operator's record, fill a list or combo from it, and compare the
// displayed text. Sorting changes the list's view only, so the record's own order is checked
// separately.
class ExtensionDirListsTest : public testsupport::LabelsFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first, as the entries below are added to an operator that must already
    // be loaded. Index 5 is loaded before 2 on purpose, so load order (0, 1, 5, 2) and index order
    // differ.
    LabelsFixture::SetUp();
    // The operator's directory: 0 Bank, 1 Courier from the sample; 5 and 2 added.
    testsupport::LoadItemText(TOKEN_EXT_DIRECTORY | 5, kOperator, "302\x7f" "0551234\x7f" "anna");
    // The first field is the route: 7fff is shown as "Default route", and 302 above as "Route 2".
    // The byte E8 is è, which the lists return as UTF-8 C3 A8.
    testsupport::LoadItemText(TOKEN_EXT_DIRECTORY | 2, kOperator, "7fff\x7f" "0287\x7f" "Caff\xe8");
  }
  // A heading click as the pages' record list answers it: the clicked sort
  // (ClickedListSort) kept as the list's, then the rows refilled.
  static void ClickPrivDir(const CExtension& ext, platform::ReportList& list, int column,
                           const std::vector<std::uint8_t>& selected) {
    // The new sort is worked out from the one in force, so it must be read before SortPrivDirList
    // replaces it. The refill then puts the rows in the new order.
    const ListSort sort = ClickedListSort(PrivDirSort(ext), column);
    SortPrivDirList(ext, sort.column, sort.Ascending());
    FillPrivDirRows(ext, &list, selected);
  }
  static void ClickUserMsg(const CExtension& ext, platform::ReportList& list, int column) {
    const ListSort sort = ClickedListSort(UserMsgSort(ext), column);
    SortUserMsgList(ext, sort.column, sort.Ascending());
    FillUserMsgRows(ext, &list, {});
  }
  // The indexes in the record's own order.
  static std::vector<int> DirIndexes(const CExtension& ext) {
    std::vector<int> indexes;
    for (const CPrivDirEntry& e : ext.privateDirectory) indexes.push_back(e.index);
    return indexes;
  }
  static std::vector<int> MsgIndexes(const CExtension& ext) {
    std::vector<int> indexes;
    for (const CUserMsgEntry& e : ext.userMessages) indexes.push_back(e.index);
    return indexes;
  }
  static std::vector<std::string> Column(const platform::ReportList& list, int column) {
    std::vector<std::string> texts;
    for (int r = 0; r < list.RowCount(); ++r) texts.push_back(list.CellText(r, column).toStdString());
    return texts;
  }
};

TEST_F(ExtensionDirListsTest, ComboListsEntriesByIndexWithoutTheExcluded) {
  platform::ComboBox combo;
  combo.AddString("left over");
  // Clears the old row, leaves out index 1 and lists the rest by index, not in load order. A label
  // starts with 8000 plus the index, so index 5 gives "8005-anna".
  FillPrivDirCombo(Ext(kOperator), &combo, 5, {1});
  ASSERT_EQ(combo.GetCount(), 3);
  EXPECT_EQ(combo.GetRowText(0), "8000-Bank");
  EXPECT_EQ(combo.GetRowText(1), "8002-Caff\xc3\xa8");
  EXPECT_EQ(combo.GetRowText(2), "8005-anna");
  EXPECT_EQ(combo.GetItemData(2), 5);
  // The selection is asked for by entry index, not by row: index 5 sits in row 2.
  EXPECT_EQ(combo.GetCurSel(), 2);
  // No selection, an excluded entry and an index that doesn't exist all leave the combo with
  // nothing selected.
  for (int select : {-1, 1, 9}) {
    FillPrivDirCombo(Ext(kOperator), &combo, select, {1});
    EXPECT_EQ(combo.GetCurSel(), platform::CB_ERR) << select;
  }
}

TEST_F(ExtensionDirListsTest, DirectoryListRowsAndColumnClicks) {
  platform::ReportList list;
  platform::ReportList::InsertColumns(&list, static_cast<int>(std::size(kPrivDirColumns)), kPrivDirColumns);
  FillPrivDirRows(Ext(kOperator), &list, {1, 5});
  EXPECT_EQ(list.columnCount(), 5);
  // The sample's order, then the two added entries.
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"8000", "8001", "8005", "8002"}));
  // Sorted by the directory's own sort state, as the page opens.
  const ListSort sort = PrivDirSort(Ext(kOperator));
  SortPrivDirList(Ext(kOperator), sort.column, sort.Ascending());
  FillPrivDirRows(Ext(kOperator), &list, {1, 5});
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"8000", "8001", "8002", "8005"}));
  EXPECT_EQ(Column(list, 3), (std::vector<std::string>{"None", "Default route", "Default route", "Route 2"}));
  // Selection follows the entries' indexes through the refill: 1 and 5 are now in rows 1 and 3.
  EXPECT_EQ(list.SelectedData(), (std::vector<std::int64_t>{1, 5}));

  // Direction 2 is ascending and 1 descending. Clicking the same heading again flips it, while a
  // different heading starts at 2. The clicks build on one another, so their order matters: in the
  // column 3 click the two "Default route" rows tie and stay as the name sort left them, Caffè
  // before Courier.
  struct Click {
    int column;
    std::vector<std::string> names;
    int direction;
  };
  const Click clicks[] = {
      {1, {"anna", "Bank", "Caff\xc3\xa8", "Courier"}, 2},  // case ignored
      {1, {"Courier", "Caff\xc3\xa8", "Bank", "anna"}, 1},
      {1, {"anna", "Bank", "Caff\xc3\xa8", "Courier"}, 2},
      {3, {"Caff\xc3\xa8", "Courier", "Bank", "anna"}, 2},  // "Default route" < "None" < "Route 2"
      {0, {"Bank", "Courier", "Caff\xc3\xa8", "anna"}, 2},
  };
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.column);
    ClickPrivDir(Ext(kOperator), list, c.column, {2});
    EXPECT_EQ(Column(list, 1), c.names);
    EXPECT_EQ(PrivDirSort(Ext(kOperator)).direction, c.direction);
    EXPECT_EQ(list.SelectedData(), std::vector<std::int64_t>{2});
    // The sort is the list's: the directory keeps the order it was loaded in.
    EXPECT_EQ(DirIndexes(Ext(kOperator)), (std::vector<int>{0, 1, 5, 2}));
  }
}

TEST_F(ExtensionDirListsTest, UserMessageRowsShowTheCallerAsTheListSortsIt) {
  // The reference is taken before the messages are loaded and used to read them afterwards, so
  // loading must update this record in place.
  const CExtension& op = Ext(kOperator);
  const std::string fromSales = Value("8001\0" "0c1e0930\0\0first\0");
  testsupport::LoadItemValue(0x3005, kOperator, fromSales);
  const std::string byNumber = Value("7fff\0" "01020800\0" "0299\0second\0");
  // Caller 7fff stands for no extension, so the number 0299 is shown instead. Caller 8050 below
  // matches no extension and has no number, which gives "?".
  testsupport::LoadItemValue(0x3001, kOperator, byNumber);
  const std::string unknown = Value("8050\0" "01010101\0\0third\0");
  testsupport::LoadItemValue(0x3003, kOperator, unknown);

  platform::ReportList list;
  platform::ReportList::InsertColumns(&list, static_cast<int>(std::size(kUserMsgColumns)), kUserMsgColumns);
  SortUserMsgList(op, UserMsgSort(op).column, UserMsgSort(op).Ascending());
  FillUserMsgRows(op, &list, {3});
  EXPECT_EQ(list.columnCount(), 6);
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "3", "5"}));
  EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"0299", "?", "201-Caff\xc3\xa8 bar"}));
  // The stamp is four hex bytes: month, day, hour, minute. For 0c1e0930 that is 12, 30, 9 and 48,
  // shown as 30/12 and 09:48.
  EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"02/01", "01/01", "30/12"}));
  EXPECT_EQ(Column(list, 3), (std::vector<std::string>{"08:00", "01:01", "09:48"}));
  EXPECT_EQ(list.SelectedData(), std::vector<std::int64_t>{3});

  ClickUserMsg(op, list, 1);  // "0299" < "201-..." < "?"
  EXPECT_EQ(Column(list, 4), (std::vector<std::string>{"second", "first", "third"}));
  ClickUserMsg(op, list, 2);
  // A new column sorts ascending, so the earliest date comes first; the second click on it
  // reverses the rows.
  EXPECT_EQ(Column(list, 4), (std::vector<std::string>{"third", "second", "first"}));
  ClickUserMsg(op, list, 2);
  EXPECT_EQ(Column(list, 4), (std::vector<std::string>{"first", "second", "third"}));
  // Still the order of loading, 5, 1, 3, after all the clicks.
  EXPECT_EQ(MsgIndexes(op), (std::vector<int>{5, 1, 3}));
}

}  // namespace
