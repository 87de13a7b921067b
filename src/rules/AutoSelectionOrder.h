#pragma once
// The order of the automatic selections' list, which names each entry's
// extension by its label.
#include <optional>
#include <vector>

#include "platform/ListSort.h"

class CSystemRecords;
struct AutoSelectionEntry;

// The system record's automatic selections in the order the list shows
// them: the record's order without a sort, else column 1 by day mask, 2 by
// time, 3 by number (without regard to case), any other by the extension's
// label (likewise); stable. The record's order is left as it is.
std::vector<const AutoSelectionEntry*> ShownAutoSelections(const CSystemRecords& system,
                                                           const std::optional<ListSort>& sort);
