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
#include <string>
#include <vector>

#include "store/ConfigTable.h"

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

class CSysTimeoutRecords : public CConfigTable {
 public:
  CSysTimeoutRecords();

  // ---- The image's table ----
  std::vector<TokenRange> TokenRanges() const override { return {TokenClassRange(0x26)}; }
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override {
    SetSysTimeoutParam(token, id, value, length);
  }
  // Before a load every timer is back at its default, in memory only: a
  // timer whose item the configuration lacks keeps its default.
  void Clear() override { LoadDefaults(); }
  // A new configuration holds the 124 default items.
  bool ResetToNew() override;

  // ---- Records ----
  // One entry per default row, in table order, with its default; writes
  // nothing.
  void LoadDefaults();
  // The load-time setter: item 0x2601 sets the value (hexadecimal) of the
  // timer of that number. Other tokens and numbers without a default row are
  // ignored.
  void SetSysTimeoutParam(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::size_t length);
  // The names of the timers again from the string table, in the current
  // language (after a change of language).
  void RefreshNames();

  CSysTimeout* FindByKey(std::uint16_t number);
  const CSysTimeout* FindByKey(std::uint16_t number) const;
  const std::vector<CSysTimeout>& Records() const { return entries_; }
  // The entries for a sort of the list, which reorders the table.
  std::vector<CSysTimeout>& RecordsToSort() { return entries_; }

  // ---- Changes ----
  // A new value for one timer: the entry takes it and item 0x2601 is
  // written. False when the write failed (or the timer is unknown).
  [[nodiscard]] bool SetValue(std::uint16_t number, std::uint32_t value);
  // Each listed timer back to its default (0 for a number without a row),
  // in order: its item is written, then the entry takes the value. False at
  // the first failed write; the timers before it keep their defaults.
  [[nodiscard]] bool RestoreDefaults(const std::vector<std::uint16_t>& numbers);
  // Every default item written again, then the entries rebuilt from the
  // defaults. False (the entries unchanged) when a write failed.
  bool RestoreAllDefaults();

 private:
  std::vector<CSysTimeout> entries_;
};
