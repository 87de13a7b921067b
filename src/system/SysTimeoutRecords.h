#pragma once
// The system timers of the PBX: 124 fixed timers (call handling, ISDN layer,
// dial pulses, SMS link, voice mail ...), each one configuration item 0x2601
// whose id is the timer number and whose value is the length in
// milliseconds. The table of their defaults, the in-memory entries of the
// configuration image and the writes that put the defaults back. The
// module of the tree (ui/SysTimeoutTable.h) shows them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "system/DefaultItemRecords.h"

constexpr std::uint16_t TOKEN_SYS_TIMEOUT = 0x2601;

// One row of the default-timer table.
struct DefaultTimer {
  std::uint16_t number = 0;
  std::uint32_t milliseconds = 0;
  unsigned nameId = 0;  // string id of the timer's name
  int group = 0;        // 5 and above: shown only above the Installer profile
};

constexpr std::size_t kDefaultTimerCount = 124;
// Timers of this group and above are shown only above the Installer profile.
constexpr int kFirstHiddenTimerGroup = 5;

// The row of a timer number, or null when the number has none.
const DefaultTimer* FindDefaultTimer(std::uint16_t number);
// The default length of a timer; 0 when its number has no row.
std::uint32_t DefaultTimerValue(std::uint16_t number);

// One timer of the configuration.
struct CSysTimeout {
  static constexpr std::size_t kNameMax = 100;
  std::uint16_t number = 0;
  std::string name;          // UTF-8, in the language of the moment it was made
  std::uint32_t value = 0;   // milliseconds
  int group = 0;
  bool IsRestricted() const { return group >= kFirstHiddenTimerGroup; }
};

// Writes item 0x2601 of every default timer, in table order, with its
// default (sent at once while connected; off line the configuration is
// marked modified first). False at the first failed write.
[[nodiscard]] bool SendDefaultSystemTimers();

// The system timers as a table of default items: item 0x2601 per timer, its
// value the length in milliseconds (hexadecimal).
struct SysTimerItems {
  using Entry = CSysTimeout;
  using Row = DefaultTimer;
  static constexpr std::uint16_t kToken = TOKEN_SYS_TIMEOUT;
  static constexpr auto kKey = &CSysTimeout::number;
  static constexpr auto kValue = &CSysTimeout::value;
  static std::span<const DefaultTimer> Rows();
  static const DefaultTimer* Find(std::uint16_t number) { return FindDefaultTimer(number); }
  static CSysTimeout EntryOf(const DefaultTimer& row);
  static std::uint32_t DefaultOf(const DefaultTimer& row) { return row.milliseconds; }
  static std::uint32_t Parse(const std::uint8_t* value, std::size_t length);
  [[nodiscard]] static bool Write(std::uint16_t number, std::uint32_t value);
  [[nodiscard]] static bool SendDefaults() { return SendDefaultSystemTimers(); }
};

class CSysTimeoutRecords : public CDefaultItemRecords<SysTimerItems> {
 public:
  // A new value for one timer: item 0x2601 is written and its loader gives
  // the entry what was stored. False when the write failed (or the timer is
  // unknown).
  [[nodiscard]] bool SetValue(std::uint16_t number, std::uint32_t value) { return WriteValue(number, value); }
};
