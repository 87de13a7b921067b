/*
 * Keeps the holidays as records filled from items 0x2801, whose value packs a date as month << 8 |
 * day. Add and CreateDefaultHolidays write items and leave the record to ApplyItem, so a refused
 * write lists no holiday. DeleteRecord goes the other way round: item first, record after. A
 * holiday is known by its id, not its position, so SortByDate changes no item.
 */
#include "groups/HolidayRecords.h"

#include <algorithm>

#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "store/RecordText.h"
#include "ui_helpers/LangTexts.h"

namespace {
constexpr unsigned kHolidaysFullId = 62140;  // The holidays table is full ...
}  // namespace

CHoliday InitHolidayEntry(std::uint16_t id, std::uint8_t month, std::uint8_t day) {
  return CHoliday{month, day, id};
}

void CHolidayRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                              std::uint16_t length) {
  if (token != TOKEN_HOLIDAY) return;
  // The value 0x0C19 gives month 12 and day 25. An item for an id already listed changes that
  // record's date instead of adding a second one.
  const std::uint32_t v = ParseHexValue(value, length);
  const auto month = static_cast<std::uint8_t>(v >> 8);
  const auto day = static_cast<std::uint8_t>(v & 0xFF);
  CHoliday& holiday = records_.FindOrAdd(id);
  holiday.month = month;
  holiday.day = day;
}

void CHolidayRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (token != TOKEN_HOLIDAY) return;
  if (CHoliday* holiday = records_.FindToLoad(id)) holiday->month = holiday->day = 0;
}

void CHolidayRecords::DescribeRecords(std::string& out) const {
  // Goes by id, so the description does not depend on the last sort.
  for (std::uint16_t id : recordtext::SortedKeys(records_)) {
    const CHoliday& h = *FindByKey(id);
    recordtext::Line(out, "holiday", id).Num("month", h.month).Num("day", h.day);
  }
}

bool CHolidayRecords::Exists(unsigned day, unsigned month) const {
  // Compared as the packed date month << 8 | day, as the item stores it.
  const unsigned date = (month << 8) | day;
  return std::any_of(Records().begin(), Records().end(),
                     [date](const auto& h) { return ((unsigned{h->month} << 8) | h->day) == date; });
}

std::uint16_t CHolidayRecords::Add(unsigned day, unsigned month) {
  std::vector<bool> taken(kMaxHolidays, false);
  // Ids outside 0x0700..0x07FF are passed over, which keeps the index within the 256 flags.
  for (const auto& h : Records())
    if (h->id >= kHolidayIdBase && h->id < kHolidayIdBase + kMaxHolidays) taken[h->id - kHolidayIdBase] = true;
  // The lowest free id (ids of deleted holidays are used again).
  auto free = std::find(taken.begin(), taken.end(), false);
  if (free == taken.end()) {
    MessageBoxOkId(kHolidaysFullId);
    return kNoHoliday;
  }
  // With 0x0700 and 0x0702 in use, the first free flag is 1 and the new id 0x0701.
  const auto id = static_cast<std::uint16_t>(kHolidayIdBase + (free - taken.begin()));
  if (!SetNumberParam(TOKEN_HOLIDAY, id, (month << 8) | day)) return kNoHoliday;
  return id;
}

bool CHolidayRecords::CreateDefaultHolidays() {
  static constexpr struct {
    std::uint8_t day, month;
  } kDefaults[] = {{1, 1}, {6, 1}, {25, 4}, {1, 5}, {2, 6}, {15, 8}, {1, 11}, {8, 12}, {25, 12}, {26, 12}};
  // Only the records are emptied here; the writes below then fill ids 0x0700 to 0x0709 in table
  // order, and a failure leaves the earlier ones written.
  records_.Clear();
  std::uint16_t id = kHolidayIdBase;
  for (const auto& d : kDefaults) {
    if (!SetNumberParam(TOKEN_HOLIDAY, id, (unsigned{d.month} << 8) | d.day)) return false;
    ++id;
  }
  return true;
}

bool CHolidayRecords::DeleteRecord(std::uint16_t id) {
  if (!FindByKey(id)) return true;
  if (!DeleteParam(TOKEN_HOLIDAY, id)) return false;
  // The record goes only when its item is gone: a holiday the PBX gave back
  // at that id while the delete waited is the PBX's, and stays shown.
  if (!store::IsStored(TOKEN_HOLIDAY, id)) records_.RemoveRecord(id);
  return true;
}

void CHolidayRecords::SortByDate() {
  auto& records = records_.RecordsToSort();
  // Holidays on the same date keep their order, and records emptied to 0/0 by ForgetItem come
  // first.
  std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
    return a->month != b->month ? a->month < b->month : a->day < b->day;
  });
}
