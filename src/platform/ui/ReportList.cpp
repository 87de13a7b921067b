/*
 * Builds flat, table-like lists on QTreeWidget. InsertColumns sets up headings from descriptors,
 * AddRow appends rows that take over the headings' alignment, and each row carries a number in
 * column 0 by which selections are set and read. Columns therefore have to be in place before rows
 * are added. Sort arrows are passed on to the functions of ReportHeader.
 */
#include "platform/ui/ReportList.h"

#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>
#include <set>

#include "platform/Texts.h"
#include "platform/ui/ReportHeader.h"

namespace platform {
namespace {

constexpr int kDataRole = Qt::UserRole;
Qt::Alignment HeadingAlignment(const ColumnDesc& column) {
  return (column.leftAligned ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

}  // namespace

QColor ColorFromRef(std::uint32_t colorRef) {
  // The low byte is red: 0x000080FF gives red 255, green 128, blue 0. The top byte is ignored.
  return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                static_cast<int>((colorRef >> 16) & 0xFF));
}

ReportList::ReportList(QWidget* parent) : QTreeWidget(parent) {
  // Installed first, as the header() calls below must configure this header and not the default
  // one. SetHeaderSortArrows also looks for this class to decide whether an icon is needed.
  setHeader(new ReportHeader(this));
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setItemsExpandable(false);
  header()->setSectionsMovable(false);
  header()->setStretchLastSection(false);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ReportList::InsertColumns(QTreeWidget* list, int count, const ColumnDesc* columns) {
  if (!list) return;
  // A missing table or a negative count leaves the list with no columns.
  count = columns ? std::max(count, 0) : 0;
  list->setColumnCount(count);
  QTreeWidgetItem* heading = list->headerItem();
  for (int c = 0; c < count; ++c) {
    heading->setText(c, QString::fromStdString(LoadText(columns[c].stringId)));
    heading->setTextAlignment(c, HeadingAlignment(columns[c]));
    heading->setIcon(c, QIcon());
    // An invalid QVariant takes the arrow slot away, whereas a stored 0 would keep an empty one.
    // The icon is cleared too, since lists with another header show their arrow there.
    heading->setData(c, kHeaderArrowRole, QVariant());
    list->setColumnHidden(c, columns[c].width <= 0);
    if (columns[c].width > 0) list->setColumnWidth(c, columns[c].width);
  }
}

void ReportList::SetHeaderSortArrows(QTreeWidget* list, int sortColumn, int direction, int count,
                                     const ColumnDesc* columns) {
  // The qualification picks the free function; the bare name would find this member and call
  // itself without end.
  platform::SetHeaderSortArrows(list, sortColumn, direction, count, columns);
}

int ReportList::HeaderArrow(const QTreeWidget* list, int column) { return platform::HeaderArrow(list, column); }

QString PbxCell(const PbxText& text) { return QString::fromStdString(text.ToUi()); }

int ReportList::AddRow(const QStringList& texts, std::int64_t data) {
  // Constructing the item with the list as parent appends it as a top-level row and gives the list
  // ownership.
  auto* item = new QTreeWidgetItem(this, texts);
  item->setData(0, kDataRole, QVariant::fromValue<qlonglong>(data));
  const QTreeWidgetItem* heading = headerItem();
  // Copied once, so a later change of the headings' alignment does not reach rows already added.
  for (int c = 0; c < columnCount(); ++c) item->setTextAlignment(c, Qt::Alignment::fromInt(heading->textAlignment(c)));
  return topLevelItemCount() - 1;
}

std::int64_t ReportList::RowData(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  // A row outside the list gives 0, the same as a row added without data.
  return item ? item->data(0, kDataRole).toLongLong() : 0;
}

QString ReportList::CellText(int row, int column) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->text(column) : QString();
}

void ReportList::SelectRowsWithData(const std::vector<std::int64_t>& data) {
  // One clear, then only the rows asked for are touched: a big list with a
  // few rows to select costs one pass.
  clearSelection();
  if (data.empty()) return;
  // Repeated values collapse in the set, and each row needs one look-up instead of a scan of
  // `data`. Rows sharing a wanted value are all selected.
  const std::set<std::int64_t> wanted(data.begin(), data.end());
  for (int row = 0; row < topLevelItemCount(); ++row)
    if (wanted.count(RowData(row)) > 0) topLevelItem(row)->setSelected(true);
}

std::vector<std::int64_t> ReportList::SelectedData() const {
  std::vector<std::int64_t> data;
  for (int row = 0; row < topLevelItemCount(); ++row)
    if (topLevelItem(row)->isSelected()) data.push_back(RowData(row));
  return data;
}

}  // namespace platform
