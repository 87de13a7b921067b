/*
 * Packs a time of day into 16 bits and back, checking its range both ways.
 */
#include "extensions/AlarmTimes.h"

#include "ui_helpers/ValueFormat.h"

std::optional<std::uint16_t> AlarmTimeValue(int hour, int minute) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
  return MakeKey(static_cast<std::uint32_t>(hour), static_cast<std::uint32_t>(minute));
}

// On false the outputs stay untouched: 0x071E gives 7 and 30, 0x7FFF fails with hour 127.
bool AlarmTimeParts(std::uint16_t value, int& hour, int& minute) {
  const int h = value >> 8, m = value & 0xFF;
  if (!AlarmTimeValue(h, m)) return false;
  hour = h;
  minute = m;
  return true;
}
