/*
 * Turns two digit texts into one scaled amount and splits it back; both directions need the same
 * number of decimals, since the amount does not carry it.
 */
#include "ui_helpers/ChargeAmounts.h"

namespace {

// Good for up to 9 digits; the tenth power of ten no longer fits 32 bits.
std::uint32_t ChargePowerOfTen(int digits) {
  std::uint32_t scale = 1;
  for (int i = 0; i < digits; ++i) scale *= 10;
  return scale;
}

bool ChargeAllDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The value of a digit text, stopping once it passes `cap`.
std::uint64_t ChargeValueUpTo(std::string_view text, std::uint64_t cap) {
  std::uint64_t value = 0;
  for (char c : text) {
    value = value * 10 + static_cast<unsigned>(c - '0');
    // Stopping here keeps value at most 10 x cap + 9, so a text of any length cannot overflow; cap
    // + 1 tells the caller it is too large.
    if (value > cap) return cap + 1;
  }
  return value;
}

}  // namespace

std::optional<std::uint32_t> ParseChargeAmount(std::string_view units, std::string_view decimals, int digits,
                                               bool unitsRequired) {
  if (!ChargeAllDigits(units) || !ChargeAllDigits(decimals)) return std::nullopt;
  if (static_cast<int>(decimals.size()) > digits) return std::nullopt;
  if (units.empty() && unitsRequired) return std::nullopt;
  const std::uint32_t scale = ChargePowerOfTen(digits);
  std::uint64_t decimalValue = ChargeValueUpTo(decimals, kMaxChargeAmount);
  // Each missing decimal is a factor of ten: with two decimals, "1" and "5" give 1 x 100 + 50 =
  // 150.
  for (std::size_t i = decimals.size(); i < static_cast<std::size_t>(digits); ++i) decimalValue *= 10;
  const std::uint64_t amount = ChargeValueUpTo(units, kMaxChargeAmount) * scale + decimalValue;
  if (amount > kMaxChargeAmount) return std::nullopt;
  return static_cast<std::uint32_t>(amount);
}

std::string ChargeUnitsText(std::uint32_t amount, int digits) { return std::to_string(amount / ChargePowerOfTen(digits)); }

std::string ChargeDecimalsText(std::uint32_t amount, int digits) {
  std::string text = std::to_string(amount % ChargePowerOfTen(digits));
  // Without the zeros a place would be lost: 105 with two decimals leaves 5, which has to read
  // "05".
  if (text.size() < static_cast<std::size_t>(digits)) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
  return text;
}

bool IsFieldText(std::string_view text) {
  return text.find('\0') == std::string_view::npos && text.find('\x7f') == std::string_view::npos;
}
