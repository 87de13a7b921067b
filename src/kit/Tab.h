#pragma once
// The table list: the middle column of the main window. It shows the rows of
// one configuration table at a time, in bands of colour; the table modules
// choose kind and view, it sets the headings from its column sets, and the
// rows come from the module's CTableRows, asked on demand for the rows in
// sight only. Rows are never selected: all selection happens in the tree. A
// click on a heading asks the tree to sort (message 0x8005).
//
// It keeps, for every table kind and view, the sort column and direction of
// the list.
#include <QTreeView>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/TableList.h"
#include "kit/TableRows.h"
#include "platform/ui/ReportList.h"

class CTabModel;

class CTab : public QTreeView, public CTableList {
 public:
  static constexpr int kViewsPerKind = 12;
  static constexpr int kKindCount = 18;
  // The most columns a column set has, and a pushed row holds.
  static constexpr int kMaxColumns = 100;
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
  void ShowTable(int kind, int view, unsigned titleStringId, const platform::ColumnDesc* columns) override;
  // Replaces the columns by the first `count` descriptors: heading in the
  // current language, width (0 hides), alignment, no sort arrow. The rows stay.
  void InsertColumns(int count, const platform::ColumnDesc* columns);
  // A heading's text (UTF-8) in place of the one of its descriptor.
  void SetHeading(int column, const std::string& text);
  // Every row gone.
  void DeleteAllRows();
  // Every row and every column gone.
  void DeleteAllColumns();
  // The sort arrow of (kind, current view of the kind) on `column`; stores
  // column and direction in that state.
  void SetSortMark(int kind, int column, int direction) override;

  // The rows to show (a reset of the view); null for none. The list never
  // owns them: set them again whenever their count or order changes, and
  // call ReleaseRows before they go away.
  void SetRows(const CTableRows* rows) override;
  // No rows shown any more if `rows` were the ones shown.
  void ReleaseRows(const CTableRows* rows) override;
  void PatchRows(const CTableRows* rows, const CLeafPatch& patch) override;

  // The sort state of (kind, view); views beyond the kind's use view 0. A
  // kind out of range gets a scratch state that no table uses.
  TableSortState& SortState(int kind, int view) override;
  // The view shown for the kind: the module's current view for kinds 0, 1
  // and 3, else 0.
  int CurrentViewOf(int kind) const;

  // What is shown: rows, columns, a cell's text (empty outside them), the
  // picture a row was given (-1 for none or no such row), and the headings.
  int RowCount() const;
  int ColumnCount() const;
  std::string CellText(int row, int column) const;
  int RowImageIndex(int row) const;
  // Test seam: a heading's text as the user reads it.
  std::string HeadingText(int column) const;
  Qt::Alignment HeadingAlignment(int column) const;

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
  void changeEvent(QEvent* event) override;

 private:
  void OnHeadingClicked(int column);
  void UpdateRowHeight();

  CTabModel* model_;
  std::array<TableSortState, kKindCount * kViewsPerKind> states_{};
  TableSortState scratchState_;
};

// The table list of the program, or null while there is none.
CTab* TheTab();
