#include "system/ui/ModNumP.h"

#include <QFormLayout>
#include <QLabel>
#include <string>
#include <vector>

#include "kit/ViewHooks.h"
#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "kit/TableModule.h"
#include "image/ConfigImage.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/LangTexts.h"
#include "rules/NumberingConflictsModel.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr unsigned kTitleId = 385;        // Numbering plan modify
constexpr unsigned kDigitsTextId = 386;   // Service digits
}  // namespace

CModNumP::CModNumP(std::uint16_t code, QWidget* parent) : platform::Dialog(parent), code_(code) {
  auto* layout = new QFormLayout(Body());
  layout->addRow(AddLabel(kNameText));
  QLabel* label = AddLabel(kDigitsLabel);
  platform::Edit* edit = AddEdit(kDigitsEdit);
  edit->SetLimitText(kDigitsMaxChars);
  label->setBuddy(edit);
  layout->addRow(label, edit);
  AddOkCancel();
}

void CModNumP::OnInitDialog() {
  SetTitleFromId(this, kTitleId);
  SetCtrlTextFromId(Control(kDigitsLabel), kDigitsTextId, true);
  SetItemText(platform::IDOK, LoadLangString(1128));     // OK
  SetItemText(platform::IDCANCEL, LoadLangString(384));  // Cancel
  if (const CNumberingEntry* entry = TheConfigImage().numberingPlan.FindByKey(code_)) {
    SetItemText(kNameText, entry->name);
    SetItemText(kDigitsEdit, entry->digits);
  }
  changed_ = false;
  FocusControl(kDigitsEdit);
}

void CModNumP::OnCommand(int id, platform::Notice notice) {
  if (id == kDigitsEdit && notice == platform::Notice::EditChange) {
    changed_ = true;
    return;
  }
  platform::Dialog::OnCommand(id, notice);
}

void CModNumP::OnOK() {
  if (!changed_) {
    EndDialog(platform::IDOK);
    return;
  }
  // The edit holds UTF-8; a valid dial string is plain ASCII, the PBX's text.
  const std::string digits = platform::CutUtf8(GetItemText(kDigitsEdit), kDigitsMaxChars);
  unsigned errorId = 0;
  if (!CheckDialString(digits, {}, false, false, errorId)) {
    MessageBoxId(errorId, false);
    FocusControl(kDigitsEdit);
    return;
  }
  if (!CheckServiceDigits(CurrentNumberingModel(), code_, digits)) {
    FocusControl(kDigitsEdit);
    return;
  }
  if (!TheConfigImage().numberingPlan.SetDigits(code_, digits)) return;  // the store told the user
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_NUMBERING_PLAN, 0);
  EndDialog(platform::IDOK);
}
