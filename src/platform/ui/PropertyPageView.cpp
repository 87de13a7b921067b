/*
 * Remembers what is selected, scrolled to and shown on a page, and puts it back once the page has
 * been filled again. The constructor takes the snapshot and Restore applies it: tabs first, then
 * list boxes, then tree lists. Rows are remembered by their texts, since a refill may move them to
 * other indices.
 */
#include "platform/ui/PropertyPageView.h"

#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

#include "platform/ui/ListBox.h"

namespace platform {

namespace {

// Takes every column, so two rows count as the same only when all their columns agree.
QStringList RowTexts(const QTreeWidgetItem& row) {
  QStringList texts;
  for (int c = 0; c < row.columnCount(); ++c) texts << row.text(c);
  return texts;
}

// The rows holding `texts`, each row taken once, in row order.
template <class Text, class RowText>
std::vector<int> RowsHolding(const std::vector<Text>& texts, int count, RowText rowText) {
  // A row already taken is skipped, so equal texts find separate rows: "A", "A" looked up in rows
  // A, B, A gives 0 and then 2. A text with no row left adds nothing. The result is sorted so that
  // it can be compared with a selection read in row order.
  std::vector<int> rows;
  for (const Text& text : texts)
    for (int row = 0; row < count; ++row)
      if (rowText(row) == text && std::find(rows.begin(), rows.end(), row) == rows.end()) {
        rows.push_back(row);
        break;
      }
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace

PropertyPageView::PropertyPageView(const QWidget& page) {
  for (ListBox* list : page.findChildren<ListBox*>()) {
    ListRows view{list, {}, list->verticalScrollBar()->value()};
    for (int row : list->GetSelItems()) view.selected.push_back(list->GetText(row));
    lists_.push_back(std::move(view));
  }
  for (QTreeWidget* list : page.findChildren<QTreeWidget*>()) {
    ReportRows view{list, {}, {}, list->verticalScrollBar()->value()};
    for (int row = 0; row < list->topLevelItemCount(); ++row)
      if (list->topLevelItem(row)->isSelected()) view.selected.push_back(RowTexts(*list->topLevelItem(row)));
    if (const QTreeWidgetItem* current = list->currentItem()) view.current = RowTexts(*current);
    reports_.push_back(std::move(view));
  }
  for (QTabWidget* tabs : page.findChildren<QTabWidget*>()) tabs_.push_back({tabs, tabs->currentIndex()});
}

void PropertyPageView::Restore() const {
  for (const Tab& tab : tabs_)
    if (tab.tabs && tab.index >= 0 && tab.index < tab.tabs->count() && tab.tabs->currentIndex() != tab.index)
      tab.tabs->setCurrentIndex(tab.index);
  for (const ListRows& view : lists_) {
    ListBox* list = view.list;
    if (!list) continue;
    // Looked up only now, list by list, because announcing an earlier list's selection may have
    // refilled this one.
    const std::vector<int> rows =
        RowsHolding(view.selected, list->GetCount(), [list](int row) { return list->GetText(row); });
    // Rows that are gone leave the selection the page made itself.
    if (!rows.empty() && rows != list->GetSelItems()) {
      // These calls announce nothing, so the notice is emitted once by hand below, when the whole
      // selection stands. NoUpdate moves the current row without touching the selection.
      list->SelectOnly(-1);
      for (int row : rows) list->SetSel(row, true);
      list->setCurrentRow(rows.front(), QItemSelectionModel::NoUpdate);
      emit list->selectNotice();
    }
    // Scrolled last, as changing the current row can itself scroll the list.
    list->verticalScrollBar()->setValue(view.scrolled);
  }
  for (const ReportRows& view : reports_) {
    QTreeWidget* list = view.list;
    if (!list) continue;
    const auto rowText = [list](int row) { return RowTexts(*list->topLevelItem(row)); };
    const std::vector<int> rows = RowsHolding(view.selected, list->topLevelItemCount(), rowText);
    std::vector<int> now;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
      if (list->topLevelItem(row)->isSelected()) now.push_back(row);
    if (!rows.empty() && rows != now) {
      // With no current row remembered, the text list is empty and matches no row that has
      // columns, so the current item is left alone.
      const std::vector<int> current = RowsHolding(std::vector<QStringList>{view.current}, list->topLevelItemCount(), rowText);
      list->clearSelection();
      if (!current.empty()) list->setCurrentItem(list->topLevelItem(current.front()), 0, QItemSelectionModel::NoUpdate);
      // Nothing is emitted by hand here: QTreeWidget signals its selection changes itself, even
      // those made by code.
      for (int row : rows) list->topLevelItem(row)->setSelected(true);
    }
    list->verticalScrollBar()->setValue(view.scrolled);
  }
}

}  // namespace platform
