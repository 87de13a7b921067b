/*
 * Changes the digits of one numbering plan entry, found by the code given to the constructor.
 * Validate checks the edit in two stages and stores the result in digits_, which Write then passes
 * to the plan, so the edit is not read again after the checks. A successful write is followed by a
 * posted request to redraw the list.
 */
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

// The list shows the new digits; the selection stays as it is.
void RefreshNumberingPlan(const std::vector<std::uint32_t>& /*keys*/) {
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_NUMBERING_PLAN, 0);
}
}  // namespace

CModNumP::CModNumP(std::uint16_t code, QWidget* parent)
    : CRecordDialog(false, RefreshNumberingPlan, parent), code_(code) {
  auto* layout = new QFormLayout(Body());
  layout->addRow(AddLabel(kNameText));
  QLabel* label = AddLabel(kDigitsLabel);
  platform::Edit* edit = AddEdit(kDigitsEdit);
  edit->SetLimitText(kDigitsMaxChars);
  label->setBuddy(edit);
  layout->addRow(label, edit);
}

void CModNumP::OnInitDialog() {
  SetTitleFromId(this, kTitleId);
  SetCtrlTextFromId(Control(kDigitsLabel), kDigitsTextId, true);
  if (const CNumberingEntry* entry = TheConfigImage().numberingPlan.FindByKey(code_)) {
    SetItemText(kNameText, entry->name);
    SetItemText(kDigitsEdit, entry->digits);
  }
  // Cleared only after the fields are filled, because filling them can raise EditChange, which
  // sets the flag.
  changed_ = false;
  FocusControl(kDigitsEdit);
}

void CModNumP::OnCommand(int id, platform::Notice notice) {
  if (id == kDigitsEdit && notice == platform::Notice::EditChange) {
    changed_ = true;
    return;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CModNumP::Validate() {
  // The edit holds UTF-8; a valid dial string is plain ASCII, the PBX's text.
  const std::string digits = platform::CutUtf8(GetItemText(kDigitsEdit), kDigitsMaxChars);
  unsigned errorId = 0;
  // The form is checked first, so the conflict check below only sees a valid dial string.
  if (!CheckDialString(digits, {}, false, false, errorId)) {
    MessageBoxId(errorId, false);
    FocusControl(kDigitsEdit);
    return false;
  }
  // Unlike the check above, a refusal here shows no message from this method; it only returns the
  // focus to the edit.
  if (!CheckServiceDigits(CurrentNumberingModel(), code_, digits)) {
    FocusControl(kDigitsEdit);
    return false;
  }
  digits_ = digits;
  return true;
}

bool CModNumP::Write(std::vector<std::uint32_t>& keys) {
  // A failed store leaves keys unset and reports the write as failed.
  if (!TheConfigImage().numberingPlan.SetDigits(code_, digits_)) return false;
  keys = {code_};
  return true;
}
