#include "platform/ui/IpAddressCtrl.h"

#include <algorithm>

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

#include "platform/Prompts.h"
#include "platform/Texts.h"

namespace platform {
namespace {

// Up to four numbers of 0..255 (each may be empty while typed), with a dot
// between two numbers; the whole text must match.
const QRegularExpression& AddressPattern() {
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
      QStringLiteral(R"((25[0-5]|2[0-4]\d|[01]?\d?\d)?(\.(25[0-5]|2[0-4]\d|[01]?\d?\d)?){0,3})")));
  return pattern;
}

// What typing may leave: up to four numbers of at most three digits. A number
// above 255 is taken in, and then told and replaced (NoteNumbersAbove255).
const QRegularExpression& TypingPattern() {
  static const QRegularExpression pattern(
      QRegularExpression::anchoredPattern(QStringLiteral(R"(\d{0,3}(\.\d{0,3}){0,3})")));
  return pattern;
}

constexpr unsigned kRangeTextId = 66978;  // %d: a number of an address must lie between 0 and 255

}  // namespace

IpAddressCtrl::IpAddressCtrl(QWidget* parent) : QLineEdit(parent) {
  setValidator(new QRegularExpressionValidator(TypingPattern(), this));
  setMaxLength(15);
  setPlaceholderText(QStringLiteral("   .   .   ."));
  // textEdited comes from the user only; code sets announce through PutText.
  connect(this, &QLineEdit::textEdited, this, [this] {
    NoteNumbersAbove255();
    emit changeNotice();
  });
}

// A number above 255 would otherwise lose a digit without a word, or be
// stored as another address: the user is told, and 255 stands in its place
// (as long as the number, so the cursor stays where the typing was).
void IpAddressCtrl::NoteNumbersAbove255() {
  QStringList parts = text().split(QLatin1Char('.'));
  unsigned first = 0;
  for (QString& part : parts) {
    const unsigned value = part.toUInt();
    if (value <= 255) continue;
    if (!first) first = value;
    part = QStringLiteral("255");
  }
  if (!first) return;
  const int cursor = cursorPosition();
  setText(parts.join(QLatin1Char('.')));
  setCursorPosition(cursor);
  QString message = QString::fromStdString(LoadText(kRangeTextId));
  message.replace(QStringLiteral("%d"), QString::number(first));
  ShowPrompt(message.toStdString(), "Telvane", MB_OK | MB_ICONWARNING);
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
