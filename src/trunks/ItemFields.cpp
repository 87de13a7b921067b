/*
 * Tries 0, 1, 2 and so on against the used numbers, in whatever order these come.
 */
#include "trunks/ItemFields.h"

#include <algorithm>

namespace trunks {

int LowestFreeNumber(const std::vector<std::uint16_t>& used, int limit) {
  for (int n = 0; n < limit; ++n)
    if (std::find(used.begin(), used.end(), n) == used.end()) return n;
  return limit;
}

}  // namespace trunks
