#include "extensions/ExtensionRenumber.h"

#include <algorithm>

#include "extensions/Extension.h"

std::vector<std::string> PlanRenumbering(std::string_view startText, std::size_t count) {
  std::vector<std::string> numbers;
  if (startText.empty() || startText.size() > CExtension::kNumberMax ||
      !std::all_of(startText.begin(), startText.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return numbers;
  unsigned long long value = 0;
  for (char c : startText) value = value * 10 + static_cast<unsigned>(c - '0');
  const std::size_t width = startText.size();
  for (std::size_t n = 0; n < count; ++n, ++value) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    if (text.size() > CExtension::kNumberMax) return {};
    numbers.push_back(std::move(text));
  }
  return numbers;
}
