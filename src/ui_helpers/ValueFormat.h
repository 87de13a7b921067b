#pragma once
// Packing, unpacking and display of the values that pages store as items:
// numbers, packed word pairs, addresses, money and scaled numbers. Times, dates
// and day sets are in TimeFormat.h; joined and split texts in ValueLists.h.
//
// Every formatter returns a std::string; the overloads taking (buffer,
// capacity) write the same text cut so that it always fits with its NUL.
// Texts of the string table (the currency word) are UTF-8; everything else
// built here is plain ASCII.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Separator of the fields of a multi-field value while a page builds it.
constexpr char FIELD_SEP = 0x7F;

// Turns every FIELD_SEP of `text` into NUL in place; returns the text's length
// before the change (the stored value is that length plus the final NUL).
std::size_t SplitOnDel(std::string& text);

// A pair of bytes in one 16-bit word: high << 8 | low. Times of day (hour,
// minute), calendar dates (month, day) and port codes (card, port) use it.
using PackedWord = std::uint16_t;
using PackedTime = std::uint16_t;
using PackedDate = std::uint16_t;

// Copies `text` into `buffer`, cut to capacity - 1 characters, NUL-terminated.
// Nothing is written when the capacity is 0.
void CopyToBuffer(std::string_view text, char* buffer, std::size_t capacity);

// ---- Parts of words ----
constexpr std::uint32_t LowByte(std::uint32_t value) { return value & 0xFFu; }
constexpr std::uint32_t LowWord(std::uint32_t value) { return value & 0xFFFFu; }
constexpr std::uint32_t HighByte(std::uint32_t value) { return value >> 8; }
constexpr std::uint32_t HighWord(std::uint32_t value) { return value >> 16; }

// (high << 8 | low byte of low), cut to 16 bits.
constexpr PackedWord MakeKey(std::uint32_t high, std::uint32_t low) {
  return static_cast<PackedWord>(((high << 8) | (low & 0xFFu)) & 0xFFFFu);
}

// `value` in lower-case hexadecimal without prefix ("1f"): the form of the
// numbers inside the fields of a multi-field value.
std::string FormatHex(std::uint32_t value);

// ---- Addresses (host order, first octet in bits 31..24) ----
// "192.168.000.001": each octet as three decimal digits.
std::string FormatIpText(std::uint32_t address);
void FormatIpText(std::uint32_t address, char* buffer, std::size_t capacity);
// The same text, built with one zero-padded format.
std::string FormatIpZeroPadded(std::uint32_t address);
void FormatIpZeroPadded(std::uint32_t address, char* buffer, std::size_t capacity);

// ---- Money ----
// An amount in ten-thousandths: "units,dddd Euro" (currency word: string 810).
std::string FormatCurrency(std::uint32_t amount);
void FormatCurrency(std::uint32_t amount, char* buffer, std::size_t capacity);
// "units,decimals Euro" with the decimals right-padded with "0" to `digits`
// characters (a longer decimals text is kept; at most 100 characters of it).
std::string FormatEuroAmount(std::string_view units, std::string_view decimals, int digits);
void FormatEuroAmount(std::string_view units, std::string_view decimals, int digits, char* buffer,
                      std::size_t capacity);

// ---- Scaled numbers: a value scaled by 10^n shown in two fields ----
// value / 10^n in decimal when enabled, else "".
std::string FormatIntegerPart(bool enabled, std::uint32_t value, int n);
void FormatIntegerPart(bool enabled, std::uint32_t value, int n, char* buffer,
                       std::size_t capacity);
// value mod 10^n in decimal, left-padded with "0" to n digits, when enabled, else "".
std::string FormatDecimalPart(bool enabled, std::uint32_t value, int n);
void FormatDecimalPart(bool enabled, std::uint32_t value, int n, char* buffer,
                       std::size_t capacity);
// integer × 10^n + the first n decimals (a shorter decimals text is filled on
// the right with "0"; further decimals are dropped, never added). Each text
// reads its leading decimal digits; the result saturates at the int range.
int ParseScaledNumber(std::string_view integerText, std::string_view decimalsText, int n);

// ---- Filled texts ----
// Prefixes `fill` (width - length) times, then cuts the text to capacity - 1
// characters. A text at least `width` long is left as it is (but still cut).
void PadLeftText(std::string& text, std::size_t capacity, int width, std::string_view fill);
void PadLeftText(char* buffer, std::size_t capacity, int width, std::string_view fill);
// `value` in decimal prefixed with `fill` (width - number of characters) times.
std::string FormatPaddedNumber(long long value, int width, std::string_view fill);
void FormatPaddedNumber(long long value, int width, std::string_view fill, char* buffer,
                        std::size_t capacity);

// Byte-wise comparison of two single-byte texts with ASCII case folding:
// negative, 0 or positive as `a` sorts before, with or after `b`.
int CompareTextNoCase(std::string_view a, std::string_view b);
