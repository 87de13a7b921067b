/*
 * Stores each heading's sort picture as model data under kHeaderArrowRole and paints it from
 * there. SetHeaderSortArrows writes the role, HeaderArrow reads it back, and
 * ReportHeader::paintSection draws the heading by hand when the role holds a value. Under another
 * header class, the same picture goes out as the decoration icon.
 */
#include "platform/ui/ReportHeader.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTreeView>
#include <algorithm>

#include "platform/ListSort.h"

namespace platform {

QPixmap HeaderArrowPixmap(int image) {
  QPixmap pixmap(kHeaderArrowWidth, kHeaderArrowWidth);
  pixmap.fill(Qt::transparent);
  if (image != kSortAscending && image != kSortDescending) return pixmap;
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x40, 0x40, 0x40));
  QPolygon triangle;
  // Coordinates grow downwards: the ascending triangle has its tip at y 2 above a base at y 7, the
  // descending one its tip at y 8 below a base at y 3.
  if (image == kSortAscending)
    triangle << QPoint(1, 7) << QPoint(9, 7) << QPoint(5, 2);
  else
    triangle << QPoint(1, 3) << QPoint(9, 3) << QPoint(5, 8);
  painter.drawPolygon(triangle);
  return pixmap;
}

ReportHeader::ReportHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void ReportHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const QVariant arrow = model() ? model()->headerData(logicalIndex, orientation(), kHeaderArrowRole) : QVariant();
  // A heading without the slot is left to Qt's own painting and keeps its full text width.
  if (!arrow.isValid() || !rect.isValid()) {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    return;
  }
  QStyleOptionHeader option;
  initStyleOption(&option);
  initStyleOptionForIndex(&option, logicalIndex);
  option.rect = rect;
  // The icon and Qt's own sort indicator are cleared, or they could be drawn as well as the arrow.
  option.icon = QIcon();
  option.sortIndicator = QStyleOptionHeader::None;

  painter->save();
  style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
  QStyleOptionHeader label = option;
  label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
  // QRect::right() is the last pixel inside: with a label ending at 99 the arrow covers 90 to 99,
  // and the text below then ends at 87, two pixels clear of it.
  const QRect arrowRect(label.rect.right() - kHeaderArrowWidth + 1, rect.center().y() - kHeaderArrowWidth / 2,
                        kHeaderArrowWidth, kHeaderArrowWidth);
  label.rect.setRight(label.rect.right() - kHeaderArrowWidth - 2);
  if (label.rect.width() > 0) style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
  const int image = arrow.toInt();
  if (image == kSortAscending || image == kSortDescending) {
    // Keeps the arrow from spilling over the neighbouring heading when the column is narrower than
    // the arrow; restore() lifts the clip.
    painter->setClipRect(rect);
    painter->drawPixmap(arrowRect.topLeft(), HeaderArrowPixmap(image));
  }
  painter->restore();
}

void SetHeaderSortArrows(QTreeView* list, int sortColumn, int direction, int count, const ColumnDesc* columns) {
  QAbstractItemModel* model = list ? list->model() : nullptr;
  if (!model || !columns) return;
  const bool ownHeader = dynamic_cast<ReportHeader*>(list->header()) != nullptr;
  // The model may have fewer columns than asked for; `columns` must hold a descriptor for each one
  // that is left.
  count = std::min(count, model->columnCount());
  for (int c = 0; c < count; ++c) {
    // 0 is still a valid value, so an unsorted heading keeps its empty slot; a `sortColumn`
    // outside the range leaves every slot empty.
    const int image = c == sortColumn ? direction : 0;
    const Qt::Alignment alignment = (columns[c].leftAligned ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    model->setHeaderData(c, Qt::Horizontal, QVariant::fromValue(alignment), Qt::TextAlignmentRole);
    model->setHeaderData(c, Qt::Horizontal, image, kHeaderArrowRole);
    if (!ownHeader) model->setHeaderData(c, Qt::Horizontal, QIcon(HeaderArrowPixmap(image)), Qt::DecorationRole);
  }
}

int HeaderArrow(const QTreeView* list, int column) {
  const QAbstractItemModel* model = list ? list->model() : nullptr;
  if (!model || column < 0 || column >= model->columnCount()) return -1;
  const QVariant arrow = model->headerData(column, Qt::Horizontal, kHeaderArrowRole);
  return arrow.isValid() ? arrow.toInt() : -1;
}

}  // namespace platform
