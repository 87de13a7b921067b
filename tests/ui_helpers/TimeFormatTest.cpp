/*
 * Checks the texts and mask bits made from packed time words, day indexes, second counts and day
 * masks. A packed word holds the hour or month in its high byte and the minute or day in its low
 * byte, so one word can be read both ways.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/AppFixture.h"
#include "ui_helpers/TimeFormat.h"

namespace {

// GoogleTest does not let TEST and TEST_F share a suite name, so the fixture's suite is kept apart
// from TimeFormat.
class TimeFormatTest : public testsupport::AppFixture {};

TEST(TimeFormat, DayIndexesLandOnTheirBits) {
  struct DayCase {
    int dayIndex;
    int bit;
  };
  // Monday to Saturday, 0 to 5, move up by two bits; Sunday and holidays take bits 1 and 0 below
  // them.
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
  // The buffer has room for three characters and the NUL.
  FormatHourMin(0x0905, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "09:");

  // Minutes are neither padded nor carried into hours.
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

  // 0x12 is 18 and 0x30 is 48, so the end is not 12:30.
  EXPECT_EQ(FormatHourMinSpan(0x0800, 0x1230), "08:00/18:48");
}

}  // namespace
