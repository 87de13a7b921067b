/*
 * Keeps the rows on screen and a cache of their texts in step, and holds a sort state per kind and
 * view. A table is built in order: ShowTable clears the list and sets the headings, InsertRow
 * appends a row, then SetCellText fills its cells. A heading click sorts nothing here; it posts
 * the column number to the tree.
 */
#include "shell/Tab.h"

#include <QHeaderView>

#include "platform/Messages.h"
#include "platform/Texts.h"
#include "shell/NexaloApp.h"
#include "shell/Tree.h"

namespace {
CTab* g_tab = nullptr;
const std::string kEmpty;
}  // namespace

CTab* TheTab() { return g_tab; }

CTab::CTab(QWidget* parent) : platform::ReportList(parent) {
  g_tab = this;
  setSelectionMode(QAbstractItemView::NoSelection);
  header()->setSectionsClickable(true);
  connect(header(), &QHeaderView::sectionClicked, this, [](int column) {
    if (CTree* tree = TheTree())
      platform::PostMessageTo(tree, platform::WM_SORT_TABLE, static_cast<platform::WPARAM>(column), 0);
  });
}

CTab::~CTab() {
  // A list created later may already have taken the pointer, which must then stay.
  if (g_tab == this) g_tab = nullptr;
}

TableSortState& CTab::SortState(int kind, int view) {
  if (kind < 0 || kind >= kKindCount) kind = 0;
  if (view < 0 || view >= kViewsPerKind) view = 0;
  // Twelve slots per kind: kind 3, view 2 is slot 3 * 12 + 2 = 38.
  return states_[static_cast<std::size_t>(kind * kViewsPerKind + view)];
}

int CTab::CurrentViewOf(int kind) const {
  if (kind != 0 && kind != 1 && kind != 3) return 0;
  const CTree* tree = TheTree();
  return tree ? tree->Module(kind)->CurrentViewIndex() : 0;
}

void CTab::ShowTable(int kind, int view, unsigned titleStringId, const platform::ColumnDesc* columns) {
  theApp().SetTitle(titleStringId, 0);
  DeleteAllColumns();
  const TableSortState& state = SortState(kind, view);
  InsertColumns(this, state.columnCount, columns);
  // The mark is stored under the module's current view, so for kinds 0, 1 and 3 that view must
  // already be the one shown.
  SetSortMark(kind, state.sortColumn, state.direction);
}

void CTab::DeleteAllRows() {
  clear();
  // The cache must empty with the rows, because its length decides which row number InsertRow
  // accepts next.
  for (auto& column : cache_) column.clear();
}

void CTab::DeleteAllColumns() {
  DeleteAllRows();
  setColumnCount(0);
}

void CTab::SetSortMark(int kind, int column, int direction) {
  TableSortState& state = SortState(kind, CurrentViewOf(kind));
  // Without a column set no arrow is drawn, yet the sort column and direction are still stored.
  if (!state.columns.empty())
    SetHeaderSortArrows(this, column, direction, std::min<int>(state.columnCount, static_cast<int>(state.columns.size())),
                        state.columns.data());
  state.sortColumn = column;
  state.direction = direction;
}

bool CTab::InsertRow(int row, int /*image*/) {
  // With three rows present, only row 3 is accepted.
  if (row != CachedRowCount()) return false;
  auto* item = new QTreeWidgetItem(this);
  for (int c = 0; c < columnCount(); ++c) item->setTextAlignment(c, headerItem()->textAlignment(c));
  // All 100 cache columns grow together, shown or not, so column 0 can give the row count.
  for (auto& column : cache_) column.emplace_back();
  return true;
}

bool CTab::SetCellText(int row, int column, const std::string& text) {
  if (column < 0 || column >= kCacheColumns || row < 0 || row >= CachedRowCount()) return false;
  cache_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = text;
  if (QTreeWidgetItem* item = topLevelItem(row)) item->setText(column, QString::fromStdString(text));
  return true;
}

bool CTab::SetCellTextById(int row, int column, unsigned stringId) {
  return SetCellText(row, column, platform::LoadText(stringId));
}

// The reference points into the cache: copy the text before inserting or deleting rows.
const std::string& CTab::CachedText(int row, int column) const {
  if (column < 0 || column >= kCacheColumns || row < 0 || row >= CachedRowCount()) return kEmpty;
  return cache_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

int CTab::CachedRowCount() const { return static_cast<int>(cache_[0].size()); }
