#include "connection/ui/ConnDlgAddressCtrl.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

namespace connection {

CAddressCtrl::CAddressCtrl(QWidget* parent) : QLineEdit(parent) {
  // Up to four numbers of up to three digits.
  static const QRegularExpression pattern(R"(\d{0,3}(\.\d{0,3}){0,3})");
  setValidator(new QRegularExpressionValidator(pattern, this));
  setPlaceholderText(QStringLiteral("   .   .   ."));
}

void CAddressCtrl::ClearAddress() { clear(); }

void CAddressCtrl::SetAddress(std::uint32_t a) {
  setText(QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 0xFF).arg((a >> 8) & 0xFF).arg(a & 0xFF));
}

void CAddressCtrl::SetOptionalAddress(std::optional<std::uint32_t> address) {
  if (address)
    SetAddress(*address);
  else
    ClearAddress();
}

bool CAddressCtrl::IsBlank() const { return text().trimmed().isEmpty(); }

std::uint32_t CAddressCtrl::GetAddress() const {
  const QStringList parts = text().trimmed().split(QLatin1Char('.'));
  std::uint32_t address = 0;
  // Missing or empty parts count as 0 and parts above 255 become 255: "10.999" gives 10.255.0.0.
  for (int i = 0; i < 4; ++i) {
    unsigned value = 0;
    if (i < parts.size()) {
      bool ok = false;
      value = parts[i].toUInt(&ok);
      if (!ok) value = 0;
      if (value > 255) value = 255;
    }
    address = address << 8 | value;
  }
  return address;
}

std::optional<std::uint32_t> CAddressCtrl::Address() const {
  if (IsBlank()) return std::nullopt;
  return GetAddress();
}

}  // namespace connection
