/*
 * Asks for one IPv4 address and keeps it for the caller, closing with OK only when the text
 * parses.
 */
#include "equipment/ui/AskIp.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/Texts.h"
#include "ui_helpers/Validators.h"

namespace {
constexpr unsigned kTitleId = 582;   // IP address
constexpr unsigned kCancelId = 384;  // Cancel
constexpr int kAddressTextMax = 15;
}  // namespace

bool ParseIpv4(const std::string& text, std::uint32_t& address) { return ParseDottedIp(text, address); }

CAskIp::CAskIp(QWidget* parent) : platform::Dialog(parent) {
  auto* row = new QHBoxLayout(Body());
  row->addWidget(AddEdit(kAddressEdit));
  AddButtonRow({{platform::IDOK, "OK"}, {platform::IDCANCEL, platform::LoadText(kCancelId)}}, platform::IDOK);
}

void CAskIp::OnInitDialog() {
  setWindowTitle(QString::fromStdString(platform::LoadText(kTitleId)));
  if (auto* edit = ControlAs<platform::Edit>(kAddressEdit)) edit->SetLimitText(kAddressTextMax);
}

void CAskIp::OnOK() {
  // Parsed into a local, so a refused text leaves address_ as it was.
  std::uint32_t value = 0;
  // A blank or incomplete address is not taken; the dialog stays open.
  if (!ParseIpv4(GetItemText(kAddressEdit), value)) {
    FocusControl(kAddressEdit);
    return;
  }
  // Stored before the base class handles OK, so the caller finds it afterwards.
  address_ = value;
  platform::Dialog::OnOK();
}
