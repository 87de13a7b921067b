#pragma once
// The holidays table of the configuration: the dates on which the PBX works
// in holiday mode, shared by all companies. One item 0x2801 per holiday (id
// 0x0700 + n, value month << 8 | day).
#include <cstdint>
#include <vector>

struct CHoliday {
  std::uint8_t month = 0;  // 1..12
  std::uint8_t day = 0;    // 1..31
  std::uint16_t id = 0;    // item id, 0x0700 + n
};

// Holidays in the order of creation or arrival.
using HolidayTable = std::vector<CHoliday>;

// The table of the configuration image.
HolidayTable& ConfigHolidayTable();

CHoliday InitHolidayEntry(std::uint16_t id, std::uint8_t month, std::uint8_t day);
void AppendHoliday(HolidayTable& table, const CHoliday& holiday);
// The holiday with that item id, or nullptr.
CHoliday* FindHoliday(HolidayTable& table, std::uint16_t id);
// Whether some holiday falls on that date.
bool HolidayExists(const HolidayTable& table, unsigned day, unsigned month);
// Empties the table (the configuration image is cleared).
void FreeHolidayList(HolidayTable& table);
