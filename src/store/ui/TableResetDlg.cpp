#include "store/ui/TableResetDlg.h"

#include <QVBoxLayout>

#include "kit/NexaloApp.h"
#include "kit/ViewHooks.h"
#include "store/PbxRequests.h"
#include "store/ui/ReloadDlg.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace store {
namespace {

constexpr unsigned kUnsentChangesResetId = 65950;  // Some changes did not reach the Pabx ... reset anyway?

struct TableBox {
  int control;
  unsigned textId;
  std::uint8_t flag;
};
constexpr TableBox kTableBoxes[] = {
    {1414, 123, TABLE_USER_MESSAGES},     // User messages
    {1415, 922, TABLE_PRINT_CHARGES},     // Print charges memory
    {1315, 458, TABLE_PUBLIC_DIRECTORY},  // Public directory
    {1213, 163, TABLE_VOICE_MAIL},        // Voice mail
};

}  // namespace

CResetTab::CResetTab(QWidget* parent) : platform::Dialog(parent) {
  auto* layout = new QVBoxLayout(Body());
  for (const TableBox& box : kTableBoxes) layout->addWidget(AddCheck(box.control));
  AddOkCancel();
}

void CResetTab::OnInitDialog() {
  SetTitleFromId(this, 921);  // Select tables to reset
  SetItemText(platform::IDCANCEL, LoadLangString(384));
  for (const TableBox& box : kTableBoxes) {
    SetItemText(box.control, LoadLangString(box.textId));
    CheckButton(box.control, platform::BST_UNCHECKED);
  }
}

void CResetTab::OnOK() {
  std::uint8_t tables = 0;
  for (const TableBox& box : kTableBoxes)
    if (IsButtonChecked(box.control) == platform::BST_CHECKED) tables |= box.flag;
  // A reset of these tables reads the configuration (or the public
  // directory) of the PBX again, over the changes it never received: ask
  // first, No by default; No sends nothing and keeps them.
  // The configuration's reset reads everything again, the directory's the
  // directory alone.
  const unsigned dropped = (tables & RESET_TABLE_CONFIGURATION)      ? theApp().UnsentParts
                           : (tables & RESET_TABLE_PUBLIC_DIRECTORY) ? theApp().UnsentParts & PART_PUBLIC_DIRECTORY
                                                                     : 0;
  if (dropped && !YesNoBoxId(kUnsentChangesResetId, true)) {
    tables_ = 0;
    EndDialog(platform::IDCANCEL);
    return;
  }
  tables_ = tables;
  if (tables) {
    if (!SendTableReset(tables)) {
      MessageBoxId(1091, false);  // Connection to Pabx hang up! (nothing was reset)
    } else if (!(tables & (RESET_TABLE_CONFIGURATION | RESET_TABLE_PUBLIC_DIRECTORY))) {
      // A reset read again ends with the views showing what was read; the
      // others show the tables as they are now.
      PostTreeRebuildMessage(1);
    }
  }
  platform::Dialog::OnOK();
}

}  // namespace store
