#pragma once
// Row operations that keyed rows (KeyedRows.h) do not cover: the rows of
// the list-of-numbers editor, whose text is the value itself, and the
// selection of report lists. Texts are UTF-8.
#include <string>
#include <vector>

class QTreeWidget;
class QWidget;
namespace platform {
class ListBox;
}

// ---- List boxes whose rows are their own values ----
// Adds the text as the last row, selects only it and scrolls it to the top.
void AddAndSelectLast(platform::ListBox& list, const std::string& text);
// Appends the texts of all rows, in order.
void ListBoxToList(const platform::ListBox& list, std::vector<std::string>& strings);
// Deletes the selected rows, from the last to the first.
void DeleteSelectedRows(platform::ListBox& list);

// ---- Report lists ----
// Deletes every selected row; selects row 0; the button is enabled when rows remain.
void DeleteSelectedListCtrlItems(QTreeWidget& list, QWidget* button);
// Enables the button when a row is selected.
void EnableOnListCtrlSelection(const QTreeWidget& list, QWidget* button);
// Selects and focuses the row and scrolls it into view.
void SelectListCtrlRow(int row, QTreeWidget& list);
// The first selected row, or -1.
int GetSelectedListRow(const QTreeWidget& list);
