#pragma once
// The wake-up alarm times of an extension (items 0x10E temporary, 0x10F
// daily): hour << 8 | minute as a number; 0x7FFF in the record, and no item,
// when the alarm is off.
#include <cstdint>
#include <optional>

inline constexpr std::uint16_t kNoAlarm = 0x7FFF;

// The stored value of a time of day; none for an hour outside 0..23 or a
// minute outside 0..59, which the PBX could not ring at.
std::optional<std::uint16_t> AlarmTimeValue(int hour, int minute);
// The hour and minute of a stored value; false when the value is no time of
// day (the "no alarm" value included).
bool AlarmTimeParts(std::uint16_t value, int& hour, int& minute);
