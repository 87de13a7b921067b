#include "platform/ui/DayMonthPicker.h"

namespace platform {
namespace {
// A leap year: every day and month a holiday or a date item can hold exists.
constexpr int kYear = 2000;
}  // namespace

DayMonthPicker::DayMonthPicker(QWidget* parent)
    : DateTimePicker(QDate(kYear, 1, 1).startOfDay(), QStringLiteral("dd/MM"), parent) {
  setDateRange(QDate(kYear, 1, 1), QDate(kYear, 12, 31));
}

void DayMonthPicker::SetDayMonth(int day, int month) {
  day_ = day;
  month_ = month;
  const QDate date(kYear, month, day);  // invalid for a day the year does not have
  if (date.isValid())
    ShowByCode(date.startOfDay());
  else
    ShowBlank();
}

void DayMonthPicker::TakeShown(const QDateTime& shown) {
  day_ = shown.date().day();
  month_ = shown.date().month();
}

}  // namespace platform
