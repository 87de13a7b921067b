/*
 * Turns a typed password into the application's profile level and refreshes the views that depend
 * on it. OnOK stores the level before it calls RefreshProfileTables, so the refill already runs
 * under the new profile. A password that matches no profile changes no level and leaves the dialog
 * open for another try.
 */
#include "shell/UserProfDlg.h"

#include <QFormLayout>
#include <QLabel>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "shell/AppViews.h"
#include "kit/NexaloApp.h"
#include "shell/Tree.h"
#include "store/PbxLink.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

CUserProf::CUserProf(QWidget* parent) : platform::Dialog(parent) {
  auto* layout = new QFormLayout(Body());
  QLabel* label = AddLabel(kPasswordLabel);
  platform::Edit* edit = AddEdit(kPasswordEdit);
  edit->setEchoMode(QLineEdit::Password);
  edit->SetLimitText(kPasswordMax);
  label->setBuddy(edit);
  layout->addRow(label, edit);
  AddOkCancel();
}

void CUserProf::OnInitDialog() {
  SetTitleFromId(this, 1099);  // Modify user profile
  SetCtrlTextFromId(Control(kPasswordLabel), 518, true);  // Password:
  SetItemText(platform::IDCANCEL, LoadLangString(384));   // Cancel
  FocusControl(kPasswordEdit);
}

void CUserProf::RefreshProfileTables() {
  const int kind = theApp().SelectedTableKind;
  if (kind != TK_EXTENSIONS && kind != TK_SYSTEM_TIMEOUTS) return;
  CTree& tree = *TheTree();
  // The keys are read before FillTree runs, which takes them to carry the selection over to the
  // new leaves.
  const std::vector<std::uint32_t> selected = tree.GetSelectedKeys(kind);
  tree.Module(kind)->FillTree(selected);
  // Posted, not called, so the list is refreshed only after the leaves have been filled.
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, static_cast<platform::WPARAM>(kind), 0);
}

void CUserProf::OnOK() {
  auto* edit = ControlAs<platform::Edit>(kPasswordEdit);
  std::string typed = edit->GetText();
  const int level = ProfileFromPassword(typed);
  if (level < 0) {
    MessageBoxId(1100, false);  // Invalid password!
    edit->SetText(typed);
    std::fill(typed.begin(), typed.end(), '\0');
    FocusControl(kPasswordEdit);
    return;
  }
  std::fill(typed.begin(), typed.end(), '\0');
  theApp().ProfileLevel = level;
  RefreshProfileTables();
  if (level == 0 && PbxLink().IsConnected()) ShowEquipment();
  EndDialog(platform::IDOK);
}
