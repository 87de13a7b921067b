#include "ui_helpers/ui/ListRows.h"

#include <QTreeWidget>

#include "platform/ui/ListBox.h"

namespace {

void EnableButton(QWidget* button, bool enable) {
  if (button) button->setEnabled(enable);
}

std::vector<int> SelectedRows(const QTreeWidget& list) {
  std::vector<int> rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    if (list.topLevelItem(i)->isSelected()) rows.push_back(i);
  return rows;
}

}  // namespace

// ---- List boxes whose rows are their own values ----

void AddAndSelectLast(platform::ListBox& list, const std::string& text) {
  const int row = list.InsertString(-1, text);
  list.SelectOnly(row);
  list.SetTopIndex(row);
}

void ListBoxToList(const platform::ListBox& list, std::vector<std::string>& strings) {
  for (int i = 0; i < list.GetCount(); ++i) strings.push_back(list.GetText(i));
}

void DeleteSelectedRows(platform::ListBox& list) {
  const std::vector<int> rows = list.GetSelItems();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) list.DeleteString(*it);
}

// ---- Report lists ----

void DeleteSelectedListCtrlItems(QTreeWidget& list, QWidget* button) {
  const std::vector<int> rows = SelectedRows(list);
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) delete list.takeTopLevelItem(*it);
  if (list.topLevelItemCount() > 0) SelectListCtrlRow(0, list);
  EnableButton(button, list.topLevelItemCount() > 0);
}

void EnableOnListCtrlSelection(const QTreeWidget& list, QWidget* button) {
  EnableButton(button, !SelectedRows(list).empty());
}

void SelectListCtrlRow(int row, QTreeWidget& list) {
  QTreeWidgetItem* item = list.topLevelItem(row);
  if (!item) return;
  item->setSelected(true);
  list.setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
  list.scrollToItem(item);
}

int GetSelectedListRow(const QTreeWidget& list) {
  const std::vector<int> rows = SelectedRows(list);
  return rows.empty() ? -1 : rows.front();
}
