/*
 * Decodes the hexadecimal fields of a PBX status block into a clock and turns that into texts,
 * picker presets and the shared PbxDayIndex. Calendar work goes through a day count from
 * 1970-01-01, which serves both the weekday and days past a month's end. FormatDateTimeFields runs
 * the steps in a fixed order, and a failed check leaves the outputs after it untouched.
 */
#include "rules/PbxTimeFormat.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/PbxStatus.h"
#include "ui_helpers/TimeFormat.h"

namespace {

constexpr int kModeCompany = 0;  // the PBX reports the mode of the first company

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The hexadecimal number at the start of a field (blanks and "0x" allowed
// before it); nothing when there is no digit. Longer numbers keep their low 32 bits.
std::optional<std::uint32_t> ReadHex(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  // The prefix is skipped only when a digit follows it. "0x1F" gives 31, while "0x" alone is read
  // as the digit 0 and gives 0, not an absent value.
  if (i + 2 < field.size() && field[i] == '0' && (field[i + 1] == 'x' || field[i + 1] == 'X') &&
      HexDigit(field[i + 2]) >= 0)
    i += 2;
  std::uint32_t value = 0;
  bool any = false;
  for (; i < field.size() && HexDigit(field[i]) >= 0; ++i) {
    value = (value << 4) | static_cast<std::uint32_t>(HexDigit(field[i]));
    any = true;
  }
  if (!any) return std::nullopt;
  return value;
}

std::uint32_t FieldOrOne(const store::PbxStatusBlock& block, std::size_t index) {
  const auto field = block.Field(index);
  if (!field) return 1;
  return ReadHex(*field).value_or(1);
}

// Days since 1970-01-01 of a proleptic Gregorian date (any year).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last in its year.
  y -= m <= 2;
  // Division rounds toward zero, so negative years are shifted first to land in the right 400-year
  // era.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: 1 March gives 0 and 1 January gives 306.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

CalendarDate CivilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // Month 0 of the March-based year is March and 10 is January; for January and February the next
  // line adds the year back.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return CalendarDate{static_cast<int>(y + (m <= 2)), m, d};
}

long long DayNumber(unsigned year, unsigned month, unsigned day) {
  return DaysFromCivil(year, month, 1) + static_cast<long long>(day) - 1;
}

bool IsDateAccepted(const PbxClock& c) {
  // Month 0 needs no test because decoding has already made it 1. Day 31 passes for each month,
  // and NormalizeDate moves it on where the month is shorter.
  return c.day >= 1 && c.day <= 31 && c.month <= 12 && c.year >= 1970;
}

bool IsTimeAccepted(const PbxClock& c) { return c.hour <= 23 && c.minute <= 59 && c.second <= 59; }

}  // namespace

PbxClock DecodePbxClock(const store::PbxStatusBlock& block) {
  PbxClock c;
  const std::uint32_t years = FieldOrOne(block, 0);
  const std::uint32_t date = FieldOrOne(block, 1);
  const std::uint32_t time = FieldOrOne(block, 2);
  const std::uint32_t seconds = FieldOrOne(block, 3);
  // A field of 0x17 gives 2023. The cut to 16 bits can wrap: 0xF830 gives year 0, which the date
  // check then refuses.
  c.year = (years + 2000) & 0xFFFFu;
  // A date field of 0x0C19 gives month 12 and day 25.
  c.month = (date >> 8) & 0xFFu;
  if (c.month == 0) c.month = 1;
  c.day = date & 0xFFu;
  c.hour = (time >> 8) & 0xFFu;
  c.minute = time & 0xFFu;
  c.second = seconds & 0xFFu;
  c.mode = static_cast<int>(FieldOrOne(block, 4));
  return c;
}

CalendarDate NormalizeDate(unsigned year, unsigned month, unsigned day) {
  return CivilFromDays(DayNumber(year, month, day));
}

int WeekdayIndex(unsigned year, unsigned month, unsigned day) {
  // 1970-01-01 was a Thursday (index 3).
  const long long n = DayNumber(year, month, day);
  // The remainder is negative for dates before 1970, so 7 is added before the Thursday offset. Day
  // -1 gives 2, a Wednesday.
  return static_cast<int>(((n % 7) + 7 + 3) % 7);
}

bool FormatDateTimeFields(const store::PbxStatusBlock& block, std::string& dateText,
                          std::string& timeText, std::string& modeText,
                          PbxClockPickers* pickers) {
  if (block.IsEmpty()) {
    dateText.clear();
    timeText.clear();
    modeText.clear();
    return true;
  }
  const PbxClock c = DecodePbxClock(block);
  modeText = TheConfigImage().companies.ModeName(kModeCompany, c.mode).Bytes();

  if (!IsDateAccepted(c)) return false;
  // The holiday lookup takes day and month as the PBX sent them, and a holiday takes precedence
  // over the weekday.
  TheConfigState().PbxDayIndex = TheConfigImage().holidays.Exists(c.day, c.month)
                             ? kDayIndexHolidays
                             : WeekdayIndex(c.year, c.month, c.day);

  if (pickers != nullptr) {
    // An accepted day may not exist in its month, so 31 April reaches the picker as 1 May.
    pickers->SetDate(NormalizeDate(c.year, c.month, c.day));
    if (!IsTimeAccepted(c)) return false;
    pickers->SetTime(c.hour, c.minute, c.second);
  }

  char text[32];
  // The year has at most five digits after the 16-bit cut, so the text fits the buffer.
  std::snprintf(text, sizeof text, "%02u/%02u/%04u", c.day, c.month, c.year);
  dateText = text;
  std::snprintf(text, sizeof text, "%02u:%02u", c.hour, c.minute);
  timeText = text;
  return true;
}
