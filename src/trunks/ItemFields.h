#pragma once
// Small helpers of the route and barring-table records: the fields of a
// stored multi-field value and the lowest free record number.
#include <cstdint>
#include <string_view>
#include <vector>

namespace trunks {

// The NUL-separated fields of a stored value, read within its length: the
// final NUL ends the last field and adds none; a value without it ends its
// last field at the length. "a\0\0" gives "a" and "".
std::vector<std::string_view> ValueFields(const std::uint8_t* value, std::size_t length);

// The lowest number from 0 to `limit` that `used` does not hold; `limit`
// when every one of them is used.
int LowestFreeNumber(const std::vector<std::uint16_t>& used, int limit);

}  // namespace trunks
