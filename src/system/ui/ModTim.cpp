#include "system/ui/ModTim.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <string>

#include "kit/ViewHooks.h"
#include "platform/Messages.h"
#include "kit/TableModule.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr unsigned kTitleId = 392;         // System timeout modify
constexpr unsigned kValueTextId = 330;     // Value (msec)
constexpr unsigned kInvalidTimeout = 1994;  // Invalid timeout: must be >=30 or 0!
constexpr unsigned long long kMaximumValue = 0xFFFFFFFFull;
}  // namespace

CModTim::CModTim(std::uint16_t number, QWidget* parent) : platform::Dialog(parent), number_(number) {
  auto* layout = new QVBoxLayout(Body());
  auto* group = new QGroupBox(Body());
  RegisterControl(kNameGroup, group);
  auto* row = new QHBoxLayout(group);
  QLabel* label = AddLabel(kValueLabel);
  platform::Edit* edit = AddEdit(kValueEdit);
  edit->SetLimitText(kValueMaxChars);
  edit->SetDigitsOnly();
  label->setBuddy(edit);
  row->addWidget(label);
  row->addWidget(edit);
  layout->addWidget(group);
  AddOkCancel();
}

bool CModTim::IsValidValue(unsigned long long value) {
  return value == 0 || (value >= kMinimumValue && value <= kMaximumValue);
}

void CModTim::OnInitDialog() {
  SetTitleFromId(this, kTitleId);
  SetCtrlTextFromId(Control(kValueLabel), kValueTextId, true);
  SetItemText(platform::IDOK, LoadLangString(1128));      // OK
  SetItemText(platform::IDCANCEL, LoadLangString(384));   // Cancel
  if (const CSysTimeout* entry = TheConfigImage().timeouts.FindByKey(number_)) {
    SetItemText(kNameGroup, entry->name);
    SetItemText(kValueEdit, std::to_string(entry->value));
  }
  changed_ = false;
  FocusControl(kValueEdit);
}

void CModTim::OnCommand(int id, platform::Notice notice) {
  if (id == kValueEdit && notice == platform::Notice::EditChange) {
    changed_ = true;
    return;
  }
  platform::Dialog::OnCommand(id, notice);
}

void CModTim::OnOK() {
  if (!changed_) {
    EndDialog(platform::IDOK);
    return;
  }
  // Digits only, at most 10 of them: the value fits in 64 bits. An empty
  // edit is no value at all and is refused like one out of range.
  const std::string text = GetItemText(kValueEdit).substr(0, kValueMaxChars);
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  const unsigned long long value = digits ? std::stoull(text) : 0;
  if (!digits || !IsValidValue(value)) {
    MessageBoxId(kInvalidTimeout, false);
    FocusControl(kValueEdit);
    return;
  }
  if (!TheConfigImage().timeouts.SetValue(number_, static_cast<std::uint32_t>(value))) return;  // the store told the user
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_SYSTEM_TIMEOUTS, 0);
  EndDialog(platform::IDOK);
}
