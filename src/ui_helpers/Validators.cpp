/*
 * Checks what the user typed before a page stores it, and parses numbers and dotted addresses.
 * Checks with an `errorId` set it to a language string id only when they refuse, so it has a
 * meaning only after a failure. Two number readers serve different needs: one takes leading digits
 * and ignores the rest, the other insists on digits throughout. Character tests cover plain ASCII,
 * so accented letters match none of them.
 */
#include "ui_helpers/Validators.h"

#include <algorithm>

#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueLists.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsHexLetter(char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool InList(std::string_view text, const std::vector<std::string>& list) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

constexpr std::size_t kWorkTextMax = 100;
// In a marked field this text alone means that the stored value stays.
constexpr std::string_view kDiffersMark = "$";

}  // namespace

// Changes the caller's text: a to f become capitals as the loop passes them, even if a later
// character is then refused. An empty text is valid, and a permitted '?' counts as one of the 12
// characters.
bool IsValidMacText(std::string& text, bool wildcard, unsigned& errorId) {
  if (text.empty()) return true;
  if (text.size() != 12) {
    errorId = 1230;  // MAC-address must contain 12 digits!
    return false;
  }
  for (char& c : text) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    if (IsDigit(c) || IsHexLetter(c) || (wildcard && c == '?')) continue;
    errorId = 528;  // Digit only the following characters: '0'..'9', 'A'...'F', 'a'...'f'
    return false;
  }
  return true;
}

// Returns 0 when nothing is wrong, 1 for a bad mask and 2 for a gateway outside the subnet. The
// mask's shape is tested first, so a blank gateway does not excuse a bad mask.
int CheckNetmaskAndGateway(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway, bool addressChanged,
                           bool maskChanged, bool gatewayChanged, bool gatewayBlank, unsigned& errorId) {
  if (maskChanged) {
    bool seenSet = false;
    // Going up from the lowest bit, a clear bit after a set one means a gap. 0xFFFFFF00 passes,
    // while 0xFF00FF00 fails at bit 16. A mask of 0 passes too.
    for (int bit = 0; bit < 32; ++bit) {
      const bool set = (mask >> bit) & 1u;
      if (set) seenSet = true;
      if (seenSet && !set) {
        errorId = 599;  // Invalid subnet mask!
        return 1;
      }
    }
  }
  if (!addressChanged && !maskChanged && !gatewayChanged) return 0;
  if (gatewayBlank) return 0;
  // Both must share the network part: with mask 0xFFFFFF00, address 0x0102030A fits gateway
  // 0x01020301 but not 0x01020401.
  if ((address & mask) == (gateway & mask)) return 0;
  errorId = 600;  // Default gateway incompatible with the specified subnet mask!
  return 2;
}

// Takes an optional sign and the digits after it: "-5x" gives -5, and a text without leading
// digits gives 0. Digits stop counting once the value reaches 10^12, so a long text cannot
// overflow, yet stays far above the 32-bit limits that callers compare with.
long long LeadingDecimal(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i)
    if (value < 1000000000000LL) value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

// A sign is refused as well, so a result is never negative.
std::optional<long long> WholeDecimal(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  return LeadingDecimal(text);
}

bool IsDigitsAndDots(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || c == '.'; });
}

bool ValidateNewId(std::string_view idText, const std::vector<std::uint32_t>& usedKeys, std::uint32_t classBits,
                   long long maxId, unsigned& errorId) {
  // A text without leading digits reads as id 0.
  const long long id = LeadingDecimal(idText);
  if (id < 0 || id > maxId) {
    errorId = 181;  // Invalid Id!
    return false;
  }
  // Used keys carry the class bits, so the id is combined with them before the search: class
  // 0x0200 and id 5 look for 0x0205. maxId must stay below the class bits, or different ids could
  // give the same key.
  const std::uint32_t key = classBits | static_cast<std::uint32_t>(id);
  if (std::find(usedKeys.begin(), usedKeys.end(), key) != usedKeys.end()) {
    errorId = 182;  // Id already used!
    return false;
  }
  return true;
}

bool IsDialDigits(std::string_view text, bool wildcard, unsigned& errorId) {
  for (char c : text) {
    if (IsDigit(c) || c == '#' || c == '*' || (wildcard && c == '?')) continue;
    errorId = wildcard ? 1884 : 187;  // Only the following digits are valid ... / Invalid number!
    return false;
  }
  if (!wildcard) return true;
  std::size_t first = 0;
  if (!FindWildcard(text, first)) return true;
  for (std::size_t i = first; i < text.size(); ++i)
    if (text[i] != '?') {
      errorId = 1886;  // '?' can only be set at the bottom of the string!
      return false;
    }
  if (first == 0) {
    errorId = 1887;  // '?' character cannot be set in the head of the string!
    return false;
  }
  return true;
}

bool CheckDialString(std::string_view text, const std::vector<std::string>& used, bool pause, bool letters,
                     unsigned& errorId) {
  for (char c : text) {
    if (IsDigit(c) || c == '#' || c == '*' || c == '+' || (c >= 'a' && c <= 'd') || c == 's' || c == 'v') continue;
    if (pause && (c == ',' || c == 'F' || c == 'Y')) continue;
    if (letters && (IsLower(c) || IsUpper(c))) continue;
    // The `pause` message wins when both flags are set.
    errorId = pause ? 388 : letters ? 1184 : 389;
    return false;
  }
  // The loop above lets an empty text through, so it is refused here.
  if (text.empty()) {
    errorId = 387;  // At least one digit must be provided!
    return false;
  }
  if (InList(text, used)) {
    errorId = 188;  // Number already used!
    return false;
  }
  return true;
}

