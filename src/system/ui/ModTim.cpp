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
constexpr unsigned kModTimTitleId = 392;   // System timeout modify
constexpr unsigned kValueTextId = 330;     // Value (msec)
constexpr unsigned kInvalidTimeout = 1994;  // Invalid timeout: must be >=30 or 0!
constexpr unsigned long long kMaximumValue = 0xFFFFFFFFull;

// The list shows the new value; the selection stays as it is.
void RefreshTimeouts(const std::vector<std::uint32_t>& /*keys*/) {
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_SYSTEM_TIMEOUTS, 0);
}
}  // namespace

CModTim::CModTim(std::uint16_t number, QWidget* parent)
    : CRecordDialog(false, RefreshTimeouts, parent), number_(number) {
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
}

bool CModTim::IsValidValue(unsigned long long value) {
  return value == 0 || (value >= kMinimumValue && value <= kMaximumValue);
}

void CModTim::OnInitDialog() {
  SetTitleFromId(this, kModTimTitleId);
  SetCtrlTextFromId(Control(kValueLabel), kValueTextId, true);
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
  CRecordDialog::OnCommand(id, notice);
}

bool CModTim::Validate() {
  // Digits only, at most 10 of them: the value fits in 64 bits. An empty
  // edit is no value at all and is refused like one out of range.
  const std::string text = GetItemText(kValueEdit).substr(0, kValueMaxChars);
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  const unsigned long long value = digits ? std::stoull(text) : 0;
  if (!digits || !IsValidValue(value)) {
    MessageBoxId(kInvalidTimeout, false);
    FocusControl(kValueEdit);
    return false;
  }
  value_ = static_cast<std::uint32_t>(value);
  return true;
}

bool CModTim::Write(std::vector<std::uint32_t>& keys) {
  if (!TheConfigImage().timeouts.SetValue(number_, value_)) return false;
  keys = {number_};
  return true;
}
