#pragma once
// Record lists shown in a list control: the named entries of an owner (its
// ACD numbers), each row the entry's number text labelled with the directory
// entry that has that number, sorted by that label without regard to case.
// The list keeps its sort state (column, direction); the comparison reads the
// direction and the owner key from the application's SortState.
#include <cstdint>
#include <vector>

#include "extensions/Extension.h"
#include "platform/ui/ReportList.h"
#include "groups/NamedList.h"

// The one column of a record list: "Caller number".
inline constexpr platform::ColumnDesc kRecordListColumns[] = {{561, 310, 1}};
inline constexpr int kRecordListColumnCount = 1;

// Empties the control, shows the sort arrow of the state's column and
// direction, then fills it sorted (ascending for direction 2).
void FillListFromRecords(NamedList& records, const CListSort& sort, platform::ReportList* list,
                         const std::vector<std::uint8_t>& selected, int ownerKey);
// A click on a column heading: the direction becomes descending when the
// same column was sorted ascending, else ascending; the arrow and the state
// follow, then the list is sorted and filled again.
void SortAndFillList(NamedList& records, CListSort& sort, platform::ReportList* list, int column, int ownerKey,
                     const std::vector<std::uint8_t>& selected);
// Empties the control, stores column, direction and owner key in the
// application's SortState, sorts the records in place and inserts one row per
// record (its label, its number as item data); the rows of `selected` are
// selected.
void SortRecordsIntoList(NamedList& records, platform::ReportList* list, int column, bool ascending, int ownerKey,
                         const std::vector<std::uint8_t>& selected);
// The labels of both records (with the owner key of SortState, at most 100
// characters) compared without regard to case; negated for a descending sort.
int CompareRecordColumns(const NamedEntry& a, const NamedEntry& b);
