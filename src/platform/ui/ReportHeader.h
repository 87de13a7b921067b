#pragma once
// The heading row of the report lists and of the table list: headings with
// an arrow slot on their right that shows the sort direction. Works on any
// tree view whose model keeps header data by role (a QTreeWidget's does).
#include <QHeaderView>

class QTreeView;

namespace platform {

struct ColumnDesc;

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
