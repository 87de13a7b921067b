// Row operations of the two-list pages and the list-of-numbers editor.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

#include "platform/ui/Dialog.h"
#include "support/AppFixture.h"
#include "ui_helpers/ui/ListRows.h"
#include "ui_helpers/ui/ModListN.h"

namespace {

using platform::Dialog;
using platform::ListBox;

std::vector<std::string> Texts(const ListBox& list) {
  std::vector<std::string> texts;
  ListBoxToList(list, texts);
  return texts;
}

std::vector<std::string> Texts(const QTreeWidget& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.topLevelItemCount(); ++i) texts.push_back(list.topLevelItem(i)->text(0).toStdString());
  return texts;
}

class ListRowsTest : public testsupport::AppFixture {};

TEST_F(ListRowsTest, MovedRowsGoToTheirSortedPlaceOnceAndBecomeTheSelection) {
  ListBox available(nullptr, ListBox::Selection::Extended);
  ListBox assigned(nullptr, ListBox::Selection::Extended);
  QPushButton remove;
  for (const char* text : {"Group 10", "Group 3", "Group 9"}) available.AddString(text);
  for (const char* text : {"Group 2", "Group 9", "Group 11"}) assigned.AddString(text);
  available.SetSel(0, true);
  available.SetSel(2, true);  // already assigned: not added twice
  remove.setEnabled(false);
  MoveSelectedListBoxItems(available, assigned, &remove, true, RowOrder{true, false, 6, 6});
  EXPECT_EQ(Texts(assigned), (std::vector<std::string>{"Group 2", "Group 9", "Group 10", "Group 11"}));
  EXPECT_EQ(assigned.GetSelItems(), (std::vector<int>{2}));
  EXPECT_EQ(available.GetCount(), 3);  // the caller deletes the moved rows
  EXPECT_TRUE(remove.isEnabled());

  DeleteSelectedListBoxItems(available, &remove);
  EXPECT_EQ(Texts(available), (std::vector<std::string>{"Group 3"}));
  EXPECT_EQ(available.GetSelItems(), (std::vector<int>{0}));
  available.SelectOnly(0);
  DeleteSelectedListBoxItems(available, &remove);
  EXPECT_FALSE(remove.isEnabled());

  QPushButton add;
  available.AddString("Group 4");
  available.AddString("Group 5");
  available.SetSel(0, true);
  available.SetSel(1, true);
  EnableMoveButton(available, assigned, &add, 6);  // 2 + 4 fit in 6
  EXPECT_TRUE(add.isEnabled());
  EnableMoveButton(available, assigned, &add, 5);
  EXPECT_FALSE(add.isEnabled());
}

TEST_F(ListRowsTest, MoveLimitsAndMovesOfASingleRow) {
  ListBox list(nullptr, ListBox::Selection::Extended);
  for (const char* text : {"201", "202", "203"}) list.AddString(text);
  struct Case {
    std::vector<int> selected;
    bool up, down;
  } cases[] = {{{0}, true, false}, {{1}, false, false}, {{2}, false, true}, {{0, 1}, true, true}, {{}, true, true}};
  for (const Case& c : cases) {
    list.SelectOnly(-1);
    for (int row : c.selected) list.SetSel(row, true);
    const MoveLimits limits = GetListBoxMoveLimits(list);
    EXPECT_EQ(limits.upBlocked, c.up);
    EXPECT_EQ(limits.downBlocked, c.down);
  }
  list.SelectOnly(2);
  MoveLimits limits = MoveListBoxItemUp(list);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"201", "203", "202"}));
  EXPECT_EQ(list.GetSelItems(), (std::vector<int>{1}));
  EXPECT_FALSE(limits.upBlocked);
  limits = MoveListBoxItemUp(list);
  EXPECT_TRUE(limits.upBlocked);
  MoveListBoxItemDown(list);
  MoveListBoxItemDown(list);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"201", "202", "203"}));

  ListBox single;
  single.AddString("5");
  single.SelectOnly(0);
  EXPECT_TRUE(GetListBoxMoveLimits(single).upBlocked);
  EXPECT_TRUE(GetListBoxMoveLimits(single).downBlocked);
}

TEST_F(ListRowsTest, BitMasksAndPrefixes) {
  ListBox list;
  for (const char* text : {"1", "33", "5 - Night"}) list.AddString(text);
  std::vector<std::uint32_t> words{0xFFFF, 0xFFFF};
  ReadListBoxBitMask(list, words, 1);
  EXPECT_EQ(words, (std::vector<std::uint32_t>{0xFFFF, 0x2 | 0x2 | 0x20}));
  EXPECT_EQ(GetListBoxItemPrefix(list, 2, " - "), "5");
  EXPECT_EQ(GetListBoxItemPrefix(list, 0, " - "), "1");
}

