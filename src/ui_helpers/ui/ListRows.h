#pragma once
// Row operations that keyed rows (KeyedRows.h) do not cover: the rows of
// the list-of-numbers editor, whose text is the value itself, and the
// selected rows of report lists. Texts are UTF-8.
#include <string>
#include <vector>

#include "platform/PbxText.h"

class QTreeWidget;
namespace platform {
class ListBox;
}

// ---- List boxes whose rows are their own values ----
// Adds the text as the last row, selects only it and scrolls it to the top.
// A typed text comes as the PBX will hold it (Dialog::CheckedItemPbxText),
// so that a row never holds a character the code page lacks.
void AddAndSelectLast(platform::ListBox& list, const PbxText& text);
// Appends the texts of all rows, in order.
void ListBoxToList(const platform::ListBox& list, std::vector<std::string>& strings);
// Deletes the selected rows, from the last to the first.
void DeleteSelectedRows(platform::ListBox& list);

// ---- Report lists ----
// The selected rows, in list order.
std::vector<int> SelectedListRows(const QTreeWidget& list);
