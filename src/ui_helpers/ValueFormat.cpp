/*
 * Turns stored numbers, addresses, amounts and scaled values into display text, and reads a scaled
 * number back from its two text fields. The buffer overloads of the formatters build the
 * std::string first and hand it to CopyToBuffer, so the cut and the final NUL are handled in one
 * place. FormatIntegerPart, FormatDecimalPart and ParseScaledNumber need the same n, or a value
 * changes on its way through the two fields.
 */
#include "ui_helpers/ValueFormat.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/Texts.h"

namespace {

constexpr unsigned kCurrencyWordId = 810;  // "Euro"
constexpr std::size_t kDecimalsWorkSize = 100;
// Widths of scaled fields are small constants of the callers; this bound only
// keeps an absurd width from building a huge text.
constexpr int kMaxScaleDigits = 100;

// 10^n for 0 <= n <= 19; larger n saturates (every 32-bit value is below it).
std::uint64_t Pow10(int n) {
  std::uint64_t p = 1;
  // 10^19 is the largest power of ten that fits in 64 bits; one more step would wrap to a wrong
  // divisor.
  for (int i = 0; i < n && i < 19; ++i) p *= 10;
  return p;
}

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal value of the leading digits of `text` and the rest after them.
struct LeadingNumber {
  unsigned long long value = 0;
  bool overflow = false;
  std::string_view rest;
};

LeadingNumber ReadLeadingDecimal(std::string_view text) {
  LeadingNumber n;
  std::size_t i = 0;
  for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
    // Tested before the multiplication, so value * 10 + 9 still fits. After an overflow the value
    // stands still, but the scan goes on so that `rest` starts behind all the digits.
    if (n.value > (ULLONG_MAX - 9) / 10) n.overflow = true;
    if (!n.overflow) n.value = n.value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  n.rest = text.substr(i);
  return n;
}

std::string Octet3(std::uint32_t octet) {
  // The mask lets callers pass a shifted address with higher octets still in it, and it keeps the
  // text to three digits; a longer one would make 3 - size wrap.
  std::string digits = std::to_string(octet & 0xFFu);
  return std::string(3 - digits.size(), '0') + digits;
}

}  // namespace

std::string FormatHex(std::uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
  return text;
}

std::size_t SplitOnDel(std::string& text) {
  // One character replaces another, so the length is the same before and after. The NULs lie
  // inside the string: use its size, as a C string it ends at the first field.
  std::replace(text.begin(), text.end(), FIELD_SEP, '\0');
  return text.size();
}

