// Row operations of the list-of-numbers editor and of report lists.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "platform/ui/Dialog.h"
#include "support/AppFixture.h"
#include "ui_helpers/ui/ListRows.h"
#include "ui_helpers/ui/ModListN.h"
#include "ui_helpers/ui/ValueListLayout.h"

namespace {

using platform::Dialog;
using platform::ListBox;

// Reads the rows back through ListBoxToList, so whole lists can be compared in one expectation;
// which rows are selected plays no part.
std::vector<std::string> Texts(const ListBox& list) {
  std::vector<std::string> texts;
  ListBoxToList(list, texts);
  return texts;
}

// Takes column 0 of the top-level items only; child items and further columns would not show up in
// a comparison.
std::vector<std::string> Texts(const QTreeWidget& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.topLevelItemCount(); ++i) texts.push_back(list.topLevelItem(i)->text(0).toStdString());
  return texts;
}

class ListRowsTest : public testsupport::AppFixture {};

TEST_F(ListRowsTest, ReportListSelectedRowsComeInListOrder) {
  QTreeWidget target;
  for (const char* text : {"Alpha", "beta", "Gamma"}) target.addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
  // Qt's item views start in single selection, and the order of several selected rows is what is
  // checked here.
  target.setSelectionMode(QAbstractItemView::ExtendedSelection);
  EXPECT_EQ(SelectedListRows(target), std::vector<int>{});
  // Row 2 is selected before row 0 on purpose: an answer in the order of selecting would be {2,
  // 0}, while {0, 2} is expected.
  target.topLevelItem(2)->setSelected(true);
  target.topLevelItem(0)->setSelected(true);
  EXPECT_EQ(SelectedListRows(target), (std::vector<int>{0, 2}));  // the first selected row leads
  // takeTopLevelItem hands the item over to the caller, so it has to be deleted here. The rows
  // below move up: Gamma goes from row 2 to row 1 and keeps its selection, which the next two
  // checks rely on.
  delete target.takeTopLevelItem(0);
  EXPECT_EQ(Texts(target), (std::vector<std::string>{"beta", "Gamma"}));
  EXPECT_EQ(SelectedListRows(target), std::vector<int>{1});
  target.clearSelection();
  EXPECT_EQ(SelectedListRows(target), std::vector<int>{});
}

TEST_F(ListRowsTest, AValueListRegistersItsControlsAndDeletesSelectedRowsFromTheLast) {
  Dialog dialog;
  const ValueListIds ids{11, 12, 13, 14};
  const ValueListControls controls = LayOutValueList(dialog, dialog.Body(), ids);
  EXPECT_EQ(dialog.Control(ids.entry), controls.entry);
  EXPECT_EQ(dialog.Control(ids.list), controls.list);
  EXPECT_NE(dialog.Control(ids.addButton), nullptr);
  EXPECT_NE(dialog.Control(ids.deleteButton), nullptr);
  ListBox& list = *controls.list;
  // Each call moves the selection to the row just added, so after five rows only row 4 is
  // selected, not all five.
  for (const char* text : {"a", "b", "c", "d", "e"}) AddAndSelectLast(list, *PbxText::FromUi(text));
  EXPECT_EQ(list.GetSelItems(), (std::vector<int>{4}));
  // Rows apart and the last row: each deletion leaves the rows above it in place.
  list.SetSel(0, true);
  list.SetSel(2, true);
  // Rows 0, 2 and 4 are selected now, row 4 still from the last add. Going from the last, e, c and
  // a are removed and b and d remain. With the same row numbers taken from the first, removing row
  // 0 would move d to row 2, and d would be deleted instead of c.
  DeleteSelectedRows(list);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"b", "d"}));
  DeleteSelectedRows(list);  // nothing selected
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"b", "d"}));
}

// The editor run through its own controls.
class ModListNTest : public testsupport::AppFixture {
 protected:
  // The hook belongs to the Dialog class and not to one object, and it refers to locals of Run
  // that are gone when Run returns. It is cleared before the base fixture takes the application
  // down, so that no later dialog can call it.
  void TearDown() override {
    Dialog::ClearModalHooks();
    testsupport::AppFixture::TearDown();
  }
  // Opens the editor with `text`, runs `steps` on it, then presses OK.
  std::pair<int, std::string> Run(const std::string& text, std::function<void(CModListN&)> steps) {
    // The hook has to be set before DoModal, which calls it once the editor is open. It returns
    // the result that pressing OK left in the dialog, and that becomes the result of DoModal.
    Dialog::SetModalHook<CModListN>([&](CModListN& d) {
      steps(d);
      d.PressButton(platform::IDOK);
      return d.result();
    });
    CModListN dialog(10, 20, text);
    const int result = dialog.DoModal();
    // The text is read whatever the result was; for a list that was refused at opening it is
    // empty.
    return {result, dialog.Result()};
  }
};

