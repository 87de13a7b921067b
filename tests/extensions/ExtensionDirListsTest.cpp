// The lists and combos of an extension's private directory and user messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/ui/ExtensionDirLists.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ReportList.h"
#include "ui_helpers/LabelsFixture.h"

namespace {

using namespace testsupport::sample;

// A stored value with its NULs.
template <std::size_t N>
std::string Value(const char (&bytes)[N]) {
  return std::string(bytes, N - 1);
}

class ExtensionDirListsTest : public testsupport::LabelsFixture {
 protected:
  void SetUp() override {
    LabelsFixture::SetUp();
    // The operator's directory: 0 Bank, 1 Courier from the sample; 5 and 2 added.
    CExtension& op = Ext(kOperator);
    op.privateDirectory.push_back({5, "0551234", "anna", 0x0302});
    op.privateDirectory.push_back({2, "0287", "Caff\xe8", 0x7FFF});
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
  FillPrivDirCombo(Ext(kOperator), &combo, 5, {1});
  ASSERT_EQ(combo.GetCount(), 3);
  EXPECT_EQ(combo.GetRowText(0), "8000-Bank");
  EXPECT_EQ(combo.GetRowText(1), "8002-Caff\xc3\xa8");
  EXPECT_EQ(combo.GetRowText(2), "8005-anna");
  EXPECT_EQ(combo.GetItemData(2), 5);
  EXPECT_EQ(combo.GetCurSel(), 2);
  for (int select : {-1, 1, 9}) {
    FillPrivDirCombo(Ext(kOperator), &combo, select, {1});
    EXPECT_EQ(combo.GetCurSel(), platform::CB_ERR) << select;
  }
}

TEST_F(ExtensionDirListsTest, EntryControlsAndTheOtherEntries) {
  platform::Edit number, name, shortNumber;
  std::vector<std::string> names, numbers;
  const auto selection =
      FillPrivDirControls(Ext(kOperator), 2, {&number, &name, &shortNumber}, names, numbers);
  ASSERT_TRUE(selection.has_value());
  EXPECT_EQ(*selection, 0x7FFF);
  EXPECT_EQ(number.GetText(), "0287");
  EXPECT_EQ(name.GetText(), "Caff\xc3\xa8");
  EXPECT_EQ(shortNumber.GetText(), "8002");
  EXPECT_EQ(names, (std::vector<std::string>{"Bank", "Courier", "anna"}));
  EXPECT_EQ(numbers, (std::vector<std::string>{"0612345678", "3351234567", "0551234"}));

  names.clear();
  EXPECT_FALSE(FillPrivDirControls(Ext(kOperator), 9, {&number, nullptr, nullptr}, names, numbers).has_value());
  EXPECT_EQ(number.GetText(), "0287");

  std::vector<std::uint8_t> indexes;
  names.clear();
  numbers.clear();
  PrivDirToLists(Ext(kOperator), indexes, names, numbers);
  EXPECT_EQ(indexes, (std::vector<std::uint8_t>{0, 1, 5, 2}));
  EXPECT_EQ(names.back(), "Caff\xe8");
}

TEST_F(ExtensionDirListsTest, DirectoryListRowsAndColumnClicks) {
  platform::ReportList list;
  SetupPrivDirList(Ext(kOperator), &list, {1, 5});
  EXPECT_EQ(list.columnCount(), 5);
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"8000", "8001", "8002", "8005"}));
  EXPECT_EQ(Column(list, 3), (std::vector<std::string>{"None", "Default route", "Default route", "Route 2"}));
  EXPECT_EQ(list.SelectedData(), (std::vector<std::int64_t>{1, 5}));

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
    OnPrivDirColumnClick(Ext(kOperator), &list, c.column, {2});
    EXPECT_EQ(Column(list, 1), c.names);
    EXPECT_EQ(Ext(kOperator).privateDirectorySort.direction, c.direction);
    EXPECT_EQ(list.SelectedData(), std::vector<std::int64_t>{2});
  }
}

TEST_F(ExtensionDirListsTest, UserMessageRowsShowTheCallerAsTheListSortsIt) {
  CExtension& op = Ext(kOperator);
  const std::string fromSales = Value("8001\0" "0c1e0930\0\0first\0");
  op.SetUserMsgItem(0x3005, reinterpret_cast<const std::uint8_t*>(fromSales.data()), fromSales.size());
  const std::string byNumber = Value("7fff\0" "01020800\0" "0299\0second\0");
  op.SetUserMsgItem(0x3001, reinterpret_cast<const std::uint8_t*>(byNumber.data()), byNumber.size());
  const std::string unknown = Value("8050\0" "01010101\0\0third\0");
  op.SetUserMsgItem(0x3003, reinterpret_cast<const std::uint8_t*>(unknown.data()), unknown.size());

  platform::ReportList list;
  SetupUserMsgList(op, &list, {3});
  EXPECT_EQ(list.columnCount(), 6);
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "3", "5"}));
  EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"0299", "?", "201-Caff\xc3\xa8 bar"}));
  EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"02/01", "01/01", "30/12"}));
  EXPECT_EQ(Column(list, 3), (std::vector<std::string>{"08:00", "01:01", "09:48"}));
  EXPECT_EQ(list.SelectedData(), std::vector<std::int64_t>{3});

  OnUserMsgColumnClick(op, &list, 1, {});  // "0299" < "201-..." < "?"
  EXPECT_EQ(Column(list, 4), (std::vector<std::string>{"second", "first", "third"}));
  OnUserMsgColumnClick(op, &list, 2, {});
  EXPECT_EQ(Column(list, 4), (std::vector<std::string>{"third", "second", "first"}));
  OnUserMsgColumnClick(op, &list, 2, {});
  EXPECT_EQ(Column(list, 4), (std::vector<std::string>{"first", "second", "third"}));
}

}  // namespace
