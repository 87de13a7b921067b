/*
 * Plain functions over a vector of holidays, which callers pass in or get by reference from the
 * configuration image. They change only the vector and write no item.
 */
#include "groups/Holidays.h"

#include "store/ConfigImage.h"

#include <algorithm>

HolidayTable& ConfigHolidayTable() { return TheConfigImage().holidays; }

CHoliday InitHolidayEntry(std::uint16_t id, std::uint8_t month, std::uint8_t day) {
  return CHoliday{month, day, id};
}

void AppendHoliday(HolidayTable& table, const CHoliday& holiday) { table.push_back(holiday); }

// The pointer refers into the vector, so it must not be kept across AppendHoliday or
// FreeHolidayList.
CHoliday* FindHoliday(HolidayTable& table, std::uint16_t id) {
  auto it = std::find_if(table.begin(), table.end(), [id](const CHoliday& h) { return h.id == id; });
  return it == table.end() ? nullptr : &*it;
}

bool HolidayExists(const HolidayTable& table, unsigned day, unsigned month) {
  // Compared as the packed date month << 8 | day, as the item stores it.
  const unsigned date = (month << 8) | day;
  return std::any_of(table.begin(), table.end(), [date](const CHoliday& h) {
    return ((unsigned{h.month} << 8) | h.day) == date;
  });
}

void FreeHolidayList(HolidayTable& table) { table.clear(); }
