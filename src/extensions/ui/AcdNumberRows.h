#pragma once
// The rows of an ACD page: each ACD number labelled with the directory entry
// that has that number (the public directory, then the owning extension's
// private directory), sorted by that label without regard to case.
#include <cstdint>
#include <string>

#include "groups/NamedList.h"
#include "platform/ui/ReportList.h"

// The one column of the list: "Caller number".
inline constexpr platform::ColumnDesc kAcdNumberColumns[] = {{561, 310, 1}};

// The label of a number: the number with the directory entry that has it, at
// most 100 characters. `ownerKey` is the owning extension's key, -1 for a
// group (the public directory alone).
std::string AcdNumberLabel(const NamedEntry& entry, int ownerKey);
// Sorts the numbers in place by their labels, without regard to case; equal
// labels keep their order.
void SortAcdNumbers(NamedList& numbers, int ownerKey, bool ascending);
// Appends one row per number, in the list's order: its label, its entry
// number as item data.
void AddAcdNumberRows(const NamedList& numbers, int ownerKey, platform::ReportList& list);
