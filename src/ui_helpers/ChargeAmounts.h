#pragma once
// Charge amounts typed in two edits, the units and the decimals, and held as
// one unsigned number scaled by ten to the number of decimals: least-cost
// routing costs in ten-thousandths of a euro (four decimals), auxiliary
// charge services in cents (two). Also the check that a typed text can be
// one field of an item.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The largest amount an item holds.
constexpr std::uint32_t kMaxChargeAmount = 65535;

// units x 10^digits + the decimals padded on the right with "0" to `digits`
// ("5" with two decimals is 50). None when a text holds anything but digits,
// the decimals are longer than `digits`, the units are empty while
// `unitsRequired` (an empty text otherwise counts 0), or the amount passes
// 65535. Long texts never overflow.
std::optional<std::uint32_t> ParseChargeAmount(std::string_view units, std::string_view decimals, int digits,
                                               bool unitsRequired);
// The units text of an amount, and its decimals padded on the left with "0"
// to `digits`: 150 with two decimals is "1" and "50".
std::string ChargeUnitsText(std::uint32_t amount, int digits);
std::string ChargeDecimalsText(std::uint32_t amount, int digits);

// Whether a text can be written as one field of an item: it holds neither a
// NUL nor the byte 0x7F, which the store turns into a field break.
bool IsFieldText(std::string_view text);
