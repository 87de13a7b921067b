#pragma once
// Times of day, calendar dates, durations in minutes and seconds, and day sets:
// how they are packed into items and shown.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui_helpers/ValueFormat.h"

// A set of days: holidays 0x01, Sunday 0x02, Monday 0x04 ... Saturday 0x80.
using DayMask = std::uint8_t;
constexpr DayMask kDayHolidays = 0x01;
constexpr DayMask kDaySunday = 0x02;
constexpr DayMask kDayMonday = 0x04;
constexpr DayMask kDaySaturday = 0x80;

// Day index as screens list the days: 0 Monday ... 5 Saturday, 6 Sunday, 7 holidays.
constexpr int kDayIndexSunday = 6;
constexpr int kDayIndexHolidays = 7;

// The bit number of a day index in a DayMask: 7 -> 0, 6 -> 1, others d + 2.
constexpr int DayToMaskBit(int dayIndex) {
  return dayIndex == 7 ? 0 : dayIndex == 6 ? 1 : dayIndex + 2;
}

// "hh:mm" of a PackedTime (hour in the high byte, minute in the low byte).
std::string FormatHourMin(PackedTime time);
void FormatHourMin(PackedTime time, char* buffer, std::size_t capacity);
// "dd/mm" of a PackedDate (month in the high byte, day in the low byte).
std::string FormatDayMonth(PackedDate date);
void FormatDayMonth(PackedDate date, char* buffer, std::size_t capacity);

// The two texts of a duration in seconds shown in a minutes window and a
// seconds window: plain minutes, and the seconds as two digits.
struct MinSecTexts {
  std::string minutes;
  std::string seconds;
};
MinSecTexts SplitMinSecTexts(std::uint32_t seconds);

// The abbreviations of the set days (strings 803..808, 802, 809) in the order
// Monday ... Saturday, Sunday, holidays, separated by ","; "" for no day.
std::string FormatWeekDays(DayMask days);
void FormatWeekDays(DayMask days, char* buffer, std::size_t capacity);

// A band of time from start to end as "hh:mm/hh:mm".
std::string FormatHourMinSpan(PackedTime start, PackedTime end);
