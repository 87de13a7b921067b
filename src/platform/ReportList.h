#pragma once
// The report-style list control of the dialogs and the table list: columns
// from a table of {heading string id, width, left-aligned}, rows of texts
// with item data, and the small arrow beside the heading of the sorted
// column.
#include <QTreeWidget>
#include <cstdint>

namespace platform {

// One column of a report list, in display order.
struct ColumnDesc {
  unsigned stringId = 0;  // heading text in the current language
  int width = 0;          // pixels; 0 hides the column
  int leftAligned = 0;    // 1 left, 0 right
};

// Sort directions as the column sets store them.
inline constexpr int kSortDescending = 1;
inline constexpr int kSortAscending = 2;

class ReportList : public QTreeWidget {
 public:
  explicit ReportList(QWidget* parent = nullptr);

  // Replaces the columns by the first `count` descriptors of the table:
  // heading in the current language, width, alignment.
  static void InsertColumns(QTreeWidget* list, int count, const ColumnDesc* columns);
  // The arrow of `direction` beside the heading of `sortColumn`, no arrow
  // beside the others (the first `count` columns); headings keep the
  // alignment of their descriptor.
  static void SetHeaderSortArrows(QTreeWidget* list, int sortColumn, int direction, int count,
                                  const ColumnDesc* columns);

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
