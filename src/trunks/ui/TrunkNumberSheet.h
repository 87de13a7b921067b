#pragma once
// The trunk-number module's page table: the pages of the trunk-number sheet
// in sheet order, each under its page command and offered by the selection
// rule of kTrunkNumberPages (kit/PageTable.h). A page command without a row
// (a page not built) stays grey.
#include <cstdint>
#include <vector>

#include "kit/PageTable.h"

// The rows of the built pages.
RecordPageTable TrunkNumberSheetPages();

// Whether the page (its position in kTrunkNumberPages) may open for the
// numbers of these keys that are still in the image: one number, or several
// when the page allows it; the IP page only for an IP number; the per-mode
// pages only when every number is of one company.
bool TrunkNumberPageAllows(int page, const std::vector<std::uint16_t>& keys);
