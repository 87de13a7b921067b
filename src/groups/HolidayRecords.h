#pragma once
// The holidays table of the configuration: the dates on which the PBX works
// in holiday mode, shared by all companies. One item 0x2801 per holiday (id
// 0x0700 + n, n = 0..255, value month << 8 | day).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"

inline constexpr std::uint16_t TOKEN_HOLIDAY = 0x2801;
inline constexpr std::uint16_t kHolidayIdBase = 0x0700;
inline constexpr int kMaxHolidays = 256;
// The answer of Add(day, month) when nothing was added.
inline constexpr std::uint16_t kNoHoliday = 0xFFFF;

struct CHoliday {
  std::uint8_t month = 0;  // 1..12
  std::uint8_t day = 0;    // 1..31
  std::uint16_t id = 0;    // item id, 0x0700 + n
};

CHoliday InitHolidayEntry(std::uint16_t id, std::uint8_t month, std::uint8_t day);

class CHolidayRecords : public CConfigTable {
 public:
  // Item 0x2801 (other tokens of class 0x28 are ignored).
  std::vector<TokenRange> TokenRanges() const override { return {{0x2800, 0x28FF}}; }
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // 0x2801 gone: no date (0/0); the record stays until its erase forgets it.
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  void DescribeRecords(std::string& out) const override;
  void Clear() override { records_.Clear(); }
  // The ten default holidays of a new configuration.
  [[nodiscard]] bool ResetToNew() override { return CreateDefaultHolidays(); }

  // The holidays in the order of creation or arrival, or of the last sort.
  // Each read-only; a loop whose body writes goes over ByKey().
  RecordsView<CHoliday> Records() const { return records_.View(); }
  auto ByKey() const { return records_.ByKey(); }
  std::size_t Count() const { return records_.Count(); }

  // The holiday with that item id, read-only, or nullptr.
  const CHoliday* FindByKey(std::uint16_t id) const { return records_.FindByKey(id); }
  // Whether some holiday falls on that date.
  bool Exists(unsigned day, unsigned month) const;
  // A holiday on that date with the lowest free id, written as its item;
  // the record comes from the stored item. The id, or kNoHoliday: when all
  // 256 ids are taken (the user is told and nothing changes) or when the
  // write failed (no holiday added).
  [[nodiscard]] std::uint16_t Add(unsigned day, unsigned month);
  // Empties the table and writes the ten default holidays (1/1, 6/1, 25/4,
  // 1/5, 2/6, 15/8, 1/11, 8/12, 25/12, 26/12), each listed from its stored
  // item. False at the first failed write.
  [[nodiscard]] bool CreateDefaultHolidays();
  // Deletes the item of the holiday with that id, then its record; false
  // (record kept) when the delete failed; true when there is no such holiday.
  [[nodiscard]] bool DeleteRecord(std::uint16_t id);
  // Sorts the table by month, then day (the list's order only: no date
  // changes).
  void SortByDate();

 private:
  // At most 256 holidays: found by a scan.
  CKeyedRecords<CHoliday, &CHoliday::id> records_;
};
