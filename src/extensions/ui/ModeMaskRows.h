#pragma once
// The per-working-mode lists of the routes and barring pages: a list of the
// record numbers whose bits are set in one mode's mask, fed from a list of
// every record's number, with an add and a remove button. Each row carries
// its record's key (base | number); masks are read from the keys. The bases
// are multiples of 32, so a key's low five bits are its number's bit.
#include <cstdint>
#include <vector>

class QWidget;
namespace platform {
class ListBox;
}

// Refills `list` with each number n (0..31, ascending) whose bit is set in
// `mask` and whose key `base | n` is among `keys`; selects row 0 and enables
// the remove button when the list has rows. Bits of records that do not
// exist stay in the mask but are not shown.
void ShowMaskRows(platform::ListBox& list, std::uint32_t mask, const std::vector<std::uint16_t>& keys,
                  std::uint16_t base, QWidget* removeButton);

// Copies the selected rows of `available` into `list` at their place in key
// order (rows already listed are skipped) and returns the mask of the listed
// rows; the remove button is enabled when the list has rows.
std::uint32_t AddMaskRows(const platform::ListBox& available, platform::ListBox& list, QWidget* removeButton);

// Deletes the selected rows of `list` (row 0 selected after) and returns the
// mask of the rows left; the remove button is enabled when rows are left.
std::uint32_t RemoveMaskRows(platform::ListBox& list, QWidget* removeButton);

// Fills `list` with the numbers (key & ~base) of the keys, ascending, row 0
// selected; the keys are returned sorted.
void FillNumberRows(platform::ListBox& list, std::vector<std::uint16_t>& keys, std::uint16_t base);
