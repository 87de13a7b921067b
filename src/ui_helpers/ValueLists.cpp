/*
 * Joins texts and numbers into separated lists, splits such lists again, and edits or compares
 * labels. JoinWithDel and JoinList share one joining loop, and the number lists share one digit
 * converter. SplitTextFits must count parts exactly as SplitText makes them, so a change to one
 * needs the same change in the other.
 */
#include "ui_helpers/ValueLists.h"

#include <algorithm>
#include <cstring>

#include "ui_helpers/ValueFormat.h"

namespace {

std::string Join(const std::vector<std::string>& strings, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < strings.size(); ++i) {
    if (i > 0) text += separator;
    text += strings[i];
  }
  return text;
}

std::string ToRadix(std::uint32_t value, unsigned radix) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string digits;
  // The body runs once even for 0, which gives "0". Digits come out lowest first, so each goes to
  // the front. The caller keeps the radix within 2 to 36, the extent of the digit table.
  do {
    digits.insert(digits.begin(), kDigits[value % radix]);
    value /= radix;
  } while (value != 0);
  return digits;
}

}  // namespace

std::string JoinWithDel(const std::vector<std::string>& strings) {
  // The length is given because FIELD_SEP is a single character with no NUL behind it.
  return Join(strings, std::string_view(&FIELD_SEP, 1));
}

std::string JoinWordArray(const std::vector<std::uint16_t>& values) {
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (std::uint16_t v : values) texts.push_back(ToRadix(v, 16));
  return JoinWithDel(texts);
}

std::string JoinList(const std::vector<std::string>& strings, bool spaced) {
  return Join(strings, spaced ? ", " : ",");
}

std::vector<std::string> SplitText(std::string_view text, char separator) {
  std::vector<std::string> parts;
  // The loop below would give no part at all for the empty text.
  if (text.empty()) {
    parts.emplace_back();
    return parts;
  }
  std::size_t start = 0;
  // Stopping at the end of the text is what keeps a final separator from adding a part: "a,b,"
  // gives "a" and "b", while "a,,b" gives three parts.
  while (start < text.size() && parts.size() < kMaxSplitParts) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();  // the separator the text lacks
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool SplitTextFits(std::string_view text, char separator) {
  std::size_t parts = static_cast<std::size_t>(std::count(text.begin(), text.end(), separator));
  // The empty test comes first because back() needs a character; the empty text counts as one
  // part.
  if (text.empty() || text.back() != separator) ++parts;  // a final separator adds no part
  return parts <= kMaxSplitParts;
}

bool HasEmptyPart(std::string_view text, char separator) {
  if (text.empty()) return false;
  const char twice[] = {separator, separator};
  return text.front() == separator || text.back() == separator ||
         text.find(std::string_view(twice, 2)) != std::string_view::npos;
}

void AddNumberToList(std::vector<std::string>& list, int value, int radix) {
  if (radix < 2 || radix > 36) return;
  if (radix == 10 && value < 0) {
    // Negating in unsigned arithmetic also works for INT_MIN, whose positive value, 2147483648,
    // does not fit in an int.
    list.push_back("-" + ToRadix(0u - static_cast<std::uint32_t>(value), 10));
  } else {
    list.push_back(ToRadix(static_cast<std::uint32_t>(value), static_cast<unsigned>(radix)));
  }
}

void AppendDashText(std::string& label, std::string_view text) {
  if (text.empty()) return;
  label += '-';
  label += text;
}

void AppendDashText(char* buffer, std::size_t capacity, std::string_view text) {
  if (buffer == nullptr || capacity == 0) return;
  std::string label(buffer, strnlen(buffer, capacity));
  AppendDashText(label, text);
  CopyToBuffer(label, buffer, capacity);
}

std::string ReplaceAllText(std::string_view text, std::string_view find,
                           std::string_view replacement) {
  // An empty `find` would match at the same place forever.
  if (find.empty()) return std::string(text);
  std::string result;
  std::size_t start = 0;
  for (std::size_t at = text.find(find); at != std::string_view::npos;
       at = text.find(find, start)) {
    result.append(text.substr(start, at - start));
    result.append(replacement);
    // Continuing behind the match ends the loop even when the replacement contains `find`; "aaa"
    // with "aa" replaced by "b" gives "ba".
    start = at + find.size();
  }
  result.append(text.substr(start));
  return result;
}

void ReplaceAllText(std::string_view text, char* buffer, std::size_t capacity,
                    std::string_view find, std::string_view replacement) {
  CopyToBuffer(ReplaceAllText(text, find, replacement), buffer, capacity);
}

bool IsSamePhoneModel(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return false;
  const std::string_view first(a);
  const std::string_view second(b);
  if (first == second) return true;
  constexpr std::string_view kBeta = " Beta";
  // Only the suffix of `b` matters, so the order of the arguments counts: "X" against "X Beta" is
  // true, "X Beta" against "X" is false.
  if (second.size() >= kBeta.size() && second.ends_with(kBeta)) {
    const std::size_t n = second.size() - kBeta.size();
    return first.substr(0, n) == second.substr(0, n);
  }
  return false;
}
