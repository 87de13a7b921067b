#pragma once
// A day of the year shown "dd/MM". It runs in a leap year, so 29 February can
// be chosen; its year means nothing. The value is day and month, packed as
// month x 256 + day where an item holds it. A stored date that no year has
// (31 April, 30 February, month 13, day 0) shows nothing and reads back as it
// was until the user changes the picker (see DateTimePicker.h).
#include <cstdint>

#include "platform/ui/DateTimePicker.h"
#include "ui_helpers/ValueFormat.h"

namespace platform {

class DayMonthPicker : public DateTimePicker {
  Q_OBJECT
 public:
  // Starts at 1 January.
  explicit DayMonthPicker(QWidget* parent = nullptr);

  // Set by code: no change notice.
  void SetDayMonth(int day, int month);
  void SetValue(std::uint16_t monthDay) { SetDayMonth(monthDay & 0xFF, monthDay >> 8); }
  // The date shown, or the stored one the picker could not show.
  int Day() const { return day_; }
  int Month() const { return month_; }
  std::uint16_t Value() const {
    return MakeKey(static_cast<std::uint32_t>(month_), static_cast<std::uint32_t>(day_));
  }

 protected:
  void TakeShown(const QDateTime& shown) override;

 private:
  int day_ = 1;
  int month_ = 1;
};

}  // namespace platform
