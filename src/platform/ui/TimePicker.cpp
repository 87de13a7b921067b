#include "platform/ui/TimePicker.h"

namespace platform {
namespace {
// Only the time of day counts; the date is fixed.
const QDate kDay(2000, 1, 1);
}  // namespace

TimePicker::TimePicker(QWidget* parent)
    : DateTimePicker(QDateTime(kDay, QTime(0, 0)), QStringLiteral("HH:mm"), parent) {}

void TimePicker::SetValue(std::uint16_t value) {
  value_ = value;
  const int hour = value >> 8;
  const int minute = value & 0xFF;
  if (hour > 23 || minute > 59)
    ShowBlank();
  else
    ShowByCode(QDateTime(kDay, QTime(hour, minute)));
}

void TimePicker::TakeShown(const QDateTime& shown) {
  const QTime time = shown.time();
  value_ = static_cast<std::uint16_t>(time.hour() << 8 | time.minute());
}

}  // namespace platform
