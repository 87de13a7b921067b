#include "platform/ui/ReportList.h"

#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>

#include "platform/Texts.h"

namespace platform {
namespace {

constexpr int kDataRole = Qt::UserRole;
// Heading data: the picture in the heading's arrow slot (absent: no slot).
constexpr int kSortArrowRole = Qt::UserRole + 7;

Qt::Alignment HeadingAlignment(const ColumnDesc& column) {
  return (column.leftAligned ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

// A header that draws the arrow slot on the right of a heading, the text
// keeping clear of it.
class ReportHeader : public QHeaderView {
 public:
  explicit ReportHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    const QVariant arrow = model() ? model()->headerData(logicalIndex, orientation(), kSortArrowRole) : QVariant();
    if (!arrow.isValid() || !rect.isValid()) {
      QHeaderView::paintSection(painter, rect, logicalIndex);
      return;
    }
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    option.icon = QIcon();
    option.sortIndicator = QStyleOptionHeader::None;

    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    QStyleOptionHeader label = option;
    label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    const QRect arrowRect(label.rect.right() - kHeaderArrowWidth + 1, rect.center().y() - kHeaderArrowWidth / 2,
                          kHeaderArrowWidth, kHeaderArrowWidth);
    label.rect.setRight(label.rect.right() - kHeaderArrowWidth - 2);
    if (label.rect.width() > 0) style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
    const int image = arrow.toInt();
    if (image == kSortAscending || image == kSortDescending) {
      painter->setClipRect(rect);
      painter->drawPixmap(arrowRect.topLeft(), HeaderArrowPixmap(image));
    }
    painter->restore();
  }
};

}  // namespace

QColor ColorFromRef(std::uint32_t colorRef) {
  return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                static_cast<int>((colorRef >> 16) & 0xFF));
}

QPixmap HeaderArrowPixmap(int image) {
  QPixmap pixmap(kHeaderArrowWidth, kHeaderArrowWidth);
  pixmap.fill(Qt::transparent);
  if (image != kSortAscending && image != kSortDescending) return pixmap;
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x40, 0x40, 0x40));
  QPolygon triangle;
  if (image == kSortAscending)
    triangle << QPoint(1, 7) << QPoint(9, 7) << QPoint(5, 2);
  else
    triangle << QPoint(1, 3) << QPoint(9, 3) << QPoint(5, 8);
  painter.drawPolygon(triangle);
  return pixmap;
}

ReportList::ReportList(QWidget* parent) : QTreeWidget(parent) {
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
  count = columns ? std::max(count, 0) : 0;
  list->setColumnCount(count);
  QTreeWidgetItem* heading = list->headerItem();
  for (int c = 0; c < count; ++c) {
    heading->setText(c, QString::fromStdString(LoadText(columns[c].stringId)));
    heading->setTextAlignment(c, HeadingAlignment(columns[c]));
    heading->setIcon(c, QIcon());
    heading->setData(c, kSortArrowRole, QVariant());
    list->setColumnHidden(c, columns[c].width <= 0);
    if (columns[c].width > 0) list->setColumnWidth(c, columns[c].width);
  }
}

void ReportList::SetHeaderSortArrows(QTreeWidget* list, int sortColumn, int direction, int count,
                                     const ColumnDesc* columns) {
  if (!list || !columns) return;
  QTreeWidgetItem* heading = list->headerItem();
  // Lists with a header of their own show the arrow as the heading's icon.
  const bool ownHeader = dynamic_cast<ReportHeader*>(list->header()) != nullptr;
  count = std::min(count, list->columnCount());
  for (int c = 0; c < count; ++c) {
    const int image = c == sortColumn ? direction : 0;
    heading->setTextAlignment(c, HeadingAlignment(columns[c]));
    heading->setData(c, kSortArrowRole, image);
    if (!ownHeader) heading->setIcon(c, QIcon(HeaderArrowPixmap(image)));
  }
}

int ReportList::HeaderArrow(const QTreeWidget* list, int column) {
  if (!list || column < 0 || column >= list->columnCount()) return -1;
  const QVariant arrow = list->headerItem()->data(column, kSortArrowRole);
  return arrow.isValid() ? arrow.toInt() : -1;
}

int ReportList::AddRow(const QStringList& texts, std::int64_t data) {
  auto* item = new QTreeWidgetItem(this, texts);
  item->setData(0, kDataRole, QVariant::fromValue<qlonglong>(data));
  const QTreeWidgetItem* heading = headerItem();
  for (int c = 0; c < columnCount(); ++c) item->setTextAlignment(c, Qt::Alignment::fromInt(heading->textAlignment(c)));
  return topLevelItemCount() - 1;
}

std::int64_t ReportList::RowData(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->data(0, kDataRole).toLongLong() : 0;
}

QString ReportList::CellText(int row, int column) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->text(column) : QString();
}

void ReportList::SelectRowsWithData(const std::vector<std::int64_t>& data) {
  for (int row = 0; row < topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = topLevelItem(row);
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
