#include "ui_helpers/Collections.h"

#include <algorithm>
#include <numeric>

#include "ui_helpers/ValueFormat.h"

void SortIntArray(std::vector<std::int32_t>& values, bool ascending) {
  if (ascending)
    std::stable_sort(values.begin(), values.end());
  else
    std::stable_sort(values.begin(), values.end(), std::greater<>());
}

void SortKeysByNumbers(std::vector<std::int32_t>& numbers, std::vector<std::uint16_t>& keys) {
  const std::size_t n = std::min(numbers.size(), keys.size());
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return numbers[a] < numbers[b]; });
  std::vector<std::int32_t> sortedNumbers(numbers);
  std::vector<std::uint16_t> sortedKeys(keys);
  for (std::size_t i = 0; i < n; ++i) {
    sortedNumbers[i] = numbers[order[i]];
    sortedKeys[i] = keys[order[i]];
  }
  // Numbers without a key are sorted too, after the pairs' places.
  if (numbers.size() > n) std::stable_sort(sortedNumbers.begin() + static_cast<std::ptrdiff_t>(n), sortedNumbers.end());
  numbers = std::move(sortedNumbers);
  keys = std::move(sortedKeys);
}

void AddUniqueKey(std::vector<std::uint16_t>& keys, std::uint16_t key) {
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

std::optional<std::size_t> FindStringInList(const std::vector<std::string>& strings, std::string_view text) {
  for (std::size_t i = 0; i < strings.size(); ++i)
    if (strings[i] == text) return i;
  return std::nullopt;
}

int FindWordIndex(const std::vector<std::uint16_t>& values, std::uint16_t value) {
  auto it = std::find(values.begin(), values.end(), value);
  return it == values.end() ? -1 : static_cast<int>(it - values.begin());
}

int FindIntIndex(const std::vector<std::int32_t>& values, std::int32_t value) {
  auto it = std::find(values.begin(), values.end(), value);
  return it == values.end() ? -1 : static_cast<int>(it - values.begin());
}

void SortStringListEntry(std::vector<std::vector<std::string>>& columns, std::size_t sortColumn,
                         std::vector<std::uint32_t>& keys) {
  if (sortColumn >= columns.size()) return;
  const std::vector<std::string>& byText = columns[sortColumn];
  std::vector<std::size_t> order(byText.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return CompareTextNoCase(byText[a], byText[b]) < 0; });
  auto reorder = [&order](auto& values) {
    if (values.size() < order.size()) return;
    auto sorted = values;
    for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = values[order[i]];
    values = std::move(sorted);
  };
  for (auto& column : columns) reorder(column);
  reorder(keys);
}

namespace {

std::string_view FromOffset(std::string_view text, std::size_t offset) {
  return offset < text.size() ? text.substr(offset) : std::string_view();
}

long long DecimalValue(std::string_view text) {
  long long value = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000000000LL; ++i)
    value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

// A trunk-line label "node-number" as one 16-bit value.
std::uint16_t TrunkLineValue(std::string_view text, unsigned pbxGeneration) {
  const std::size_t dash = text.find('-');
  const long long node = DecimalValue(text);
  const long long number = dash == std::string_view::npos ? 0 : DecimalValue(text.substr(dash + 1));
  const int shift = pbxGeneration >= 6 ? 9 : 7;
  return static_cast<std::uint16_t>(static_cast<unsigned long long>(number) |
                                    static_cast<unsigned long long>(node) << shift);
}

}  // namespace

int CompareRows(std::string_view a, std::string_view b, const RowOrder& order) {
  a = FromOffset(a, order.offset);
  b = FromOffset(b, order.offset);
  if (order.numeric) {
    const long long x = DecimalValue(a), y = DecimalValue(b);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (order.trunkLine) {
    const int x = TrunkLineValue(a, order.pbxGeneration), y = TrunkLineValue(b, order.pbxGeneration);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  return CompareTextNoCase(a, b);
}

std::size_t SortedInsertIndex(const std::vector<std::string>& rows, std::string_view text, const RowOrder& order) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (CompareRows(rows[i], text, order) > 0) return i;
  return rows.size();
}
