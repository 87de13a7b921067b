#pragma once
// Row operations shared by the pages that move rows between an "available"
// and an "assigned" list, and by the list-of-numbers editor: add, delete and
// move rows of multiple-selection list boxes and report lists, enable their
// buttons, read rows back. Texts are UTF-8.
#include <cstdint>
#include <string>
#include <vector>

#include "ui_helpers/Collections.h"

class QTreeWidget;
class QWidget;
namespace platform {
class ListBox;
}

// Whether a single selected row can move up or down.
struct MoveLimits {
  bool upBlocked = true;
  bool downBlocked = true;
};

// ---- List boxes ----
// Adds the text as the last row, selects only it and scrolls it to the top.
void AddAndSelectLast(platform::ListBox& list, const std::string& text);
// Deletes every selected row; selects row 0; the button is enabled when rows remain.
void DeleteSelectedListBoxItems(platform::ListBox& list, QWidget* button);
// Adds each selected source row that the target does not hold yet: at the
// end, or at its place in `order` when sorted. The added rows become the
// target's selection; the button is enabled when the target has rows. The
// source keeps its rows.
void MoveSelectedListBoxItems(const platform::ListBox& source, platform::ListBox& target, QWidget* button,
                              bool sorted, const RowOrder& order = {});
// Inserts the text at its sorted place; returns its row.
int InsertSortedListBoxItem(platform::ListBox& list, const std::string& text, const RowOrder& order);
// Enables the button when a row is selected.
void EnableOnListBoxSelection(const platform::ListBox& list, QWidget* button);
// Enables the button when rows are selected in the source and they fit,
// with the target's rows, within the limit.
void EnableMoveButton(const platform::ListBox& source, const platform::ListBox& target, QWidget* button,
                      int limit);
// Appends the texts of all rows, in order.
void ListBoxToList(const platform::ListBox& list, std::vector<std::string>& strings);
MoveLimits GetListBoxMoveLimits(const platform::ListBox& list);
// Moves the single selected row up or down by one; the new limits.
MoveLimits MoveListBoxItemUp(platform::ListBox& list);
MoveLimits MoveListBoxItemDown(platform::ListBox& list);
// word[index] = the bits (decimal value of each row text) mod 32.
void ReadListBoxBitMask(const platform::ListBox& list, std::vector<std::uint32_t>& words, std::size_t index);
// The row's text up to the first separator (the whole text without one).
std::string GetListBoxItemPrefix(const platform::ListBox& list, int row, const std::string& separator);

// ---- Report lists (the row text is column 0) ----
void MoveSelectedListCtrlItems(const QTreeWidget& source, QTreeWidget& target, QWidget* button, bool sorted);
int InsertSortedListCtrlItem(QTreeWidget& list, const std::string& text);
void DeleteSelectedListCtrlItems(QTreeWidget& list, QWidget* button);
void EnableOnListCtrlSelection(const QTreeWidget& list, QWidget* button);
void EnableListCtrlMove(const QTreeWidget& source, const QTreeWidget& target, QWidget* button, int limit);
// Selects and focuses the row and scrolls it into view.
void SelectListCtrlRow(int row, QTreeWidget& list);
// The first selected row, or -1.
int GetSelectedListRow(const QTreeWidget& list);
