/*
 * Finds free ids in a list of used ones, lists the special key codes and builds small texts about
 * keys.
 */
#include "ui_helpers/FreeIds.h"

#include <algorithm>
#include <functional>

#include "platform/Texts.h"
#include "ui_helpers/LangTexts.h"

unsigned FindFirstFreeId(std::vector<std::uint32_t>& used, std::uint32_t base, unsigned limit) {
  std::sort(used.begin(), used.end(), std::greater<>());
  // After the descending sort the smallest id is at the back. If it is not `base`, offset 0 is the
  // answer, so the list should hold no id below `base`.
  if (used.empty() || used.back() != base) return 0;
  std::uint32_t last = base;
  for (auto it = used.rbegin(); it != used.rend(); ++it) {
    // Duplicates are stepped over and the first gap ends the run: 5, 5, 6, 8 with base 5 ends at
    // 6, so the offset is 2 if `limit` is at least 2.
    if (*it == last) continue;
    if (*it != last + 1) break;
    last = *it;
  }
  const std::uint32_t run = last - base;
  return run < limit ? run + 1 : run;
}

const std::vector<SpecialKey>& SpecialKeyTable() {
  static const std::vector<SpecialKey> table = [] {
    std::vector<SpecialKey> rows{{10, 340}};  // Redial BCA
    for (int code : {53, 51, 52, 99, 100, 101, 102, 103, 104, 105}) rows.push_back({code, 217});
    for (int n = 0; n < 10; ++n) rows.push_back({80 + n, 744u + static_cast<unsigned>(n)});  // Parking 0..9
    rows.push_back({118, 1428});  // Active services
    for (int code = 128; code <= 133; ++code) rows.push_back({code, 217});
    return rows;
  }();
  return table;
}

std::string FormatKeyNumbers(const std::vector<std::uint32_t>& keyNumbers, unsigned offset) {
  std::string text = LoadLangString(keyNumbers.size() == 1 ? 729 : 736);  // Key, Keys
  text += ' ';
  for (std::size_t i = 0; i < keyNumbers.size(); ++i) {
    if (i) text += ',';
    // Keys 1 and 3 with offset 4 give "F5,F7"; the sum is made in 64 bits so it cannot wrap.
    text += 'F' + std::to_string(static_cast<long long>(keyNumbers[i]) + (offset & 0xFF));
  }
  return text;
}

bool IsUnsetByte(std::uint32_t value) { return (value & 0xFF) == 0 || (value & 0xFF) == 31; }
bool IsZeroOrOne(std::uint32_t value) { return value <= 1; }
