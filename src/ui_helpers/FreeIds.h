#pragma once
// Free record ids, the special key codes a programmable key can hold besides
// destinations, and small texts about keys.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The offset from `base` of the first free id: 0 when `base` is free, else
// one above the run of consecutive ids used from `base` (the last id of the
// run when the next would reach `limit`). `used` is sorted descending.
unsigned FindFirstFreeId(std::vector<std::uint32_t>& used, std::uint32_t base, unsigned limit);

// One row of the special key codes: the code and the string id of its name
// (217, a blank, for the working-mode codes whose names are the modes').
struct SpecialKey {
  int code;
  unsigned stringId;
};
// The 28 rows, in order.
const std::vector<SpecialKey>& SpecialKeyTable();
// "Key F5" or "Keys F1,F3": the key numbers plus the offset (taken as 8 bits).
std::string FormatKeyNumbers(const std::vector<std::uint32_t>& keyNumbers, unsigned offset);

// The low byte is 0 or 31 (a value never set).
bool IsUnsetByte(std::uint32_t value);
bool IsZeroOrOne(std::uint32_t value);
