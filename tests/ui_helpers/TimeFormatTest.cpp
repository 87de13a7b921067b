#include <gtest/gtest.h>

#include <cstring>

#include "support/AppFixture.h"
#include "ui_helpers/TimeFormat.h"

namespace {

class TimeFormatTest : public testsupport::AppFixture {};

TEST(TimeFormat, PacksDaysAndDurations) {
  struct DayCase {
    int dayIndex;
    int bit;
  };
  const DayCase days[] = {{0, 2}, {1, 3}, {5, 7}, {6, 1}, {7, 0}};
  for (const DayCase& d : days) {
    SCOPED_TRACE(d.dayIndex);
    EXPECT_EQ(DayToMaskBit(d.dayIndex), d.bit);
  }
  // Every day index lands on the bit of its day in a DayMask.
  EXPECT_EQ(1 << DayToMaskBit(0), kDayMonday);
  EXPECT_EQ(1 << DayToMaskBit(5), kDaySaturday);
  EXPECT_EQ(1 << DayToMaskBit(kDayIndexSunday), kDaySunday);
  EXPECT_EQ(1 << DayToMaskBit(kDayIndexHolidays), kDayHolidays);

  struct DurationCase {
    std::uint32_t seconds;
    std::uint32_t word;
    const char* text;
  };
  const DurationCase durations[] = {
      {125, 0x0205, "02:05"},
      {0, 0, "00:00"},
      {59, 0x003B, "00:59"},
      {60, 0x0100, "01:00"},
      {3599, 0x3B3B, "59:59"},
      {6000, 0x6400, "100:00"},
      {255 * 60, 0xFF00, "255:00"},
      {300 * 60, 0x12C00, "300:00"},  // minutes beyond a byte are kept
  };
  for (const DurationCase& d : durations) {
    SCOPED_TRACE(d.seconds);
    EXPECT_EQ(SecondsToMinSec(d.seconds), d.word);
    EXPECT_EQ(FormatMinSec(d.word), d.text);
    EXPECT_EQ(ParseMinSec(d.text), d.seconds);
  }
}

TEST(TimeFormat, ParseMinSecRefusesIncompleteTexts) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> seconds;
  };
  const Case cases[] = {
      {"2:05", 125u},     {"0:0", 0u},      {"10:75", 675u},  // seconds are not limited to 59
      {"205", std::nullopt}, {":05", std::nullopt}, {"2:", std::nullopt},
      {"", std::nullopt},    {"a:05", std::nullopt}, {"2:0x", std::nullopt},
      {"1:2:3", std::nullopt}, {"-1:05", std::nullopt},
      {"99999999999:00", std::nullopt},  // beyond 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseMinSec(c.text), c.seconds);
  }
  EXPECT_EQ(ParseMinSec(std::string(98, '0') + ":1"), 1u);  // 100 characters
  EXPECT_EQ(ParseMinSec(std::string(99, '0') + ":1"), std::nullopt);
}

TEST(TimeFormat, TimesAndDatesShowTwoDigitsEach) {
  struct Case {
    std::uint16_t word;
    const char* hourMin;
    const char* dayMonth;
  };
  const Case cases[] = {
      {0x0905, "09:05", "05/09"},
      {0x0C19, "12:25", "25/12"},
      {0x0705, "07:05", "05/07"},
      {0x0000, "00:00", "00/00"},
      {0x173B, "23:59", "59/23"},
      {0xFFFF, "255:255", "255/255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hourMin);
    EXPECT_EQ(FormatHourMin(c.word), c.hourMin);
    EXPECT_EQ(FormatDayMonth(c.word), c.dayMonth);
  }
  char buffer[4];
  FormatHourMin(0x0905, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "09:");

  EXPECT_EQ(SplitMinSecTexts(125).minutes, "2");
  EXPECT_EQ(SplitMinSecTexts(125).seconds, "05");
  EXPECT_EQ(SplitMinSecTexts(7200).minutes, "120");
  EXPECT_EQ(SplitMinSecTexts(7200).seconds, "00");
}

TEST_F(TimeFormatTest, WeekDaysInDisplayOrder) {
  struct Case {
    DayMask days;
    const char* text;
  };
  const Case cases[] = {
      {0x00, ""},
      {0x03, "Su,Ho"},
      {0xFF, "Mo,Tu,We,Th,Fr,Sa,Su,Ho"},
      {0x04, "Mo"},
      {0x7C, "Mo,Tu,We,Th,Fr"},
      {0x81, "Sa,Ho"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatWeekDays(c.days), c.text);
  }

  EXPECT_EQ(FormatHourMinSpan(0x0800, 0x1230), "08:00/18:48");
}

}  // namespace
