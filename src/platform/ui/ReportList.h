#pragma once
// The report-style list control of the dialogs and the table list: columns
// from a table of {heading string id, width, left-aligned}, rows of texts
// with item data, and the small arrow beside the heading of the sorted
// column.
#include <QColor>
#include <QTreeWidget>
#include <cstdint>
#include <vector>

#include "platform/ListSort.h"
#include "platform/PbxText.h"
#include "platform/ui/ReportHeader.h"

namespace platform {

// A colour given as 0x00BBGGRR (red in the low byte).
QColor ColorFromRef(std::uint32_t colorRef);

// A cell of a row (ReportList::AddRow, or any list row) that shows a text the
// PBX holds, as its letters.
QString PbxCell(const PbxText& text);

class ReportList : public QTreeWidget {
 public:
  explicit ReportList(QWidget* parent = nullptr);

  // Replaces the columns by the first `count` descriptors of the table:
  // heading in the current language, width (0 hides), alignment. The rows
  // stay; headings lose their arrow slot.
  static void InsertColumns(QTreeWidget* list, int count, const ColumnDesc* columns);
  // Gives the first `count` headings the arrow slot on their right: the
  // arrow of `direction` beside `sortColumn`, the empty picture beside the
  // others; headings keep the alignment of their descriptor.
  static void SetHeaderSortArrows(QTreeWidget* list, int sortColumn, int direction, int count,
                                  const ColumnDesc* columns);
  // The picture in the arrow slot of a heading: 0 none, 1 descending,
  // 2 ascending; -1 when the heading has no arrow slot.
  static int HeaderArrow(const QTreeWidget* list, int column);

  // Appends a row of texts (UTF-8) with its item data; returns its index.
  int AddRow(const QStringList& texts, std::int64_t data = 0);
  std::int64_t RowData(int row) const;
  QString CellText(int row, int column) const;
  int RowCount() const { return topLevelItemCount(); }
  // Selects exactly the rows whose item data is in `data`.
  void SelectRowsWithData(const std::vector<std::int64_t>& data);
  // Item data of the selected rows, in row order.
  std::vector<std::int64_t> SelectedData() const;
};

}  // namespace platform
