/*
 * Checks two in-memory models without any dialog: the holiday table, searched by id or by date,
 * and the working mode names kept per company. Both tests fill the configuration's own tables
 * through the append functions and then run small case tables against the lookups, including keys
 * that match nothing.
 */
#include <gtest/gtest.h>

#include "groups/Holidays.h"
#include "groups/WorkingModes.h"
#include "support/AppFixture.h"

namespace {

class GroupsModelTest : public testsupport::AppFixture {};

TEST_F(GroupsModelTest, TableFindsHolidaysByIdAndByDate) {
  HolidayTable& table = ConfigHolidayTable();
  EXPECT_TRUE(table.empty());
  // The arguments are id, month, day, while HolidayExists takes the day first.
  AppendHoliday(table, InitHolidayEntry(0x0700, 1, 1));
  AppendHoliday(table, InitHolidayEntry(0x0701, 12, 25));
  AppendHoliday(table, InitHolidayEntry(0x0709, 8, 15));

  ASSERT_NE(FindHoliday(table, 0x0701), nullptr);
  EXPECT_EQ(FindHoliday(table, 0x0701)->month, 12);
  EXPECT_EQ(FindHoliday(table, 0x0701)->day, 25);
  EXPECT_EQ(FindHoliday(table, 0x0702), nullptr);

  // A loaded item updates the holiday it names in place.
  FindHoliday(table, 0x0709)->day = 16;
  // FindHoliday returns a pointer into the table, so the change shows in the third entry appended.
  EXPECT_EQ(table[2].day, 16);

  struct Case {
    unsigned day, month;
    bool exists;
  };
  // 12/25 fails where 25/12 succeeds, which catches swapped arguments; 15/8 is gone since the edit
  // above.
  const Case cases[] = {{25, 12, true}, {12, 25, false}, {1, 1, true},
                        {16, 8, true},  {15, 8, false},  {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.day << "/" << c.month);
    EXPECT_EQ(HolidayExists(table, c.day, c.month), c.exists);
  }

  FreeHolidayList(table);
  EXPECT_TRUE(table.empty());
  EXPECT_FALSE(HolidayExists(table, 25, 12));
}

TEST_F(GroupsModelTest, WorkingModeNamesOfACompany) {
  auto& companies = ConfigWorkingModes();
  companies.resize(2);
  AppendWorkingMode(companies[0], InitWorkingMode(0, "Holidays mode"));
  AppendWorkingMode(companies[0], InitWorkingMode(1, "Day mode"));
  AppendWorkingMode(companies[0], InitWorkingMode(2, "A name longer than sixteen"));
  AppendWorkingMode(companies[1], InitWorkingMode(3, "Night"));

  struct Case {
    int company, mode;
    const char* name;
  };
  // A failed lookup yields the requested mode number in the form "?[n]", also for a company index
  // below or beyond the two entries.
  const Case cases[] = {
      {0, 1, "Day mode"},
      {0, 2, "A name longer th"},  // names keep 16 characters
      {0, 3, "?[3]"},              // the mode belongs to another company
      {1, 3, "Night"},
      {2, 0, "?[0]"},              // no such company
      {-1, 5, "?[5]"},
      {0, 15, "?[15]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.company << "/" << c.mode);
    EXPECT_EQ(FormatNameByIndex(c.company, c.mode), c.name);
  }
}

}  // namespace
