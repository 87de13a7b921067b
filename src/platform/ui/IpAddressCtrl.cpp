#include "platform/ui/IpAddressCtrl.h"

#include <algorithm>

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

namespace platform {
namespace {

// Up to four numbers of 0..255 (each may be empty while typed), with a dot
// between two numbers; the whole text must match.
const QRegularExpression& AddressPattern() {
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
      QStringLiteral(R"((25[0-5]|2[0-4]\d|[01]?\d?\d)?(\.(25[0-5]|2[0-4]\d|[01]?\d?\d)?){0,3})")));
  return pattern;
}

}  // namespace

IpAddressCtrl::IpAddressCtrl(QWidget* parent) : QLineEdit(parent) {
  setValidator(new QRegularExpressionValidator(AddressPattern(), this));
  setMaxLength(15);
  setPlaceholderText(QStringLiteral("   .   .   ."));
  // textEdited comes from the user only; code sets announce through PutText.
  connect(this, &QLineEdit::textEdited, this, [this] { emit changeNotice(); });
}

void IpAddressCtrl::PutText(const QString& text) {
  setText(text);
  emit changeNotice();
}

void IpAddressCtrl::SetAddress(std::uint32_t a) {
  PutText(QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 0xFF).arg((a >> 8) & 0xFF).arg(a & 0xFF));
}

void IpAddressCtrl::Clear() { PutText(QString()); }

void IpAddressCtrl::SetOptionalAddress(std::optional<std::uint32_t> address) {
  if (address)
    SetAddress(*address);
  else
    Clear();
}

void IpAddressCtrl::SetText(const std::string& text) {
  const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
  PutText(AddressPattern().match(q).hasMatch() ? q : QString());
}

bool IpAddressCtrl::IsBlank() const { return text().trimmed().isEmpty(); }

bool IpAddressCtrl::IsComplete() const {
  const QStringList parts = text().trimmed().split(QLatin1Char('.'));
  return parts.size() == 4 && std::none_of(parts.begin(), parts.end(), [](const QString& p) { return p.isEmpty(); });
}

std::optional<std::uint32_t> IpAddressCtrl::Address() const {
  if (IsBlank()) return std::nullopt;
  const QStringList parts = text().trimmed().split(QLatin1Char('.'));
  std::uint32_t address = 0;
  for (int i = 0; i < 4; ++i) {
    unsigned value = 0;
    if (i < parts.size()) {
      bool ok = false;
      value = parts[i].toUInt(&ok);
      if (!ok) value = 0;  // an empty number
      if (value > 255) value = 255;
    }
    address = address << 8 | value;
  }
  return address;
}

}  // namespace platform
