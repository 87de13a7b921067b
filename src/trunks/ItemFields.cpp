#include "trunks/ItemFields.h"

#include <algorithm>

namespace trunks {

std::vector<std::string_view> ValueFields(const std::uint8_t* value, std::size_t length) {
  std::vector<std::string_view> fields;
  const char* text = reinterpret_cast<const char*>(value);
  std::size_t start = 0;
  while (start < length) {
    std::size_t end = start;
    while (end < length && text[end] != '\0') ++end;
    fields.emplace_back(text + start, end - start);
    start = end + 1;
  }
  return fields;
}

int LowestFreeNumber(const std::vector<std::uint16_t>& used, int limit) {
  for (int n = 0; n < limit; ++n)
    if (std::find(used.begin(), used.end(), n) == used.end()) return n;
  return limit;
}

}  // namespace trunks
