#include "ui_helpers/ui/ListRows.h"

#include <QTreeWidget>

#include <cstdlib>
#include "platform/ui/ListBox.h"

namespace {

void EnableButton(QWidget* button, bool enable) {
  if (button) button->setEnabled(enable);
}

std::vector<std::string> RowTexts(const platform::ListBox& list) {
  std::vector<std::string> rows;
  ListBoxToList(list, rows);
  return rows;
}

std::string CellText(const QTreeWidget& list, int row) {
  const QTreeWidgetItem* item = list.topLevelItem(row);
  return item ? item->text(0).toStdString() : std::string();
}

std::vector<int> SelectedRows(const QTreeWidget& list) {
  std::vector<int> rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    if (list.topLevelItem(i)->isSelected()) rows.push_back(i);
  return rows;
}

}  // namespace

// ---- List boxes ----

void AddAndSelectLast(platform::ListBox& list, const std::string& text) {
  const int row = list.InsertString(-1, text);
  list.SelectOnly(row);
  list.SetTopIndex(row);
}

void DeleteSelectedListBoxItems(platform::ListBox& list, QWidget* button) {
  const std::vector<int> rows = list.GetSelItems();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) list.DeleteString(*it);
  list.SelectOnly(0);
  list.SetTopIndex(0);
  EnableButton(button, list.GetCount() > 0);
}

int InsertSortedListBoxItem(platform::ListBox& list, const std::string& text, const RowOrder& order) {
  const auto index = static_cast<int>(SortedInsertIndex(RowTexts(list), text, order));
  return list.InsertString(index, text);
}

void MoveSelectedListBoxItems(const platform::ListBox& source, platform::ListBox& target, QWidget* button,
                              bool sorted, const RowOrder& order) {
  std::vector<std::string> added;
  for (int row : source.GetSelItems()) {
    const std::string text = source.GetText(row);
    if (target.FindStringExact(text) >= 0) continue;
    if (sorted)
      InsertSortedListBoxItem(target, text, order);
    else
      target.InsertString(-1, text);
    added.push_back(text);
  }
  if (!added.empty()) {
    // The rows added are the selection, wherever the sort put them.
    target.SelectOnly(-1);
    int last = -1;
    for (const std::string& text : added) {
      last = target.FindStringExact(text);
      target.SetSel(last, true);
    }
    if (QListWidgetItem* item = target.item(last)) target.scrollToItem(item);
  }
  EnableButton(button, target.GetCount() > 0);
}

void EnableOnListBoxSelection(const platform::ListBox& list, QWidget* button) {
  EnableButton(button, list.GetSelCount() > 0);
}

void EnableMoveButton(const platform::ListBox& source, const platform::ListBox& target, QWidget* button,
                      int limit) {
  const int selected = source.GetSelCount();
  EnableButton(button, selected > 0 && selected + target.GetCount() <= limit);
}

void ListBoxToList(const platform::ListBox& list, std::vector<std::string>& strings) {
  for (int i = 0; i < list.GetCount(); ++i) strings.push_back(list.GetText(i));
}

MoveLimits GetListBoxMoveLimits(const platform::ListBox& list) {
  MoveLimits limits;
  const std::vector<int> selected = list.GetSelItems();
  if (selected.size() == 1 && list.GetCount() > 1) {
    limits.upBlocked = selected[0] == 0;
    limits.downBlocked = selected[0] == list.GetCount() - 1;
  }
  return limits;
}

namespace {

MoveLimits MoveSelectedRow(platform::ListBox& list, int step) {
  const std::vector<int> selected = list.GetSelItems();
  if (selected.size() != 1) return GetListBoxMoveLimits(list);
  const int from = selected[0];
  const int to = from + step;
  if (to < 0 || to >= list.GetCount()) return GetListBoxMoveLimits(list);
  const std::string text = list.GetText(from);
  const std::intptr_t data = list.GetItemData(from);
  list.DeleteString(from);
  list.InsertString(to, text, data);
  list.SelectOnly(to);
  if (QListWidgetItem* item = list.item(to)) list.scrollToItem(item);
  return GetListBoxMoveLimits(list);
}

}  // namespace

MoveLimits MoveListBoxItemUp(platform::ListBox& list) { return MoveSelectedRow(list, -1); }
MoveLimits MoveListBoxItemDown(platform::ListBox& list) { return MoveSelectedRow(list, 1); }

void ReadListBoxBitMask(const platform::ListBox& list, std::vector<std::uint32_t>& words, std::size_t index) {
  if (index >= words.size()) return;
  words[index] = 0;
  for (int i = 0; i < list.GetCount(); ++i) {
    const unsigned long value = std::strtoul(list.GetText(i).c_str(), nullptr, 10);
    words[index] |= 1u << (value % 32);
  }
}

std::string GetListBoxItemPrefix(const platform::ListBox& list, int row, const std::string& separator) {
  const std::string text = list.GetText(row);
  const std::size_t at = separator.empty() ? std::string::npos : text.find(separator);
  return at == std::string::npos ? text : text.substr(0, at);
}

// ---- Report lists ----

int InsertSortedListCtrlItem(QTreeWidget& list, const std::string& text) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i) rows.push_back(CellText(list, i));
  const auto index = static_cast<int>(SortedInsertIndex(rows, text, RowOrder{}));
  auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(text)});
  list.insertTopLevelItem(index, item);
  return index;
}

void MoveSelectedListCtrlItems(const QTreeWidget& source, QTreeWidget& target, QWidget* button, bool sorted) {
  std::vector<std::string> added;
  for (int row : SelectedRows(source)) {
    const std::string text = CellText(source, row);
    bool present = false;
    for (int i = 0; i < target.topLevelItemCount() && !present; ++i) present = CellText(target, i) == text;
    if (present) continue;
    if (sorted)
      InsertSortedListCtrlItem(target, text);
    else
      target.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromStdString(text)}));
    added.push_back(text);
  }
  if (!added.empty()) {
    target.clearSelection();
    for (const std::string& text : added)
      for (int i = 0; i < target.topLevelItemCount(); ++i)
        if (CellText(target, i) == text) {
          QTreeWidgetItem* item = target.topLevelItem(i);
          item->setSelected(true);
          target.setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
          target.scrollToItem(item);
          break;
        }
  }
  EnableButton(button, target.topLevelItemCount() > 0);
}

void DeleteSelectedListCtrlItems(QTreeWidget& list, QWidget* button) {
  const std::vector<int> rows = SelectedRows(list);
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) delete list.takeTopLevelItem(*it);
  if (list.topLevelItemCount() > 0) SelectListCtrlRow(0, list);
  EnableButton(button, list.topLevelItemCount() > 0);
}

void EnableOnListCtrlSelection(const QTreeWidget& list, QWidget* button) {
  EnableButton(button, !SelectedRows(list).empty());
}

void EnableListCtrlMove(const QTreeWidget& source, const QTreeWidget& target, QWidget* button, int limit) {
  const auto selected = static_cast<int>(SelectedRows(source).size());
  EnableButton(button, selected > 0 && selected + target.topLevelItemCount() <= limit);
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