TEST_F(ListRowsTest, ReportListTwinsMoveDeleteAndSelect) {
  QTreeWidget source, target;
  QPushButton button;
  for (const char* text : {"beta", "Alpha"}) source.addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
  target.addTopLevelItem(new QTreeWidgetItem(QStringList{"Gamma"}));
  source.setSelectionMode(QAbstractItemView::ExtendedSelection);
  target.setSelectionMode(QAbstractItemView::ExtendedSelection);
  source.topLevelItem(0)->setSelected(true);
  source.topLevelItem(1)->setSelected(true);
  MoveSelectedListCtrlItems(source, target, &button, true);
  EXPECT_EQ(Texts(target), (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
  EXPECT_EQ(GetSelectedListRow(target), 0);
  EXPECT_FALSE(target.topLevelItem(2)->isSelected());
  MoveSelectedListCtrlItems(source, target, &button, true);  // nothing new
  EXPECT_EQ(target.topLevelItemCount(), 3);

  DeleteSelectedListCtrlItems(target, &button);
  EXPECT_EQ(Texts(target), (std::vector<std::string>{"Gamma"}));
  EXPECT_EQ(GetSelectedListRow(target), 0);
  EXPECT_TRUE(button.isEnabled());
  DeleteSelectedListCtrlItems(target, &button);
  EXPECT_FALSE(button.isEnabled());
  EXPECT_EQ(GetSelectedListRow(target), -1);
}

// The editor run through its own controls.
class ModListNTest : public testsupport::AppFixture {
 protected:
  void TearDown() override {
    Dialog::ClearModalHooks();
    testsupport::AppFixture::TearDown();
  }
  // Opens the editor with `text`, runs `steps` on it, then presses OK.
  std::pair<int, std::string> Run(const std::string& text, std::function<void(CModListN&)> steps) {
    Dialog::SetModalHook<CModListN>([&](CModListN& d) {
      steps(d);
      d.PressButton(platform::IDOK);
      return d.result();
    });
    CModListN dialog(10, 20, text);
    const int result = dialog.DoModal();
    return {result, dialog.Result()};
  }
};

TEST_F(ModListNTest, RowsComeFromTheTextAndGoBackJoined) {
  auto [result, text] = Run("201,202", [](CModListN& d) {
    EXPECT_EQ(Texts(*d.RowList()), (std::vector<std::string>{"201", "202"}));
    EXPECT_EQ(d.RowList()->GetSelItems(), (std::vector<int>{0}));
    EXPECT_FALSE(d.IsControlEnabled(CModListN::kUpButton));
    EXPECT_TRUE(d.IsControlEnabled(CModListN::kDownButton));
  });
  EXPECT_EQ(result, platform::IDOK);
  EXPECT_EQ(text, "201,202");
}

TEST_F(ModListNTest, TheUserAddsMovesAndDeletesRows) {
  auto [result, text] = Run("", [](CModListN& d) {
    EXPECT_FALSE(d.IsControlEnabled(CModListN::kAddButton));
    for (const char* number : {"301", "302", "301"}) {  // a number may come twice
      d.SetItemText(CModListN::kNumberEdit, number);
      EXPECT_TRUE(d.IsControlEnabled(CModListN::kAddButton));
      d.PressButton(CModListN::kAddButton);
      EXPECT_EQ(d.GetItemText(CModListN::kNumberEdit), "");
      EXPECT_FALSE(d.IsControlEnabled(CModListN::kAddButton));
    }
    EXPECT_EQ(d.RowList()->GetSelItems(), (std::vector<int>{2}));
    d.PressButton(CModListN::kUpButton);
    EXPECT_EQ(Texts(*d.RowList()), (std::vector<std::string>{"301", "301", "302"}));
    // Two rows selected: no moves; deleting them selects row 0.
    d.RowList()->SetSel(0, true);
    d.RowList()->SetSel(2, true);
    d.RowList()->SetSel(1, false);
    d.PressButton(CModListN::kDeleteButton);
    EXPECT_EQ(Texts(*d.RowList()), (std::vector<std::string>{"301"}));
    EXPECT_EQ(d.RowList()->GetSelItems(), (std::vector<int>{0}));
    EXPECT_FALSE(d.IsControlEnabled(CModListN::kUpButton));
    EXPECT_FALSE(d.IsControlEnabled(CModListN::kDownButton));
  });
  EXPECT_EQ(text, "301");
}

TEST_F(ModListNTest, AHundredRowsTakeNoMore) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += (i ? "," : "") + std::to_string(200 + i);
  auto [result, out] = Run(text, [](CModListN& d) {
    EXPECT_EQ(d.RowList()->GetCount(), 100);
    d.SetItemText(CModListN::kNumberEdit, "999");
    EXPECT_FALSE(d.IsControlEnabled(CModListN::kAddButton));
  });
  EXPECT_EQ(out, text);
}

TEST_F(ModListNTest, AListLongerThanTheFieldIsRefusedNeverCut) {
  Prompts().Expect(platform::IDOK, "The list of numbers is too long");
  const std::string number(600, '1');
  bool stayedOpen = false;
  auto [result, text] = Run("", [&](CModListN& d) {
    for (int i = 0; i < 2; ++i) {
      d.SetItemText(CModListN::kNumberEdit, number);
      d.PressButton(CModListN::kAddButton);
    }
    d.PressButton(platform::IDOK);  // 1201 characters: refused, the rows stay
    stayedOpen = d.isVisible() || d.result() == 0;
    EXPECT_EQ(d.RowList()->GetCount(), 2);
    d.PressButton(CModListN::kDeleteButton);  // the last row added is the selected one
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(result, platform::IDOK);
  EXPECT_EQ(text, number);
}

}  // namespace