void CopyToBuffer(std::string_view text, char* buffer, std::size_t capacity) {
  if (buffer == nullptr || capacity == 0) return;
  // One place is kept for the NUL; the test above also keeps capacity - 1 from wrapping at 0.
  const std::size_t n = std::min(text.size(), capacity - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

std::string FormatIpText(std::uint32_t address) {
  return Octet3(address >> 24) + "." + Octet3(address >> 16) + "." + Octet3(address >> 8) + "." +
         Octet3(address);
}

void FormatIpText(std::uint32_t address, char* buffer, std::size_t capacity) {
  CopyToBuffer(FormatIpText(address), buffer, capacity);
}

std::string FormatIpZeroPadded(std::uint32_t address) {
  char text[16];
  // Four octets of three digits and three dots make 15 characters, which with the NUL fill the
  // array exactly.
  std::snprintf(text, sizeof text, "%03u.%03u.%03u.%03u", (address >> 24) & 0xFFu,
                (address >> 16) & 0xFFu, (address >> 8) & 0xFFu, address & 0xFFu);
  return text;
}

void FormatIpZeroPadded(std::uint32_t address, char* buffer, std::size_t capacity) {
  CopyToBuffer(FormatIpZeroPadded(address), buffer, capacity);
}

std::string FormatCurrency(std::uint32_t amount) {
  char decimals[8];
  // The fraction needs its leading zeros: 120050 gives "12,0050", not "12,50".
  std::snprintf(decimals, sizeof decimals, "%04u", amount % 10000u);
  return std::to_string(amount / 10000u) + "," + decimals + " " +
         platform::LoadText(kCurrencyWordId);
}

void FormatCurrency(std::uint32_t amount, char* buffer, std::size_t capacity) {
  CopyToBuffer(FormatCurrency(amount), buffer, capacity);
}

std::string FormatEuroAmount(std::string_view units, std::string_view decimals, int digits) {
  std::string work(decimals.substr(0, kDecimalsWorkSize));
  // Clamped before the cast, since a negative count would become a huge width. With 2 digits, "5"
  // becomes "50" and "125" stays.
  const std::size_t width = static_cast<std::size_t>(std::clamp(digits, 0, int(kDecimalsWorkSize)));
  if (work.size() < width) work.append(width - work.size(), '0');
  return std::string(units) + "," + work + " " + platform::LoadText(kCurrencyWordId);
}

void FormatEuroAmount(std::string_view units, std::string_view decimals, int digits, char* buffer,
                      std::size_t capacity) {
  CopyToBuffer(FormatEuroAmount(units, decimals, digits), buffer, capacity);
}

std::string FormatIntegerPart(bool enabled, std::uint32_t value, int n) {
  if (!enabled) return {};
  // With n = 2, 12345 gives "123". From n = 10 on the result is "0", since 10^10 exceeds every
  // 32-bit value.
  return std::to_string(value / Pow10(std::clamp(n, 0, kMaxScaleDigits)));
}

void FormatIntegerPart(bool enabled, std::uint32_t value, int n, char* buffer,
                       std::size_t capacity) {
  CopyToBuffer(FormatIntegerPart(enabled, value, n), buffer, capacity);
}

std::string FormatDecimalPart(bool enabled, std::uint32_t value, int n) {
  if (!enabled) return {};
  n = std::clamp(n, 0, kMaxScaleDigits);
  std::string text = std::to_string(value % Pow10(n));
  // The capacity n + 2 leaves room for n + 1 characters, so nothing is cut. With n = 2, 12305
  // leaves 5 and gives "05"; with n = 0 the remainder is 0 and the text is "0".
  PadLeftText(text, static_cast<std::size_t>(n) + 2, n, "0");
  return text;
}

void FormatDecimalPart(bool enabled, std::uint32_t value, int n, char* buffer,
                       std::size_t capacity) {
  CopyToBuffer(FormatDecimalPart(enabled, value, n), buffer, capacity);
}

int ParseScaledNumber(std::string_view integerText, std::string_view decimalsText, int n) {
  // At most 18 decimals keep the fraction below 10^18, so adding it to a product within the int
  // range cannot overflow 64 bits.
  n = std::clamp(n, 0, 18);
  // The decimals field holds exactly n digits: cut a longer text, fill a shorter one.
  std::string decimals(decimalsText.substr(0, static_cast<std::size_t>(n)));
  // Filling on the right gives the digits their place value: "12" and "5" with n = 2 read as 12
  // and 50, giving 1250.
  decimals.append(static_cast<std::size_t>(n) - decimals.size(), '0');

  const LeadingNumber whole = ReadLeadingDecimal(integerText);
  const std::uint64_t fractionValue = ReadLeadingDecimal(decimals).value;

  const std::uint64_t scale = Pow10(n);
  // Dividing the limit avoids a product that could wrap. With n = 2 the whole part may reach
  // 21474836; decimals "47" then give exactly INT_MAX, and "48" is caught by the last test.
  if (whole.overflow || whole.value > static_cast<unsigned long long>(INT_MAX) / scale)
    return INT_MAX;
  const std::uint64_t result = whole.value * scale + fractionValue;
  return result > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(result);
}

void PadLeftText(std::string& text, std::size_t capacity, int width, std::string_view fill) {
  // `width` decides how often `fill` is repeated, so a fill of several characters makes the text
  // longer than `width`. An empty fill adds nothing.
  if (width > 0 && text.size() < static_cast<std::size_t>(width) && !fill.empty()) {
    std::string prefix;
    const std::size_t times = static_cast<std::size_t>(width) - text.size();
    // Never build more than the capacity can hold.
    for (std::size_t i = 0; i < times && prefix.size() < capacity; ++i) prefix += fill;
    text.insert(0, prefix);
  }
  if (capacity == 0) {
    text.clear();
  } else if (text.size() > capacity - 1) {
    // The capacity counts the NUL, and the cut takes characters from the right end, after the
    // filling.
    text.resize(capacity - 1);
  }
}

void PadLeftText(char* buffer, std::size_t capacity, int width, std::string_view fill) {
  if (buffer == nullptr || capacity == 0) return;
  // The bounded length keeps the read inside the buffer even when it holds no NUL.
  std::string text(buffer, strnlen(buffer, capacity));
  PadLeftText(text, capacity, width, fill);
  CopyToBuffer(text, buffer, capacity);
}

std::string FormatPaddedNumber(long long value, int width, std::string_view fill) {
  std::string text = std::to_string(value);
  // A minus sign counts as a character and the fill goes before it: -5 at width 4 with " " gives
  // two spaces and "-5".
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    std::string prefix;
    for (std::size_t i = text.size(); i < static_cast<std::size_t>(width); ++i) prefix += fill;
    text.insert(0, prefix);
  }
  return text;
}

void FormatPaddedNumber(long long value, int width, std::string_view fill, char* buffer,
                        std::size_t capacity) {
  CopyToBuffer(FormatPaddedNumber(value, width, fill), buffer, capacity);
}

int CompareTextNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned bytes make characters from 0x80 up sort after ASCII; they are compared without
    // folding.
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[i]);
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca + 32);
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb + 32);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // The common part is equal here, so the shorter text sorts first: "Ab" comes before "abc".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
