/*
 * Checks how a raw PBX status reply becomes date, time and mode texts, a day index and picker
 * values. The tests put NUL-terminated hex fields into the shared status block, call Format and
 * compare the three strings, theApp().PbxDayIndex and what RecordingPickers caught. Mode names and
 * holidays come from loaded items, so these must be in place before Format runs. The failure cases
 * also pin the formatter's order: mode text, date check, day index and date picker, time check,
 * and only then the date and time texts. Two plain tests cover the block and the calendar
 * arithmetic alone.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <optional>

#include "kit/NexaloApp.h"
#include "store/PbxStatus.h"
#include "support/AppFixture.h"
#include "support/ItemFeed.h"
#include "rules/PbxTimeFormat.h"

namespace {

// A status payload as the PBX sends it: every field followed by its NUL.
std::string StatusPayload(std::initializer_list<const char*> fields) {
  std::string payload;
  for (const char* f : fields) {
    payload += f;
    // This must be the character: appending "\0" as a string would add nothing, because a C string
    // ends at its first NUL.
    payload += '\0';
  }
  return payload;
}

void SetStatus(const std::string& payload) {
  // The length goes along because the payload holds NULs; measured as a C string it would end
  // after the first field. Format reads this same block, so a reply has to be set before it runs.
  store::ThePbxStatusBlock().Set(payload.data(), payload.size());
}

// Records what the formatter hands to the pickers.
struct RecordingPickers : PbxClockPickers {
  // Both stay empty until a setter is called, so a test can tell a picker that was left alone from
  // one that was given a value.
  std::optional<CalendarDate> date;
  std::optional<std::array<unsigned, 3>> time;
  void SetDate(const CalendarDate& d) override { date = d; }
  void SetTime(unsigned h, unsigned m, unsigned s) override { time = {h, m, s}; }
};

class PbxTimeFormatTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The first company's modes and no holiday, as items of a read.
    Load(0x27A0, "Holidays mode");
    // The mode number selects the token: mode 1 shows the text of 0x27A1 and mode 2 that of
    // 0x27A2.
    Load(0x27A1, "Day mode");
    Load(0x27A2, "Night");
  }
  static void Load(std::uint16_t token, const std::string& text, std::uint16_t id = 0x0500) {
    testsupport::LoadItemText(token, id, text);
  }

  // Runs the formatter over texts that start as "old".
  bool Format(PbxClockPickers* pickers = nullptr) {
    // The markers show what the formatter wrote: a text it left alone still reads "old", while one
    // it emptied reads "".
    date_ = "old date";
    time_ = "old time";
    mode_ = "old mode";
    // Null pickers change the result too, not just the side effects: the time is range-checked
    // only when pickers are passed.
    return FormatDateTimeFields(store::ThePbxStatusBlock(), date_, time_, mode_, pickers);
  }

  std::string date_, time_, mode_;
};

TEST(PbxStatusBlock, KeepsAtMost101BytesAndWalks100) {
  store::PbxStatusBlock block;
  EXPECT_TRUE(block.IsEmpty());
  EXPECT_FALSE(block.Field(0));

  const std::string payload = StatusPayload({"18", "21d", "", "0"});
  block.Set(payload.data(), payload.size());
  EXPECT_FALSE(block.IsEmpty());
  EXPECT_EQ(block.Field(0), "18");
  EXPECT_EQ(block.Field(1), "21d");
  EXPECT_EQ(block.Field(2), "");  // present but empty
  EXPECT_EQ(block.Field(3), "0");
  EXPECT_FALSE(block.Field(4));   // the reply ends here

  // A last field without its NUL ends at the reply's end.
  block.Set("18\0" "7", 4);
  // The payload is two literals because "\07" within one would be read as a single octal escape.
  // Its length 4 counts 1, 8, NUL and 7, but not the closing NUL.
  EXPECT_EQ(block.Field(1), "7");

  // A longer reply is cut at 101 bytes; readers stop after 100.
  std::string big(99, 'a');
  // The letters fill bytes 0 to 98 and this NUL is byte 99, so the next field begins at byte 100,
  // the last one stored.
  big += '\0';
  big += "bbbbbbbbbb";
  block.Set(big.data(), big.size());
  EXPECT_EQ(block.Length(), store::PbxStatusBlock::kSize);
  EXPECT_EQ(block.Field(0)->size(), 99u);
  EXPECT_FALSE(block.Field(1));  // starts at byte 100, beyond the walk

  std::string noNul(200, '7');
  block.Set(noNul.data(), noNul.size());
  // With no NUL in reach, the field ends at the scan limit of 100 characters, although 101 bytes
  // are stored.
  EXPECT_EQ(block.Field(0)->size(), store::PbxStatusBlock::kScanLimit);

  // A null pointer empties the block even though the length says 10.
  block.Set(nullptr, 10);
  EXPECT_TRUE(block.IsEmpty());
  block.Set(payload.data(), payload.size());
  block.Clear();
  EXPECT_TRUE(block.IsEmpty());
  EXPECT_FALSE(block.Field(0));
}

// Weekdays count from Monday as 0, one less than QDate's 1 to 7. The loop takes each month to day
// 31, so days past the month's end must roll over: 2024-2-30 becomes 1 March.
TEST(PbxCalendar, WeekdaysAndRunOnDatesAgreeWithQDate) {
  EXPECT_EQ(WeekdayIndex(1970, 1, 1), 3);   // Thursday
  EXPECT_EQ(WeekdayIndex(2024, 2, 29), 3);  // Thursday
  EXPECT_EQ(WeekdayIndex(2023, 12, 31), 6); // Sunday
  // The list holds both kinds of century year, 2000 and 2400 with a leap day and 2100 without, and
  // ends at the largest 16-bit year.
  for (int year : {1970, 1999, 2000, 2024, 2100, 2400, 9999, 40000, 65535}) {
    for (unsigned month = 1; month <= 12; ++month) {
      for (unsigned day = 1; day <= 31; ++day) {
        SCOPED_TRACE(testing::Message() << year << "-" << month << "-" << day);
        // Adding days to the first of the month keeps the QDate valid; QDate(2024, 2, 30) would be
        // invalid and give nothing to compare.
        const QDate expected = QDate(year, static_cast<int>(month), 1).addDays(day - 1);
        const CalendarDate got = NormalizeDate(static_cast<unsigned>(year), month, day);
        ASSERT_EQ(got.year, expected.year());
        ASSERT_EQ(static_cast<int>(got.month), expected.month());
        ASSERT_EQ(static_cast<int>(got.day), expected.day());
        // The raw day is passed here, not the normalized one, so WeekdayIndex has to handle the
        // rollover itself.
        ASSERT_EQ(WeekdayIndex(static_cast<unsigned>(year), month, day), expected.dayOfWeek() - 1);
      }
    }
  }
}

// The year field is added to 2000 in 16 bits: 0x18 gives 2024, and 0xffff gives 67535 - 65536 =
// 1999. Date and time are packed words: 0x21d is month 2, day 0x1d = 29, and 0xa1e is 10:30. The
// fifth field is the mode; missing or empty it counts as 1, and a number without a name shows as
// ?[9].
TEST_F(PbxTimeFormatTest, DecodesTheStatusFields) {
  struct Case {
    std::string payload;
    const char* date;
    const char* time;
    const char* mode;
    int dayIndex;
  };
  // The date text keeps the day as sent while the day index follows the real calendar: 30/02/2024
  // gets 4, the Friday of 1 March.
  const Case cases[] = {
      {StatusPayload({"18", "21d", "a1e", "0"}), "29/02/2024", "10:30", "Day mode", 3},
      {StatusPayload({"18", "21d", "a1e", "0", "2"}), "29/02/2024", "10:30", "Night", 3},
      {StatusPayload({"18", "21d", "a1e", "0", ""}), "29/02/2024", "10:30", "Day mode", 3},
      {StatusPayload({"18", "21d", "a1e", "0", "9"}), "29/02/2024", "10:30", "?[9]", 3},
      {StatusPayload({"18", "1d", "0", "0"}), "29/01/2024", "00:00", "Day mode", 0},  // month 0 is January
      {StatusPayload({"18"}), "01/01/2024", "00:01", "Day mode", 0},  // missing fields are 1
      {StatusPayload({"18", "", "zz", "0"}), "01/01/2024", "00:01", "Day mode", 0},  // unreadable too
      {StatusPayload({"17", "c1f", "173b", "1e"}), "31/12/2023", "23:59", "Day mode", 6},
      {StatusPayload({"18", "21e", "800", "0"}), "30/02/2024", "08:00", "Day mode", 4},  // runs on to 1 March
      {StatusPayload({"ffff", "101", "0", "0"}), "01/01/1999", "00:00", "Day mode", 4},  // 16-bit year
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    SetStatus(c.payload);
    // No case expects -1, so an index left over from the previous case cannot pass for this one.
    theApp().PbxDayIndex = -1;
    EXPECT_TRUE(Format());
    EXPECT_EQ(date_, c.date);
    EXPECT_EQ(time_, c.time);
    EXPECT_EQ(mode_, c.mode);
    EXPECT_EQ(theApp().PbxDayIndex, c.dayIndex);
  }
}

TEST_F(PbxTimeFormatTest, AHolidayOfTheConfigurationIsDaySeven) {
  SetStatus(StatusPayload({"18", "21d", "a1e", "0"}));
  Load(0x2801, "c19", 0x0700);  // 25 December
  EXPECT_TRUE(Format());
  // 25 December is not the reply's day, so the plain weekday stays: Thursday, 3.
  EXPECT_EQ(theApp().PbxDayIndex, 3);

  // The holiday word has a month and a day but no year; 0x21d equals the reply's own date field,
  // so 7 replaces the weekday.
  Load(0x2801, "21d", 0x0701);  // 29 February
  EXPECT_TRUE(Format());
  EXPECT_EQ(theApp().PbxDayIndex, 7);
  EXPECT_EQ(date_, "29/02/2024");
}

// There is no SetStatus call, so the test needs the block to be empty after SetUp. An empty block
// still counts as success.
TEST_F(PbxTimeFormatTest, AnEmptyBlockEmptiesTheTextsOnly) {
  theApp().PbxDayIndex = 5;
  RecordingPickers pickers;
  EXPECT_TRUE(Format(&pickers));
  EXPECT_EQ(date_, "");
  EXPECT_EQ(time_, "");
  EXPECT_EQ(mode_, "");
  EXPECT_EQ(theApp().PbxDayIndex, 5);
  EXPECT_FALSE(pickers.date);
  EXPECT_FALSE(pickers.time);
}

// Unlike 30 February, which rolls over, these dates are refused. 0x220 carries day 0x20 = 32, and
// year 0xffe1 wraps to 67505 - 65536 = 1969.
TEST_F(PbxTimeFormatTest, AnImpossibleDateKeepsTheOldTexts) {
  const std::string payloads[] = {
      StatusPayload({"18", "200", "a1e", "0", "2"}),   // day 0
      StatusPayload({"18", "220", "a1e", "0", "2"}),   // day 32
      StatusPayload({"18", "d01", "a1e", "0", "2"}),   // month 13
      StatusPayload({"ffe1", "101", "a1e", "0", "2"}), // year 1969
  };
  for (const std::string& payload : payloads) {
    SCOPED_TRACE(testing::PrintToString(payload));
    SetStatus(payload);
    theApp().PbxDayIndex = 5;
    RecordingPickers pickers;
    EXPECT_FALSE(Format(&pickers));
    EXPECT_EQ(mode_, "Night");  // written before the date is checked
    EXPECT_EQ(date_, "old date");
    EXPECT_EQ(time_, "old time");
    EXPECT_EQ(theApp().PbxDayIndex, 5);
    EXPECT_FALSE(pickers.date);
    EXPECT_FALSE(pickers.time);
  }
  // The earliest accepted year.
  SetStatus(StatusPayload({"ffe2", "101", "0", "0"}));
  EXPECT_TRUE(Format());
  EXPECT_EQ(date_, "01/01/1970");
}

// The pickers get the rolled-over date, 1 March, and also the seconds, 0x2d = 45, which the time
// text does not show.
TEST_F(PbxTimeFormatTest, PickersGetTheDateAndTheTimeOfDay) {
  SetStatus(StatusPayload({"18", "21e", "a1e", "2d"}));  // 30 February 10:30:45
  RecordingPickers pickers;
  EXPECT_TRUE(Format(&pickers));
  ASSERT_TRUE(pickers.date);
  EXPECT_EQ(pickers.date->year, 2024);
  EXPECT_EQ(pickers.date->month, 3u);
  EXPECT_EQ(pickers.date->day, 1u);
  ASSERT_TRUE(pickers.time);
  EXPECT_EQ(*pickers.time, (std::array<unsigned, 3>{10, 30, 45}));
}

// 0x181e is 24:30 and 0xa3c is 10:60. A picker cannot take such a time, but the text can still
// show it.
TEST_F(PbxTimeFormatTest, AnImpossibleTimeFailsOnlyWithPickers) {
  const std::string payloads[] = {
      StatusPayload({"18", "21d", "181e", "0"}),  // hour 24
      StatusPayload({"18", "21d", "a3c", "0"}),   // minute 60
      StatusPayload({"18", "21d", "a1e", "3c"}),  // second 60
  };
  for (const std::string& payload : payloads) {
    SCOPED_TRACE(testing::PrintToString(payload));
    SetStatus(payload);
    theApp().PbxDayIndex = -1;
    RecordingPickers pickers;
    EXPECT_FALSE(Format(&pickers));
    EXPECT_TRUE(pickers.date);   // set before the time is checked
    EXPECT_FALSE(pickers.time);
    EXPECT_EQ(theApp().PbxDayIndex, 3);
    EXPECT_EQ(date_, "old date");
    EXPECT_EQ(time_, "old time");

    // Format puts the "old" markers back first, so the date checked next was written by this
    // second call.
    EXPECT_TRUE(Format());  // the texts alone show what the PBX sent
    EXPECT_EQ(date_, "29/02/2024");
  }
  SetStatus(StatusPayload({"18", "21d", "181e", "0"}));
  EXPECT_TRUE(Format());
  EXPECT_EQ(time_, "24:30");
}

TEST_F(PbxTimeFormatTest, AShorterReplyLeavesNothingOfTheLastOne) {
  SetStatus(StatusPayload({"18", "21d", "a1e", "0", "2"}));
  EXPECT_TRUE(Format());
  EXPECT_EQ(mode_, "Night");
  // The next reply has no mode: the mode is 1, not the old reply's 2.
  SetStatus(StatusPayload({"18", "21d", "a1f", "0"}));
  EXPECT_TRUE(Format());
  EXPECT_EQ(mode_, "Day mode");
  EXPECT_EQ(time_, "10:31");
}

}  // namespace
