/*
 * Fills a tree widget so that it works as a flat table with sortable-looking headings. Columns
 * come first: they set the heading alignment that each new row copies, and setting them empties
 * the list. Rows carry a 64-bit value beside their texts, and selection is saved and restored
 * through those values rather than row numbers. Nothing here sorts; the arrows only show the
 * column and direction they are given.
 */
#include "platform/ReportList.h"

#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "platform/Texts.h"

namespace platform {
namespace {

constexpr int kDataRole = Qt::UserRole;

// The small arrows drawn beside a sorted heading (10 pixels wide).
QIcon ArrowIcon(int direction) {
  // Any direction but the two constants leaves the pixmap transparent, so an unsorted heading
  // still gets an icon of the same size.
  QPixmap pixmap(10, 10);
  pixmap.fill(Qt::transparent);
  if (direction == kSortAscending || direction == kSortDescending) {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x40, 0x40, 0x40));
    QPolygon triangle;
    if (direction == kSortAscending)
      triangle << QPoint(1, 7) << QPoint(9, 7) << QPoint(5, 2);
    else
      triangle << QPoint(1, 3) << QPoint(9, 3) << QPoint(5, 8);
    painter.drawPolygon(triangle);
  }
  return QIcon(pixmap);
}

Qt::Alignment HeadingAlignment(const ColumnDesc& column) {
  return (column.leftAligned ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

}  // namespace

ReportList::ReportList(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setItemsExpandable(false);
  header()->setSectionsMovable(false);
  header()->setStretchLastSection(false);
}

void ReportList::InsertColumns(QTreeWidget* list, int count, const ColumnDesc* columns) {
  if (!list) return;
  // Removes the rows only; the heading item stays and is rewritten below.
  list->clear();
  count = std::max(count, 0);
  list->setColumnCount(count);
  QTreeWidgetItem* heading = list->headerItem();
  for (int c = 0; c < count; ++c) {
    heading->setText(c, QString::fromStdString(LoadText(columns[c].stringId)));
    heading->setTextAlignment(c, HeadingAlignment(columns[c]));
    // Takes away an arrow left from the columns shown before.
    heading->setIcon(c, QIcon());
    list->setColumnWidth(c, columns[c].width);
    // Set for each column, not just the hidden ones, so that a column hidden by an earlier table
    // shows again.
    list->setColumnHidden(c, columns[c].width == 0);
  }
}

void ReportList::SetHeaderSortArrows(QTreeWidget* list, int sortColumn, int direction, int count,
                                     const ColumnDesc* columns) {
  if (!list) return;
  QTreeWidgetItem* heading = list->headerItem();
  // Keeps the loop within the columns the list really has.
  count = std::min(count, list->columnCount());
  for (int c = 0; c < count; ++c) {
    heading->setIcon(c, ArrowIcon(c == sortColumn ? direction : 0));
    heading->setTextAlignment(c, HeadingAlignment(columns[c]));
  }
}

int ReportList::AddRow(const QStringList& texts, std::int64_t data) {
  auto* item = new QTreeWidgetItem(this, texts);
  // Stored as qlonglong, which RowData reads back whole with toLongLong.
  item->setData(0, kDataRole, QVariant::fromValue<qlonglong>(data));
  const QTreeWidgetItem* heading = headerItem();
  for (int c = 0; c < columnCount(); ++c) item->setTextAlignment(c, heading->textAlignment(c));
  return topLevelItemCount() - 1;
}

std::int64_t ReportList::RowData(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  // A row that does not exist reads as 0, the same as a row added without data.
  return item ? item->data(0, kDataRole).toLongLong() : 0;
}

QString ReportList::CellText(int row, int column) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->text(column) : QString();
}

void ReportList::SelectRowsWithData(const std::vector<std::int64_t>& data) {
  for (int row = 0; row < topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = topLevelItem(row);
    // Rows sharing a value are selected together; rows whose value is not listed are deselected.
    item->setSelected(std::find(data.begin(), data.end(), RowData(row)) != data.end());
  }
}

std::vector<std::int64_t> ReportList::SelectedData() const {
  std::vector<std::int64_t> data;
  for (int row = 0; row < topLevelItemCount(); ++row)
    if (topLevelItem(row)->isSelected()) data.push_back(RowData(row));
  return data;
}

}  // namespace platform
