/*
 * Sorts parallel arrays in step by first sorting a list of positions and then moving the arrays by
 * it, so that values at one position stay together.
 */
#include "ui_helpers/Collections.h"

#include <algorithm>
#include <numeric>

#include "ui_helpers/ValueFormat.h"

void SortKeysByNumbers(std::vector<std::int32_t>& numbers, std::vector<std::uint16_t>& keys) {
  const std::size_t n = std::min(numbers.size(), keys.size());
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return numbers[a] < numbers[b]; });
  // Starting from full copies keeps the keys beyond the pairs in place. Numbers 30, 10, 20 give
  // the order 1, 2, 0, and each key moves with its number.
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

void SortStringListEntry(std::vector<std::vector<std::string>>& columns, std::size_t sortColumn,
                         std::vector<std::uint32_t>& keys) {
  if (sortColumn >= columns.size()) return;
  const std::vector<std::string>& byText = columns[sortColumn];
  std::vector<std::size_t> order(byText.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return CompareTextNoCase(byText[a], byText[b]) < 0; });
  auto reorder = [&order](auto& values) {
    // A shorter column would be read past its end, so it is left as it is; in a longer one the
    // values past the sort column's length keep their places.
    if (values.size() < order.size()) return;
    auto sorted = values;
    for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = values[order[i]];
    values = std::move(sorted);
  };
  // byText refers to one of these columns, so the order must be complete before any of them moves.
  for (auto& column : columns) reorder(column);
  reorder(keys);
}
