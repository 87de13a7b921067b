/*
 * Works out consecutive extension numbers as text: PlanRenumbering checks the start, asks
 * NumberAfter for each place in the run, and gives up the whole run if one number gets too long.
 */
#include "extensions/ExtensionRenumber.h"

#include <algorithm>

#include "extensions/Extension.h"

std::string NumberAfter(std::string_view first, std::size_t offset) {
  unsigned long long value = 0;
  // The bound on value ends the loop before a long digit text could overflow the multiplication.
  for (std::size_t i = 0; i < first.size() && first[i] >= '0' && first[i] <= '9' && value < 1000000000000ULL; ++i)
    value = value * 10 + static_cast<unsigned>(first[i] - '0');
  std::string text = std::to_string(value + offset);
  if (text.size() < first.size()) text.insert(0, first.size() - text.size(), '0');
  return text;
}

std::vector<std::string> PlanRenumbering(std::string_view startText, std::size_t count) {
  std::vector<std::string> numbers;
  if (startText.empty() || startText.size() > CExtension::kNumberMax ||
      !std::all_of(startText.begin(), startText.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return numbers;
  for (std::size_t n = 0; n < count; ++n) {
    std::string text = NumberAfter(startText, n);
    if (text.size() > CExtension::kNumberMax) return {};
    numbers.push_back(std::move(text));
  }
  return numbers;
}
