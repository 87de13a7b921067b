#pragma once
// The table list: the middle column of the main window. It shows the rows of
// one configuration table at a time, in bands of colour; the table modules
// fill it (they choose kind and view, it sets the headings from its column
// sets, they write the cells row by row). Rows are never selected: all
// selection happens in the tree. A click on a heading asks the tree to sort
// (message 0x8005).
//
// It keeps, for every table kind and view, the sort column and direction of
// the list, and a cache of every cell text as last set.
#include <array>
#include <string>
#include <vector>

#include "platform/ReportList.h"

// The sort state of one (kind, view) and its column set.
struct TableSortState {
  int toggle = 0;       // the last sort request reversed the direction
  int sortColumn = 0;
  int direction = 0;    // platform::kSortAscending or kSortDescending
  int columnCount = 0;
  std::vector<platform::ColumnDesc> columns;
};

class CTab : public platform::ReportList {
 public:
  static constexpr int kViewsPerKind = 12;
  static constexpr int kKindCount = 18;
  static constexpr int kCacheColumns = 100;

  explicit CTab(QWidget* parent = nullptr);
  ~CTab() override;

  // Shows a kind with one view: the title, no rows, the columns of the table
  // with the column count of (kind, view), and the sort mark of that state.
  void ShowTable(int kind, int view, unsigned titleStringId, const platform::ColumnDesc* columns);
  // Every row gone and every cached cell text.
  void DeleteAllRows();
  // Every row and every column gone.
  void DeleteAllColumns();
  // The sort arrow of (kind, current view of the kind) on `column`; stores
  // column and direction in that state.
  void SetSortMark(int kind, int column, int direction);
  // Inserts an empty row (rows come in increasing order from 0 after
  // DeleteAllRows); image -1 for none. False for a row out of order.
  bool InsertRow(int row, int image);
  // Sets a cell (UTF-8) and its cached text; false for a row or column the
  // cache does not hold (column 100 or more, a row not inserted).
  bool SetCellText(int row, int column, const std::string& text);
  bool SetCellTextById(int row, int column, unsigned stringId);

  // The sort state of (kind, view); views beyond the kind's use view 0.
  TableSortState& SortState(int kind, int view);
  // The view shown for the kind: the module's current view for kinds 0, 1
  // and 3, else 0.
  int CurrentViewOf(int kind) const;
  // The cached text of a cell (empty when it was never set).
  const std::string& CachedText(int row, int column) const;
  int CachedRowCount() const;

 private:
  std::array<TableSortState, kKindCount * kViewsPerKind> states_{};
  std::array<std::vector<std::string>, kCacheColumns> cache_{};
};

// The table list of the program, or null while there is none.
CTab* TheTab();
