/*
 * Applies the choices in order, so the last Set or Clear of a repeated bit wins.
 */
#include "trunks/TrunkOptionWords.h"

std::uint32_t MergeOptionBits(std::uint32_t current, std::span<const OptionBitChoice> choices) {
  for (const OptionBitChoice& c : choices) {
    if (c.choice == BitChoice::Set) current |= c.bit;
    if (c.choice == BitChoice::Clear) current &= ~c.bit;
  }
  return current;
}
