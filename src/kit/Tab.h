#pragma once
// The table list: the middle column of the main window. It shows the rows of
// one configuration table at a time, in bands of colour; the table modules
// fill it (they choose kind and view, it sets the headings from its column
// sets, they write the cells row by row). Rows are never selected: all
// selection happens in the tree. A click on a heading asks the tree to sort
// (message 0x8005).
//
// It keeps, for every table kind and view, the sort column and direction of
// the list, and a cache of every cell text as last set; the rows are drawn
// from that cache.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ReportList.h"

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
  // Colours as 0x00BBGGRR: the list's background (the lighter band) and the
  // band colour (the darker band).
  static constexpr std::uint32_t kBackgroundColour = 0xBBCCD5;
  static constexpr std::uint32_t kBandColour = 0xACC1CC;
  static constexpr int kImageSize = 16;
  // Room left between a cell's edges and its text.
  static constexpr int kCellInset = 6;

  explicit CTab(QWidget* parent = nullptr);
  ~CTab() override;

  // Shows a kind with one view: the title, no rows, the columns of the table
  // (the state's own column set when null) with the column count of
  // (kind, view), and the sort mark of that state.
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

  // The sort state of (kind, view); views beyond the kind's use view 0. A
  // kind out of range gets a scratch state that no table uses.
  TableSortState& SortState(int kind, int view);
  // The view shown for the kind: the module's current view for kinds 0, 1
  // and 3, else 0.
  int CurrentViewOf(int kind) const;
  // The cached text of a cell (empty when it was never set).
  const std::string& CachedText(int row, int column) const;
  int CachedRowCount() const;
  // The image index a row was inserted with (-1 for none or no such row).
  int RowImageIndex(int row) const;

  // How a row is drawn: rows come in bands of two, two in the band colour
  // then two in the background colour; a row image n (n above 0) shows as
  // n + 1 in the band colour and as n in the background colour.
  struct RowLook {
    std::uint32_t fillColour = kBackgroundColour;  // 0x00BBGGRR
    int image = -1;                                 // picture to draw, -1 none
  };
  static RowLook LookOfRow(int row, int image);

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // A click on a row does nothing: no row becomes current or selected.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

 private:
  void OnHeadingClicked(int column);

  std::array<TableSortState, kKindCount * kViewsPerKind> states_{};
  TableSortState scratchState_;
  std::array<std::vector<std::string>, kCacheColumns> cache_{};
};

// The table list of the program, or null while there is none.
CTab* TheTab();
