/*
 * Adds, reads and deletes list box rows by position and collects the selected rows of a report
 * list.
 */
#include "ui_helpers/ui/ListRows.h"

#include <QTreeWidget>

#include "platform/ui/ListBox.h"

// ---- List boxes whose rows are their own values ----

void AddAndSelectLast(platform::ListBox& list, const PbxText& text) {
  const int row = list.InsertString(-1, text);
  list.SelectOnly(row);
  list.SetTopIndex(row);
}

void ListBoxToList(const platform::ListBox& list, std::vector<std::string>& strings) {
  // Texts already in the vector stay in front of the new ones.
  for (int i = 0; i < list.GetCount(); ++i) strings.push_back(list.GetText(i));
}

void DeleteSelectedRows(platform::ListBox& list) {
  const std::vector<int> rows = list.GetSelItems();
  // Deleting from the back keeps the remaining indexes valid: with rows 2 and 5 selected, deleting
  // 2 first would turn 5 into 4.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) list.DeleteString(*it);
}

// ---- Report lists ----

std::vector<int> SelectedListRows(const QTreeWidget& list) {
  std::vector<int> rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    if (list.topLevelItem(i)->isSelected()) rows.push_back(i);
  return rows;
}
