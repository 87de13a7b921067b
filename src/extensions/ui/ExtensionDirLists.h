#pragma once
// The lists and combos that show an extension's private directory and user
// messages: the entry combo of the key dialogs, and the rows of the private
// directory and user-messages pages with their sorting.
//
// Short numbers are the private-directory access prefix and the entry index
// padded to the configured digits. Texts of the
// records are Windows-1252 and converted where a control shows them.
#include <cstdint>
#include <string>

#include "extensions/PrivateDirFormat.h"
#include <vector>

#include "extensions/Extension.h"
#include "platform/ListSort.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ReportList.h"

// Columns of the private-directory list (column 4, "Key", is filled by the page).
inline constexpr platform::ColumnDesc kPrivDirColumns[] = {
    {461, 80, 1}, {132, 185, 1}, {131, 200, 1}, {460, 105, 1}, {729, 50, 1}};
// Columns of the user-messages list (column 5 is filled by the page).
inline constexpr platform::ColumnDesc kUserMsgColumns[] = {
    {569, 50, 1}, {561, 130, 1}, {570, 70, 1}, {571, 70, 1}, {572, 240, 1}, {402, 110, 1}};

// Clears the combo and adds the label of each entry not in `excluded`, in
// ascending index order, with the index as item data; selects the row of
// `indexToSelect` (no row for -1 or an index without an entry).
void FillPrivDirCombo(const CExtension& ext, platform::ComboBox* combo, int indexToSelect,
                      const std::vector<std::uint8_t>& excluded);
// Empties the list and adds one row per entry, in the order of the list's
// sort (PrivDirSort; the directory's order while never sorted; no columns
// set); rows whose index is in `selected` are selected. Item data: the index.
void FillPrivDirRows(const CExtension& ext, platform::ReportList* list, const std::vector<std::uint8_t>& selected);
// The same for the user messages.
void FillUserMsgRows(const CExtension& ext, platform::ReportList* list, const std::vector<std::uint8_t>& selected);

// The sort of the extension's list (column 0 ascending while never sorted).
ListSort PrivDirSort(const CExtension& ext);
ListSort UserMsgSort(const CExtension& ext);
// Sorts the extension's list by column: the sort is kept as the list's for
// the run (ListViewStates), the entries keep their order. Private directory
// 0 index, 1 name, 2 number, 3 route name of the selection; user messages 0
// index, 1 caller as shown, 2 date, 3 time, 4 message. Texts without regard
// to case; equal entries keep the order the list showed before.
void SortPrivDirList(const CExtension& ext, int column, bool ascending);
void SortUserMsgList(const CExtension& ext, int column, bool ascending);
