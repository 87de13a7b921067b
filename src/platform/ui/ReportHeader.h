#pragma once
// The heading row of the report lists and of the table list: headings with
// an arrow slot on their right that shows the sort direction. Works on any
// tree view whose model keeps header data by role (a QTreeWidget's does).
#include <QHeaderView>

class QPixmap;
class QTreeView;

namespace platform {

// One column of a report list, in display order.
struct ColumnDesc {
  unsigned stringId = 0;  // heading text in the current language
  int width = 0;          // pixels; 0 hides the column
  int leftAligned = 0;    // 1 left, 0 right
};

// Width of the heading arrows; a heading that carries the arrow slot keeps
// this much room on its right.
inline constexpr int kHeaderArrowWidth = 10;

// The heading arrow of image `image`: 1 descending, 2 ascending, anything
// else the empty picture.
QPixmap HeaderArrowPixmap(int image);

// Heading data: the picture in the heading's arrow slot (0 none,
// 1 descending, 2 ascending); no data for a heading without the slot.
inline constexpr int kHeaderArrowRole = Qt::UserRole + 7;

// A header that draws the arrow slot on the right of a heading that has one,
// the text keeping clear of it.
class ReportHeader : public QHeaderView {
 public:
  explicit ReportHeader(QWidget* parent);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// Gives the first `count` headings the arrow slot: the arrow of `direction`
// beside `sortColumn`, the empty picture beside the others; headings keep
// the alignment of their descriptor. A list without a ReportHeader shows the
// arrow as the heading's icon.
void SetHeaderSortArrows(QTreeView* list, int sortColumn, int direction, int count, const ColumnDesc* columns);
// The picture in the arrow slot of a heading; -1 when it has no slot.
int HeaderArrow(const QTreeView* list, int column);

}  // namespace platform
