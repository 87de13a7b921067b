#pragma once
// A small helper of the route and barring-table records: the lowest free
// record number.
#include <cstdint>
#include <vector>

namespace trunks {

// The lowest number from 0 to `limit` that `used` does not hold; `limit`
// when every one of them is used.
int LowestFreeNumber(const std::vector<std::uint16_t>& used, int limit);

}  // namespace trunks
