#pragma once
// The rows of an ACD page: each ACD number labelled with the directory entry
// that has that number (the public directory, then the owning extension's
// private directory), sorted by that label without regard to case.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "groups/NamedList.h"
#include "platform/ListViewStates.h"
#include "platform/ui/ReportList.h"

// The one column of the list: "Caller number".
inline constexpr platform::ColumnDesc kAcdNumberColumns[] = {{561, 310, 1}};

// The label of a number: the number with the directory entry that has it, at
// most 100 characters. `ownerKey` is the owning extension's key, -1 for a
// group (the public directory alone).
std::string AcdNumberLabel(const NamedEntry& entry, int ownerKey);
// The numbers in the order the list shows them (ShownOrder): the record's
// order without a view, else by their labels, without regard to case. The
// record's order is left as it is.
std::vector<const NamedEntry*> ShownAcdNumbers(const NamedList& numbers, int ownerKey, const ListViewState* view);
// The key of a number's row: its entry number.
inline int AcdRowKey(const NamedEntry& entry) { return entry.number; }
// Appends one row per number, in the order shown: its label, its entry
// number as item data.
void AddAcdNumberRows(const NamedList& numbers, int ownerKey, const ListViewState* view, platform::ReportList& list);
