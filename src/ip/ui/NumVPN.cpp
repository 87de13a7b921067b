/*
 * Asks for a count, starting from 1, and keeps it for the caller: OnOK stores the number before it
 * ends the dialog, so Count() is ready once the dialog closes.
 */
#include "ip/ui/NumVPN.h"

#include <QVBoxLayout>
#include <cstdlib>

#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr unsigned kNumVpnTitleId = 202;  // VPN extensions to be created
}

CNumVPN::CNumVPN(QWidget* parent) : platform::Dialog(parent) {
  auto* layout = new QVBoxLayout(Body());
  platform::Edit* edit = AddEdit(kCountEdit);
  edit->SetLimitText(kCountMaxChars);
  edit->SetDigitsOnly();
  layout->addWidget(edit);
  AddButtonRow({{platform::IDOK, "OK"}}, platform::IDOK);
}

void CNumVPN::OnInitDialog() {
  SetTitleFromId(this, kNumVpnTitleId);
  SetItemText(kCountEdit, "1");
  FocusControl(kCountEdit);
}

void CNumVPN::OnOK() {
  // Cutting to two characters keeps the count at 99 or below.
  count_ = std::atoi(GetItemText(kCountEdit).substr(0, kCountMaxChars).c_str());
  EndDialog(platform::IDOK);
}
