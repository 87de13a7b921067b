#pragma once
// The order of the automatic selections' list, which names each entry's
// extension by its label.
#include <vector>

#include "platform/ListViewStates.h"

class CSystemRecords;
struct AutoSelectionEntry;

// The system record's automatic selections in the order the list shows
// them (ShownOrder): the record's order without a view, else column 1 by
// day mask, 2 by time, 3 by number (without regard to case), any other by
// the extension's label (likewise). The record's order is left as it is.
std::vector<const AutoSelectionEntry*> ShownAutoSelections(const CSystemRecords& system, const ListViewState* view);
// The key of an entry's row: its id.
int AutoSelectionKey(const AutoSelectionEntry& entry);
