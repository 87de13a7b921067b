#pragma once
// The option word of a trunk number (item 0x2103) is shared by two pages of
// its sheet, each owning some of its bits. A page saves by starting from the
// record's word as it is at that moment and changing only its own bits whose
// box is not indeterminate, so a bit the other page applied in the same
// sheet is never put back. The trunk lines' G729 bit follows the same rule.
#include <cstdint>
#include <span>

#include "trunks/TrunkNumber.h"

// The bits of the "Options" page and of the IP line page.
inline constexpr std::uint32_t kTknOptionsPageBits = kTknRestrictedIdentity | kTknBaseNumber | kTknSts |
                                                     kTknCpnNational | kTknInBandInfo | kTknRecordIncoming |
                                                     kTknRecordOutgoing | kTknProceedingNoInBand;
inline constexpr std::uint32_t kTknIpPageBits = kTknPrack | kTknReinvite | kTknKeepAliveOff | kTknTls;

// What a box asks of its bit.
enum class BitChoice { Clear, Set, Keep };

struct OptionBitChoice {
  std::uint32_t bit;
  BitChoice choice;
};

// `current` with each choice's bit set or cleared; Keep leaves it.
std::uint32_t MergeOptionBits(std::uint32_t current, std::span<const OptionBitChoice> choices);
