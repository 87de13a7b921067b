/*
 * Asks for an IPv4 address in a small dialog and accepts OK only once the text parses as four
 * dotted decimal parts.
 */
#include "system/ui/AskIp.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/Texts.h"

namespace {
constexpr unsigned kTitleId = 582;   // IP address
constexpr unsigned kCancelId = 384;  // Cancel
// Length of the longest address text, four parts of three digits and three dots.
constexpr int kAddressTextMax = 15;
}  // namespace

bool ParseIpv4(const std::string& text, std::uint32_t& address) {
  std::uint32_t value = 0;
  int parts = 0;
  std::size_t pos = 0;
  while (parts < 4) {
    std::size_t start = pos;
    unsigned n = 0;
    // Taking three digits at most keeps n at 999 or less; in 1234 the fourth digit then fails the
    // test for a dot or the end.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 3) {
      n = n * 10 + static_cast<unsigned>(text[pos] - '0');
      ++pos;
    }
    if (pos == start || n > 255) return false;
    value = value << 8 | n;
    ++parts;
    if (parts < 4) {
      if (pos >= text.size() || text[pos] != '.') return false;
      ++pos;
    }
  }
  if (pos != text.size()) return false;
  address = value;
  return true;
}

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
  std::uint32_t value = 0;
  // A blank or incomplete address is not taken; the dialog stays open.
  if (!ParseIpv4(GetItemText(kAddressEdit), value)) {
    FocusControl(kAddressEdit);
    return;
  }
  address_ = value;
  platform::Dialog::OnOK();
}
