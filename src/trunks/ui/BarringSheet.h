#pragma once
// The sheet of one barring table: its locked-numbers page, then its
// free-numbers page (two CModRestr), titled "Barring table" and the table's
// number. The barring list's Modify and a double click on one of its leaves
// open it.
#include <cstdint>
#include <vector>

#include "kit/PageTable.h"

// The pages of the sheet; the command that opens it opens it on its first page.
RecordPageTable BarringSheetPages();
// Runs the sheet for the first of `keys` (nothing without a key).
void OpenBarringSheet(const std::vector<std::uint16_t>& keys);
