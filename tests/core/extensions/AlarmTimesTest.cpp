// Alarm times as the PBX stores them: hour << 8 | minute, and nothing that
// is not a time of day.
#include <gtest/gtest.h>

#include "extensions/AlarmTimes.h"

namespace {

TEST(AlarmTimesTest, OnlyTimesOfDayBecomeValues) {
  struct Case {
    int hour;
    int minute;
    std::optional<std::uint16_t> value;
  };
  const Case cases[] = {
      {6, 30, 0x061E}, {0, 0, 0x0000}, {23, 59, 0x173B},
      {24, 0, std::nullopt}, {0, 60, std::nullopt}, {-1, 0, std::nullopt},
      {0xFF, 0xFF, std::nullopt},  // what a failed conversion once gave
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    EXPECT_EQ(AlarmTimeValue(c.hour, c.minute), c.value);
  }
}

TEST(AlarmTimesTest, StoredValuesGiveBackTheirTime) {
  int hour = -1, minute = -1;
  EXPECT_TRUE(AlarmTimeParts(0x061E, hour, minute));
  EXPECT_EQ(hour, 6);
  EXPECT_EQ(minute, 30);
  for (std::uint16_t bad : {kNoAlarm, std::uint16_t{0xFFFF}, std::uint16_t{0x0A3C}, std::uint16_t{0x1800}}) {
    hour = minute = -1;
    EXPECT_FALSE(AlarmTimeParts(bad, hour, minute)) << bad;
    EXPECT_EQ(hour, -1);  // untouched
  }
}

}  // namespace
