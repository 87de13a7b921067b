#pragma once
// Check boxes that each stand for one bit of a system word (the options words,
// the ISDN test switches, the call-record kinds): the box's control, its text
// and its bit, in a table of the page.
#include <cstdint>
#include <span>

namespace platform {
class Dialog;
}

struct BitBox {
  int control;
  unsigned textId;
  std::uint32_t bit;
};

// Gives each box its text and checks it when the word has its bit.
void ShowBitBoxes(platform::Dialog& page, std::span<const BitBox> boxes, std::uint32_t word);
// Sets the bit of a checked box in the word and clears that of an unchecked one.
void ReadBitBox(const platform::Dialog& page, const BitBox& box, std::uint32_t& word);
// The row of the table whose box is `control`; -1 when none.
int BitBoxIndex(std::span<const BitBox> boxes, int control);
// The bits of the boxes that are checked.
std::uint32_t CheckedBits(const platform::Dialog& page, std::span<const BitBox> boxes);
