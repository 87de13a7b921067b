/*
 * Carries the bits of a system word to check boxes and back, driven by a page's table of control,
 * text and bit.
 */
#include "system/ui/BitBoxes.h"

#include "platform/ui/Dialog.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/PageHelpers.h"

void ShowBitBoxes(platform::Dialog& page, std::span<const BitBox> boxes, std::uint32_t word) {
  for (const BitBox& box : boxes) {
    page.SetItemText(box.control, LoadLangString(box.textId));
    page.CheckButton(box.control, (word & box.bit) != 0 ? 1 : 0);
  }
}

void ReadBitBox(const platform::Dialog& page, const BitBox& box, std::uint32_t& word) {
  SetOrClearFlag(word, box.bit, page.IsButtonChecked(box.control) == 1);
}

int BitBoxIndex(std::span<const BitBox> boxes, int control) {
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (boxes[i].control == control) return static_cast<int>(i);
  return -1;
}

// Starts from zero, so a bit without a box stays clear: boxes for 1, 2 and 4 with the first and
// last checked give 5.
std::uint32_t CheckedBits(const platform::Dialog& page, std::span<const BitBox> boxes) {
  std::uint32_t word = 0;
  for (const BitBox& box : boxes) ReadBitBox(page, box, word);
  return word;
}
