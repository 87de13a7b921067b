/*
 * Drives dialogs and single controls as a user would and checks the results, the texts and the
 * notices that follow. A modal run goes through a hook: DoModal initialises and shows the dialog,
 * calls the hook registered for its class or else the fallback, and returns what the hook returns.
 * Hooks must therefore be set before DoModal. Other tests never run the dialog, so its fields
 * start empty and its combo has no rows until the test adds them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <functional>

#include "platform/ui/Controls.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/Dialog.h"
#include "platform/Prompts.h"
#include "support/AppFixture.h"
#include "support/Typing.h"

namespace {

using namespace platform;

// Every test starts without dialog hooks.

using testsupport::TypeKey;
using testsupport::TypeText;

// A small dialog: a name that must not be empty, a three-state box, a combo.
class CNameDlg : public Dialog {
 public:
  enum { IDC_NAME = 1001, IDC_OPTION = 1002, IDC_KIND = 1003, IDC_CLEAR = 1004 };
  std::vector<std::pair<int, Notice>> notices;
  // Counts the runs of OnInitDialog, which tells a dialog that was run from one that was merely
  // constructed.
  int initCount = 0;
  std::string saved;

  CNameDlg() {
    auto* grid = new QGridLayout(Body());
    grid->addWidget(AddEdit(IDC_NAME), 0, 0);
    grid->addWidget(AddCheck(IDC_OPTION, "Option", true), 1, 0);
    grid->addWidget(AddCombo(IDC_KIND), 2, 0);
    grid->addWidget(AddButton(IDC_CLEAR, "Clear"), 3, 0);
    AddOkCancel();
  }

 protected:
  // Runs once for each DoModal, so the combo is emptied before it is filled; otherwise a second
  // run on the same object would list both kinds twice. Row 1, Digital, is the one selected.
  void OnInitDialog() override {
    ++initCount;
    SetItemText(IDC_NAME, "Anna");
    ComboReset(IDC_KIND);
    ComboAdd(IDC_KIND, "Analogue", 0x10);
    ComboAdd(IDC_KIND, "Digital", 0x20);
    ComboSetCurSel(IDC_KIND, 1);
  }
  // The notice is stored first, then acted on. Clear sets the name by code, which announces an
  // EditChange of its own, so that notice lands in the list after the click that caused it.
  void OnCommand(int id, Notice notice) override {
    notices.emplace_back(id, notice);
    if (id == IDC_CLEAR && notice == Notice::Clicked) SetItemText(IDC_NAME, "");
    Dialog::OnCommand(id, notice);
  }
  // The dialog ends with IDOK through the base call at the bottom. Returning before it leaves the
  // result at 0 and `saved` untouched, which is how a refused name keeps the dialog open.
  void OnOK() override {
    if (GetItemText(IDC_NAME).empty()) {
      ShowPrompt("Name missing", "Telvane", MB_OK);
      FocusControl(IDC_NAME);
      return;  // stays open
    }
    saved = GetItemText(IDC_NAME);
    Dialog::OnOK();
  }
};

// Has a class of its own and no hook registered for it, so running it must reach the fallback.
class COtherDlg : public Dialog {};

class DialogTest : public testsupport::AppFixture {};

TEST_F(DialogTest, HookRunsInPlaceOfTheEventLoopWithTheInitialisedDialog) {
  int calls = 0;
  Dialog::SetModalHook<CNameDlg>([&](CNameDlg& d) {
    ++calls;
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.initCount, 1);  // OnInitDialog ran before the hook
    EXPECT_EQ(d.GetItemText(CNameDlg::IDC_NAME), "Anna");
    EXPECT_EQ(d.ComboGetCurSel(CNameDlg::IDC_KIND), 1);
    d.SetItemText(CNameDlg::IDC_NAME, "Bruno");
    d.PressButton(IDOK);
    // The hook's return value becomes DoModal's. Handing back result() passes on what the pressed
    // button decided, here IDOK.
    return d.result();
  });
  CNameDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(dlg.saved, "Bruno");
  EXPECT_FALSE(dlg.isVisible());
}

TEST_F(DialogTest, FailedValidationKeepsTheDialogOpenWithFocusOnTheField) {
  // The answer has to be queued before the dialog runs, because OnOK raises the prompt in the
  // middle of the hook.
  Prompts().Expect(IDOK, "Name missing");
  Dialog::SetModalHook<CNameDlg>([](CNameDlg& d) {
    d.PressButton(CNameDlg::IDC_CLEAR);
    d.PressButton(IDOK);
    EXPECT_TRUE(d.isVisible());
    // A result of 0 means that neither OK nor Cancel has ended the dialog yet.
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.focusWidget(), d.Control(CNameDlg::IDC_NAME));
    d.PressButton(IDCANCEL);
    return d.result();
  });
  CNameDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.saved, "");
}

TEST_F(DialogTest, EscapeCancelsAndDisabledButtonsDoNothing) {
  Dialog::SetModalHook<CNameDlg>([](CNameDlg& d) {
    // With OK disabled the press must leave the result at 0, so the Cancel that follows can come
    // from Escape alone.
    d.EnableControl(IDOK, false);
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
    TypeKey(&d, Qt::Key_Escape);
    return d.result();
  });
  CNameDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.saved, "");
}

TEST_F(DialogTest, HooksAreKeptPerDialogClassWithAFallback) {
  std::vector<std::string> opened;
  Dialog::SetModalHook<CNameDlg>([&](CNameDlg&) { opened.push_back("name"); return IDCANCEL; });
  // 7 is no button's doing, just a value that shows the fallback's return came through DoModal.
  Dialog::SetFallbackModalHook([&](Dialog&) { opened.push_back("other"); return 7; });
  COtherDlg other;
  CNameDlg named;
  EXPECT_EQ(other.DoModal(), 7);
  EXPECT_EQ(named.DoModal(), IDCANCEL);
  Dialog::SetModalHook<CNameDlg>(nullptr);  // removing one hook leaves the fallback
  EXPECT_EQ(named.DoModal(), 7);
  EXPECT_EQ(opened, (std::vector<std::string>{"other", "name", "other"}));
  EXPECT_EQ(named.initCount, 2);  // every run initialises again
}

TEST_F(DialogTest, EditAnnouncesTypingAndEveryTextSetByCode) {
  CNameDlg dlg;
  auto* edit = dlg.ControlAs<Edit>(CNameDlg::IDC_NAME);
  ASSERT_NE(edit, nullptr);
  // Counts the EditChange notices of the name field alone. The dialog is not run, so there is none
  // from OnInitDialog and the count starts at 0.
  auto count = [&] {
    return std::count_if(dlg.notices.begin(), dlg.notices.end(), [](const auto& n) {
      return n.first == CNameDlg::IDC_NAME && n.second == Notice::EditChange;
    });
  };
  dlg.SetItemText(CNameDlg::IDC_NAME, "201");
  EXPECT_EQ(count(), 1);
  dlg.SetItemText(CNameDlg::IDC_NAME, "201");  // unchanged text still announces
  EXPECT_EQ(count(), 2);
  TypeKey(edit, Qt::Key_5, "5");
  EXPECT_EQ(dlg.GetItemText(CNameDlg::IDC_NAME), "2015");
  EXPECT_EQ(count(), 3);
}

TEST_F(DialogTest, ComboAndBoxesAnnounceUserActionsOnly) {
  CNameDlg dlg;
  dlg.ComboAdd(CNameDlg::IDC_KIND, "Analogue");
  dlg.ComboAdd(CNameDlg::IDC_KIND, "Digital");
  dlg.ComboSetCurSel(CNameDlg::IDC_KIND, 1);
  dlg.CheckButton(CNameDlg::IDC_OPTION, BST_CHECKED);
  dlg.CheckButton(CNameDlg::IDC_OPTION, BST_INDETERMINATE);
  EXPECT_TRUE(dlg.notices.empty());

  TypeKey(dlg.Control(CNameDlg::IDC_KIND), Qt::Key_Up);  // the user picks the row above
  EXPECT_EQ(dlg.ComboGetCurSel(CNameDlg::IDC_KIND), 0);
  // Pressing through the dialog counts as a user's click, unlike the two CheckButton calls above,
  // which left the list empty.
  dlg.PressButton(CNameDlg::IDC_OPTION);
  using N = std::pair<int, Notice>;
  EXPECT_EQ(dlg.notices, (std::vector<N>{{CNameDlg::IDC_KIND, Notice::SelChange},
                                         {CNameDlg::IDC_OPTION, Notice::Clicked}}));
}

TEST_F(DialogTest, ThreeStateBoxCyclesCheckedThenIndeterminate) {
  // Four clicks from unchecked go once round the three states and begin again, so the last state
  // equals the first one recorded.
  CheckBox box(nullptr, true);
  std::vector<int> states;
  for (int i = 0; i < 4; ++i) {
    box.click();
    states.push_back(box.GetCheck());
  }
  EXPECT_EQ(states, (std::vector<int>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED}));

  CheckBox twoState;
  twoState.click();
  twoState.click();
  EXPECT_EQ(twoState.GetCheck(), BST_UNCHECKED);
}

TEST_F(DialogTest, ComboKeepsItemDataAndTreatsRowsOutsideAsNoSelection) {
  CNameDlg dlg;
  const int id = CNameDlg::IDC_KIND;
  EXPECT_EQ(dlg.ComboAdd(id, "A", 0x8001), 0);
  // -1 is ordinary item data here: it is kept for row 1, and FindItemData(-1) below must find that
  // row.
  EXPECT_EQ(dlg.ComboAdd(id, "B", -1), 1);
  EXPECT_EQ(dlg.ComboGetItemData(id, 0), 0x8001);
  EXPECT_EQ(dlg.ComboGetItemData(id, 1), -1);
  dlg.ComboSetItemData(id, 0, 0x4001);
  EXPECT_EQ(dlg.ComboGetItemData(id, 0), 0x4001);
  EXPECT_EQ(dlg.ComboGetItemData(id, 5), CB_ERR);
  auto* combo = dlg.ControlAs<ComboBox>(id);
  EXPECT_EQ(combo->FindItemData(-1), 1);
  EXPECT_EQ(combo->FindItemData(7), CB_ERR);
  // A position past the end appends, so asking for 99 in a combo of two rows gives row 2.
  EXPECT_EQ(combo->InsertString(99, "C", 3), 2);
  for (int index : {0, 2, CB_ERR, 3, -5}) {
    SCOPED_TRACE(index);
    // Starting each pass from row 1 makes a refused index visible: 3 and -5 must clear the
    // selection, not leave row 1 chosen. With three rows, 0 to 2 are valid.
    dlg.ComboSetCurSel(id, 1);
    dlg.ComboSetCurSel(id, index);
    EXPECT_EQ(dlg.ComboGetCurSel(id), index >= 0 && index < 3 ? index : CB_ERR);
  }
  dlg.ComboReset(id);
  EXPECT_EQ(combo->GetCount(), 0);
  EXPECT_EQ(dlg.ComboGetCurSel(id), CB_ERR);
}

TEST_F(DialogTest, ControlOperationsByIdOnEveryKindOfControl) {
  Dialog dlg;
  auto* radioA = dlg.AddRadio(10, "A");
  auto* radioB = dlg.AddRadio(11, "B");
  auto* label = dlg.AddLabel(12);
  auto* group = new QGroupBox(dlg.Body());
  // The group box was made outside the dialog's Add methods, so it must be registered before it
  // can be reached by id.
  dlg.RegisterControl(13, group);
  (void)radioB;

  struct Case { int id; std::string text; };
  for (const Case& c : {Case{10, "Left"}, Case{12, "<b>Name</b>"}, Case{13, "Frame"}}) {
    SCOPED_TRACE(c.id);
    dlg.SetItemText(c.id, c.text);
    EXPECT_EQ(dlg.GetItemText(c.id), c.text);
  }
  EXPECT_EQ(label->textFormat(), Qt::PlainText);  // table texts are never markup
  SetWidgetText(&dlg, "Title");
  EXPECT_EQ(dlg.windowTitle(), "Title");
  EXPECT_EQ(dlg.GetItemText(999), "");  // unknown ids are harmless
  dlg.SetItemText(999, "x");

  // A checked radio of an exclusive group can be unchecked by code.
  dlg.CheckButton(10, BST_CHECKED);
  EXPECT_EQ(dlg.IsButtonChecked(10), BST_CHECKED);
  // Qt ignores setChecked(false) on the checked button of an exclusive group, so this needs more
  // than a plain call. The check on autoExclusive below makes sure that exclusivity is on again
  // afterwards.
  dlg.CheckButton(10, BST_UNCHECKED);
  EXPECT_EQ(dlg.IsButtonChecked(10), BST_UNCHECKED);
  EXPECT_TRUE(radioA->autoExclusive());

  dlg.EnableControl(12, false);
  EXPECT_FALSE(dlg.IsControlEnabled(12));
  dlg.ShowControl(12, false);
  // isHidden tells the label's own state. The dialog is not shown, so isVisible would be false in
  // both cases.
  EXPECT_TRUE(label->isHidden());
  dlg.ShowControl(12, true);
  EXPECT_FALSE(label->isHidden());

  // A control that is destroyed is forgotten.
  delete group;
  EXPECT_EQ(dlg.Control(13), nullptr);
}

TEST_F(DialogTest, EditLimitsAndDigits) {
  Edit edit;
  edit.SetLimitText(3);
  edit.SetDigitsOnly();
  struct Key { int key; const char* text; };
  // The letter is refused without using up any of the limit: 1, 2 and 3 fill the three places and
  // 4 no longer fits.
  for (Key k : {Key{Qt::Key_1, "1"}, Key{Qt::Key_A, "a"}, Key{Qt::Key_2, "2"}, Key{Qt::Key_3, "3"}, Key{Qt::Key_4, "4"}})
    TypeKey(&edit, k.key, k.text);
  EXPECT_EQ(edit.GetText(), "123");
}

// The limit and the digits rule bind what the user types or pastes; a text
// the program sets is shown whole, and the user may still delete from it.
TEST_F(DialogTest, EditRulesBindTheUserNeverTheProgram) {
  // These helpers return the user's action as a function, to be run later on the case's own edit.
  // They capture the bare pointer, so the text must outlive the call, as a literal does.
  auto type = [](const char* text) {
    return [text](Edit& edit) { TypeText(&edit, QString::fromLatin1(text)); };
  };
  auto paste = [](const char* text, bool all = false) {
    return [text, all](Edit& edit) {
      // With everything selected the paste replaces the text, so the limit is measured on the new
      // text alone: 98 fits where 123456 stood.
      if (all) edit.selectAll();
      QApplication::clipboard()->setText(QString::fromLatin1(text));
      edit.paste();
    };
  };
  auto backspace = [](Edit& edit) { TypeKey(&edit, Qt::Key_Backspace); };
  struct Case {
    const char* name;
    const char* set;  // by the program
    std::function<void(Edit&)> user;
    const char* shown;
  };
  // The limit is 4 in every case. A paste that breaks a rule is refused whole, not cut to fit: 12
  // with 345 would be five characters and stays 12, and 3a does not leave its 3 behind. In the
  // last case the letter set by code does not block the digit typed after it.
  const Case cases[] = {
      {"longer text set by code", "123456", [](Edit&) {}, "123456"},
      {"typing onto it", "123456", type("7"), "123456"},
      {"pasting onto it", "123456", paste("7"), "123456"},
      {"deleting from it", "123456", backspace, "12345"},
      {"replacing it with a short text", "123456", paste("98", true), "98"},
      {"replacing it with a long text", "123456", paste("98765", true), "123456"},
      {"pasting past the limit", "12", paste("345"), "12"},
      {"pasting up to the limit", "12", paste("34"), "1234"},
      {"typing a letter", "12", type("a"), "12"},
      {"pasting a letter", "12", paste("3a"), "12"},
      {"letters set by code", "1a", type("5"), "1a5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Edit edit;
    edit.SetLimitText(4);
    edit.SetDigitsOnly();
    edit.SetText(c.set);
    int notices = 0;
    // Connected after SetText, which announces too; this way only the user's action is counted.
    QObject::connect(&edit, &Edit::changeNotice, [&] { ++notices; });
    c.user(edit);
    EXPECT_EQ(edit.GetText(), c.shown);
    // A refused change leaves the text as it was and announces nothing.
    EXPECT_EQ(notices > 0, c.shown != std::string(c.set));
  }
}

// Filling a combo chooses no row: the program or the user does.
TEST_F(DialogTest, FillingAComboSelectsNoRow) {
  CNameDlg dlg;
  const int id = CNameDlg::IDC_KIND;
  auto* combo = dlg.ControlAs<ComboBox>(id);
  dlg.ComboReset(id);
  dlg.ComboAdd(id, "Analogue");
  dlg.ComboAdd(id, "Digital");
  EXPECT_EQ(dlg.ComboGetCurSel(id), CB_ERR);
  EXPECT_EQ(dlg.GetItemText(id), "");
  // Rows also come in through InsertString, which must not select the first row either.
  ComboBox inserted;
  inserted.InsertString(0, "Only");
  EXPECT_EQ(inserted.GetCurSel(), CB_ERR);

  dlg.notices.clear();
  // From no selection, Down goes to row 0 and gives a single SelChange.
  TypeKey(combo, Qt::Key_Down);  // the user chooses
  EXPECT_EQ(dlg.ComboGetCurSel(id), 0);
  EXPECT_EQ(dlg.notices, (std::vector<std::pair<int, Notice>>{{id, Notice::SelChange}}));

  // Emptied and filled again, it chooses nothing again.
  dlg.ComboReset(id);
  dlg.ComboAdd(id, "VoIP");
  EXPECT_EQ(dlg.ComboGetCurSel(id), CB_ERR);

  // An editable combo keeps its own text while rows come in.
  EditCombo editable;
  // The text matches no row, so the combo shows it while its selection is still CB_ERR; adding a
  // row must change neither.
  editable.SetOwnText("pool.example");
  editable.AddString("time.example");
  EXPECT_EQ(editable.GetCurSel(), CB_ERR);
  EXPECT_EQ(GetWidgetText(&editable), "pool.example");
}

}  // namespace