// Unlike the dial string check it has no optional sets, and it takes '?' at any position.
bool CheckDdiDigits(std::string_view text, const std::vector<std::string>& used, unsigned& errorId) {
  for (char c : text) {
    if (IsDigit(c) || std::string_view("#*+?abcdfsv").find(c) != std::string_view::npos) continue;
    errorId = 1889;  // Only the following digits are valid ...
    return false;
  }
  if (text.empty()) {
    errorId = 387;
    return false;
  }
  if (InList(text, used)) {
    errorId = 188;
    return false;
  }
  return true;
}

// The comparison is exact, including upper and lower case. `message` is left alone when the name
// is free.
bool CheckNameUnique(std::string_view name, const std::vector<std::string>& used, std::string_view label,
                     std::string& message) {
  if (!InList(name, used)) return true;
  message = std::string(label) + " " + LoadLangString(468);  // already used!
  return false;
}

bool IsValidNameText(std::string_view text, unsigned& errorId) {
  for (char c : text) {
    if (IsDigit(c) || IsLower(c) || IsUpper(c) || std::string_view(" &'-_").find(c) != std::string_view::npos)
      continue;
    errorId = 1926;
    return false;
  }
  return true;
}

bool IsValidUrlText(std::string_view text, bool noTrailingSlash) {
  if (text.empty() || text.size() > kWorkTextMax) return false;
  // The flag works both ways: true refuses a final '/', false demands one.
  if ((text.back() == '/') == noTrailingSlash) return false;
  const std::vector<std::string> parts = SplitText(text, '.');
  if (parts.size() == 3) {
    // Three parts are taken as a host name whose last part, up to the first '/', must have 2 or 3
    // characters: "com/dir/" is measured as "com".
    const std::string_view ext = std::string_view(parts[2]).substr(0, parts[2].find('/'));
    return ext.size() == 2 || ext.size() == 3;
  }
  // Four parts are taken as a numeric address, accepted only in the form with a final '/'.
  if (parts.size() != 4 || noTrailingSlash) return false;
  for (std::size_t p = 0; p < 4; ++p) {
    std::string_view part = parts[p];
    if (p == 3) part = part.substr(0, part.find('/'));
    for (std::size_t i = 0; i < part.size(); ++i) {
      if (IsDigit(part[i])) continue;
      if (part[i] == ':' && i >= 1 && i <= 3) continue;  // a port number after the address
      return false;
    }
    // Reading stops at the ':', so "10:80" is tested as 10.
    if (LeadingDecimal(part) > 255) return false;
  }
  return true;
}

// The first part ends up in the high byte: parts 1, 2, 3, 4 give 0x01020304. `address` is written
// only on success, so a failed parse keeps the caller's value.
bool ParseDottedIp(std::string_view text, std::uint32_t& address) {
  std::uint32_t value = 0;
  std::size_t pos = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (pos >= text.size() || text[pos] != '.') return false;
      ++pos;
    }
    const std::size_t start = pos;
    unsigned number = 0;
    // At most three digits are taken, so a fourth one is left over and fails the next dot test or
    // the final end test.
    while (pos < text.size() && IsDigit(text[pos]) && pos - start < 3)
      number = number * 10 + static_cast<unsigned>(text[pos++] - '0');
    if (pos == start || number > 255) return false;
    value = value << 8 | number;
  }
  // Anything after the fourth part (a fourth digit, a dot, a domain) makes it no address.
  if (pos != text.size()) return false;
  address = value;
  return true;
}

// A text beginning with 'f' is accepted without writing `address`, so the caller must have given
// it a value beforehand.
bool ParseDottedIpOrAuto(std::string_view text, std::uint32_t& address) {
  if (!text.empty() && text[0] == 'f') return true;
  return ParseDottedIp(text, address);
}

// Judges leading digits only: "12x" counts as 12 and an empty text as 0.
bool IsNumberInRange(std::string_view text, bool byte) {
  const long long value = LeadingDecimal(text);
  return value >= 0 && value <= (byte ? 255 : 65535);
}

// An empty text is taken as a value. Without the mark, "$" is refused like other text that is no
// number.
MarkedField ReadMarkedNumber(std::string_view text, bool marked) {
  if (marked && text == kDiffersMark) return MarkedField::Keep;
  return text.empty() || WholeDecimal(text) ? MarkedField::Take : MarkedField::Refuse;
}

// In a marked field "$" keeps the value and "$abc" is refused, since the mark was only partly
// overwritten. Unmarked, both are ordinary text.
MarkedField ReadMarkedText(std::string_view text, bool marked) {
  if (!marked || !text.starts_with(kDiffersMark)) return MarkedField::Take;
  return text == kDiffersMark ? MarkedField::Keep : MarkedField::Refuse;
}

// Reads hexadecimal with small letters only: "ff" passes, "FF" does not. Testing the limit after
// each digit refuses "100" at 256 and keeps the value from overflowing on long texts.
bool IsByteValueText(std::string_view text) {
  if (text.empty()) return false;
  unsigned value = 0;
  for (char c : text) {
    if (IsDigit(c))
      value = value * 16 + static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      value = value * 16 + static_cast<unsigned>(c - 'a' + 10);
    else
      return false;
    if (value >= 256) return false;
  }
  return true;
}

// An empty text passes, so a caller that needs a name tests for that separately.
bool IsIdentifierText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || IsLower(c) || IsUpper(c) || c == '_'; });
}

bool HasNoQuotes(std::string_view text) { return text.find_first_of("'\"") == std::string_view::npos; }
bool ContainsSpace(std::string_view text) { return text.find(' ') != std::string_view::npos; }

// Without a '?' `position` becomes npos, so use it only after a true result.
bool FindWildcard(std::string_view text, std::size_t& position) {
  position = text.find('?');
  return position != std::string_view::npos;
}
