/*
 * Converts key lists between their stored form and vectors. The two directions use different
 * separators: reading splits at NUL, writing joins with 0x7F.
 */
#include "trunks/TrunkKeyLists.h"

#include <algorithm>
#include <cstdio>

#include "store/DataMem.h"

std::vector<std::uint16_t> ParseKeyList(const std::uint8_t* value, std::size_t length) {
  std::vector<std::uint16_t> keys;
  if (!value) return keys;
  std::size_t start = 0;
  while (start < length) {
    std::size_t end = start;
    while (end < length && value[end] != 0) ++end;
    if (end == start) break;  // the first empty field ends the list
    const auto key = static_cast<std::uint16_t>(ParseHexValue(value + start, end - start));
    // The first occurrence keeps its place, so the stored order survives.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    // Steps over the NUL; after an unterminated last field, start passes length and the loop ends.
    start = end + 1;
  }
  return keys;
}

std::string KeyListText(const std::vector<std::uint16_t>& keys) {
  std::string text;
  for (std::uint16_t key : keys) {
    if (!text.empty()) text += '\x7f';
    char hex[8];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(key));
    text += hex;
  }
  return text;
}