TEST_F(ModListNTest, RowsComeFromTheTextAndGoBackJoined) {
  auto [result, text] = Run("201,202", [](CModListN& d) {
    EXPECT_EQ(Texts(*d.RowList()), (std::vector<std::string>{"201", "202"}));
    // The editor opens with row 0 selected. There is nothing above it, so Up is off, and with a
    // second row below it Down is on.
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
      // Setting the text also updates the Add button, as typing would; the test sends no
      // notification of its own.
      d.SetItemText(CModListN::kNumberEdit, number);
      EXPECT_TRUE(d.IsControlEnabled(CModListN::kAddButton));
      d.PressButton(CModListN::kAddButton);
      // Adding empties the field, and the empty field in turn switches Add off until the next
      // number is entered.
      EXPECT_EQ(d.GetItemText(CModListN::kNumberEdit), "");
      EXPECT_FALSE(d.IsControlEnabled(CModListN::kAddButton));
    }
    EXPECT_EQ(d.RowList()->GetSelItems(), (std::vector<int>{2}));
    // The rows are 301, 302, 301 with the last one selected. Up exchanges it with 302, which gives
    // 301, 301, 302.
    d.PressButton(CModListN::kUpButton);
    EXPECT_EQ(Texts(*d.RowList()), (std::vector<std::string>{"301", "301", "302"}));
    // Two rows selected: no moves; deleting them selects row 0.
    d.RowList()->SetSel(0, true);
    d.RowList()->SetSel(2, true);
    // Row 1 is deselected so that exactly rows 0 and 2 are selected. Deleting them leaves the
    // middle 301, the number that was moved up.
    d.RowList()->SetSel(1, false);
    d.PressButton(CModListN::kDeleteButton);
    EXPECT_EQ(Texts(*d.RowList()), (std::vector<std::string>{"301"}));
    EXPECT_EQ(d.RowList()->GetSelItems(), (std::vector<int>{0}));
    // A single row is first and last at once, so it can move neither way.
    EXPECT_FALSE(d.IsControlEnabled(CModListN::kUpButton));
    EXPECT_FALSE(d.IsControlEnabled(CModListN::kDownButton));
  });
  EXPECT_EQ(text, "301");
}

TEST_F(ModListNTest, AHundredRowsTakeNoMore) {
  std::string text;
  // Gives "200,201,...,299": 399 characters, far below the length at which a list is refused, so
  // only the number of rows can keep Add off.
  for (int i = 0; i < 100; ++i) text += (i ? "," : "") + std::to_string(200 + i);
  auto [result, out] = Run(text, [](CModListN& d) {
    EXPECT_EQ(d.RowList()->GetCount(), 100);
    d.SetItemText(CModListN::kNumberEdit, "999");
    EXPECT_FALSE(d.IsControlEnabled(CModListN::kAddButton));
  });
  EXPECT_EQ(out, text);
}

TEST_F(ModListNTest, AListLongerThanTheFieldIsRefusedNeverCut) {
  // The answer has to be queued before Run, because the message appears while the steps are
  // running.
  Prompts().Expect(platform::IDOK, "The list of numbers is too long");
  const std::string number(600, '1');
  bool stayedOpen = false;
  auto [result, text] = Run("", [&](CModListN& d) {
    for (int i = 0; i < 2; ++i) {
      d.SetItemText(CModListN::kNumberEdit, number);
      // Both adds succeed although the joined text gets too long; the length is tested at OK, not
      // at each row.
      d.PressButton(CModListN::kAddButton);
    }
    d.PressButton(platform::IDOK);  // 1201 characters: refused, the rows stay
    // A result of 0 also counts as open, since neither OK nor Cancel has then ended the dialog.
    stayedOpen = d.isVisible() || d.result() == 0;
    EXPECT_EQ(d.RowList()->GetCount(), 2);
    // With one row left the text has 600 characters, so the OK that Run presses after the steps is
    // accepted.
    d.PressButton(CModListN::kDeleteButton);  // the last row added is the selected one
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(result, platform::IDOK);
  EXPECT_EQ(text, number);
}

// A list the editor cannot hold opens nothing: a message, Cancel, and the
// caller keeps its text; a list at the limits opens whole.
TEST_F(ModListNTest, AListTooLongToHoldIsNeverOpenedCut) {
  std::string hundredAndOne;
  // 101 numbers of three digits make 403 characters, so this list breaks only the row limit. The
  // other one has two rows but 1201 characters and breaks only the length limit.
  for (int i = 0; i < 101; ++i) hundredAndOne += (i ? "," : "") + std::to_string(200 + i);
  const std::string longNumbers = std::string(600, '1') + "," + std::string(600, '2');
  for (const std::string& text : {hundredAndOne, longNumbers}) {
    SCOPED_TRACE(text.size());
    Prompts().Expect(platform::IDOK, "too long for the editor");
    // Becomes true only if the hook runs, that is, if the editor really opens.
    bool shown = false;
    auto [result, out] = Run(text, [&](CModListN&) { shown = true; });
    EXPECT_FALSE(shown);
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(Prompts().AllAnswered());
  }
  // 499 + 1 + 500 characters, the comma included, make exactly 1000, which is still accepted.
  const std::string thousand = std::string(499, '1') + "," + std::string(500, '2');
  auto [result, out] = Run(thousand, [](CModListN& d) { EXPECT_EQ(d.RowList()->GetCount(), 2); });
  EXPECT_EQ(result, platform::IDOK);
  EXPECT_EQ(out, thousand);
}

}  // namespace
