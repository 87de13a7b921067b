// List boxes and radio buttons as the pages rely on them: selections made by
// code are silent, the user's are announced; sorted lists fold case; a click
// on a radio that is already on still notifies.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/Dialog.h"
#include "support/AppFixture.h"

namespace {

using namespace platform;

// Drives a dialog that holds an extended-selection list, a sorted multiple-selection list and two
// radio buttons, both through its methods and through synthetic mouse events. OnCommand stores
// each notification as an id and Notice pair in `notices`, and the tests read that vector to tell
// an announced change from a silent one. The override does not call Dialog::OnCommand, so a
// command does nothing here beyond being recorded. The tests that click rows size and show the
// dialog first, because ClickRow takes its positions from the laid-out list.
class CListDlg : public Dialog {
 public:
  enum { IDC_ROWS = 1001, IDC_SORTED = 1002, IDC_FIRST = 1003, IDC_SECOND = 1004 };
  std::vector<std::pair<int, Notice>> notices;

  CListDlg() {
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(AddListBox(IDC_ROWS, ListBox::Selection::Extended));
    layout->addWidget(AddListBox(IDC_SORTED, ListBox::Selection::Multiple, true));
    layout->addWidget(AddRadio(IDC_FIRST, "First"));
    layout->addWidget(AddRadio(IDC_SECOND, "Second"));
  }
  ListBox* Rows() const { return ControlAs<ListBox>(IDC_ROWS); }
  ListBox* Sorted() const { return ControlAs<ListBox>(IDC_SORTED); }

 protected:
  void OnCommand(int id, Notice notice) override { notices.emplace_back(id, notice); }
};

// Rows are drawn in the viewport, and visualItemRect gives viewport coordinates, so both events go
// there and not to the list itself. sendEvent delivers at once: selection and notices can be
// checked as soon as this returns. `row` must exist, since item() gives null outside the list.
void ClickRow(ListBox* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QRect rect = list->visualItemRect(list->item(row));
  QMouseEvent press(QEvent::MouseButtonPress, rect.center(), list->viewport()->mapToGlobal(rect.center()),
                    Qt::LeftButton, Qt::LeftButton, modifiers);
  QApplication::sendEvent(list->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, rect.center(), list->viewport()->mapToGlobal(rect.center()),
                      Qt::LeftButton, Qt::LeftButton, modifiers);
  QApplication::sendEvent(list->viewport(), &release);
}

class ListBoxTest : public testsupport::AppFixture {};

TEST_F(ListBoxTest, SelectionsByCodeAreSilentAndTheUsersAreAnnounced) {
  CListDlg dlg;
  dlg.resize(300, 400);
  dlg.show();
  ListBox* rows = dlg.Rows();
  for (const char* text : {"201", "202", "203"}) rows->AddString(text);
  rows->SelectOnly(1);
  rows->SetSel(2, true);
  // The selection belongs to the rows, not to their indices: "202" and "203" were selected at 1
  // and 2, and deleting "201" moves them to 0 and 1.
  rows->DeleteString(0);
  EXPECT_TRUE(dlg.notices.empty());
  EXPECT_EQ(rows->GetSelItems(), (std::vector<int>{0, 1}));

  ClickRow(rows, 0);  // a plain click: only that row
  EXPECT_EQ(rows->GetSelItems(), (std::vector<int>{0}));
  ClickRow(rows, 1, Qt::ControlModifier);  // extended selection adds with Ctrl
  EXPECT_EQ(rows->GetSelItems(), (std::vector<int>{0, 1}));
  ASSERT_FALSE(dlg.notices.empty());
  // How many notices a click brings is left open; each one must be a SelChange from this list.
  // int{} turns the enumerator into an int so that the pair has the vector's element type.
  for (const auto& notice : dlg.notices) EXPECT_EQ(notice, std::make_pair(int{CListDlg::IDC_ROWS}, Notice::SelChange));
}

TEST_F(ListBoxTest, SortedListsFoldCaseAndMultipleSelectionToggles) {
  CListDlg dlg;
  dlg.resize(300, 400);
  dlg.show();
  ListBox* sorted = dlg.Sorted();
  for (const char* text : {"beta", "Alpha", "gamma", "ALPHA"}) sorted->AddString(text, 7);
  std::vector<std::string> texts;
  for (int i = 0; i < sorted->GetCount(); ++i) texts.push_back(sorted->GetText(i));
  EXPECT_EQ(texts, (std::vector<std::string>{"Alpha", "ALPHA", "beta", "gamma"}));
  EXPECT_EQ(sorted->GetItemData(3), 7);
  // Sorting folds case but this lookup does not: "ALPHA" is found at 1, past "Alpha" at 0, and
  // "alpha" matches neither.
  EXPECT_EQ(sorted->FindStringExact("ALPHA"), 1);
  EXPECT_EQ(sorted->FindStringExact("alpha"), -1);
  // A text equal to rows but for case goes after them; digits sort as text.
  sorted->AddString("BETA", 8);
  EXPECT_EQ(sorted->GetText(3), "BETA");
  for (const char* text : {"Group 2", "Group 9", "Group 10"}) sorted->AddString(text, 9);
  // The rows before were Alpha, ALPHA, beta, BETA, gamma, so the groups start at 5. "Group 10"
  // comes first because '1' sorts before '2' and '9'.
  EXPECT_EQ(sorted->GetText(5), "Group 10");
  EXPECT_EQ(sorted->GetText(7), "Group 9");

  ClickRow(sorted, 0);
  ClickRow(sorted, 2);  // each click toggles its row
  EXPECT_EQ(sorted->GetSelItems(), (std::vector<int>{0, 2}));
  ClickRow(sorted, 0);
  EXPECT_EQ(sorted->GetSelItems(), (std::vector<int>{2}));
}

TEST_F(ListBoxTest, AClickOnARadioAlreadyOnStillNotifies) {
  CListDlg dlg;
  dlg.CheckButton(CListDlg::IDC_FIRST, BST_CHECKED);  // by code: silent
  EXPECT_TRUE(dlg.notices.empty());
  // The radio is on before the first press, so neither press changes its state, yet both must be
  // heard.
  dlg.PressButton(CListDlg::IDC_FIRST);
  dlg.PressButton(CListDlg::IDC_FIRST);
  EXPECT_EQ(dlg.notices.size(), 2u);
  EXPECT_EQ(dlg.IsButtonChecked(CListDlg::IDC_FIRST), BST_CHECKED);
}

}  // namespace
