#include "kit/Tab.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "platform/Messages.h"
#include "platform/Texts.h"
#include "kit/ImageLists.h"
#include "kit/NexaloApp.h"
#include "shell/TabColumnSets.h"
#include "kit/TableModule.h"
#include "shell/Tree.h"

namespace {

CTab* g_tab = nullptr;
const std::string kEmpty;

// Row data: the image index the row was inserted with.
constexpr int kRowImageRole = Qt::UserRole + 1;
// Left margin of the row image inside the item column.
constexpr int kImageLeft = 2;

}  // namespace

CTab* TheTab() { return g_tab; }

CTab::CTab(QWidget* parent) : platform::ReportList(parent) {
  g_tab = this;

  // A display only: nothing is ever selected, current or edited here.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::NoFocus);
  setAllColumnsShowFocus(false);
  header()->setSectionsClickable(true);
  header()->setHighlightSections(false);
  connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { OnHeadingClicked(column); });

  // The view's font (a sans face of 8 points) and the list's background.
  QFont viewFont = QApplication::font();
  viewFont.setPointSize(8);
  viewFont.setWeight(QFont::Normal);
  setFont(viewFont);
  QPalette colours = palette();
  const QColor background = platform::ColorFromRef(kBackgroundColour);
  colours.setColor(QPalette::Base, background);
  colours.setColor(QPalette::AlternateBase, background);
  colours.setColor(QPalette::Text, Qt::black);
  setPalette(colours);
  viewport()->setPalette(colours);
  setAlternatingRowColors(false);

  // Every (kind, view) starts with the columns and the order of its set.
  for (const TabColumnSet& set : TabColumnSets()) {
    TableSortState& state = SortState(set.kind, set.view);
    state.toggle = 0;
    state.sortColumn = set.sortColumn;
    state.direction = set.direction;
    state.columns = set.columns;
    state.columnCount = static_cast<int>(set.columns.size());
  }

  // The extensions are shown first, sorted by "Number" ascending.
  const TableSortState& shown = SortState(TK_EXTENSIONS, CurrentViewOf(TK_EXTENSIONS));
  InsertColumns(this, shown.columnCount, shown.columns.data());
  SetSortMark(TK_EXTENSIONS, 4, platform::kSortAscending);
}

CTab::~CTab() {
  if (g_tab == this) g_tab = nullptr;
}

TableSortState& CTab::SortState(int kind, int view) {
  if (kind < 0 || kind >= kKindCount) {
    scratchState_ = TableSortState{};
    return scratchState_;
  }
  if (view < 0 || view >= kViewsPerKind) view = 0;
  return states_[static_cast<std::size_t>(kind * kViewsPerKind + view)];
}

int CTab::CurrentViewOf(int kind) const {
  if (kind != TK_EXTENSIONS && kind != TK_GROUPS && kind != TK_TRUNK_NUMBERS) return 0;
  const CTree* tree = TheTree();
  const CTableModule* module = tree ? tree->Module(kind) : nullptr;
  const int view = module ? module->CurrentViewIndex() : 0;
  return view >= 0 && view < kViewsPerKind ? view : 0;
}

void CTab::ShowTable(int kind, int view, unsigned titleStringId, const platform::ColumnDesc* columns) {
  theApp().SetTitle(titleStringId, 0);
  DeleteAllColumns();
  const TableSortState& state = SortState(kind, view);
  int count = state.columnCount;
  if (!columns) {
    columns = state.columns.data();
    count = std::min(count, static_cast<int>(state.columns.size()));
  }
  InsertColumns(this, count, columns);
  SetSortMark(kind, state.sortColumn, state.direction);
}

void CTab::DeleteAllRows() {
  clear();
  for (auto& column : cache_) column.clear();
}

void CTab::DeleteAllColumns() {
  DeleteAllRows();
  setColumnCount(0);
}

void CTab::SetSortMark(int kind, int column, int direction) {
  if (kind < 0 || kind >= kKindCount) return;
  TableSortState& state = SortState(kind, CurrentViewOf(kind));
  const int count = std::min(state.columnCount, static_cast<int>(state.columns.size()));
  SetHeaderSortArrows(this, column, direction, count, state.columns.data());
  state.sortColumn = column;
  state.direction = direction;
}

bool CTab::InsertRow(int row, int image) {
  // The cache appends: a row anywhere but at the end would shift it.
  if (row != CachedRowCount()) return false;
  auto* item = new QTreeWidgetItem;
  item->setFlags(Qt::ItemIsEnabled);
  item->setData(0, kRowImageRole, image < 0 ? -1 : image);
  const int height = std::max(kImageSize + 2, QFontMetrics(font()).height() + 4);
  item->setSizeHint(0, QSize(0, height));
  addTopLevelItem(item);
  for (auto& column : cache_) column.emplace_back();
  return true;
}

bool CTab::SetCellText(int row, int column, const std::string& text) {
  if (column < 0 || column >= kCacheColumns || row < 0 || row >= CachedRowCount()) return false;
  cache_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = text;
  if (column < columnCount())
    if (QTreeWidgetItem* item = topLevelItem(row)) item->setText(column, QString::fromStdString(text));
  return true;
}

bool CTab::SetCellTextById(int row, int column, unsigned stringId) {
  return SetCellText(row, column, platform::LoadText(stringId));
}

const std::string& CTab::CachedText(int row, int column) const {
  if (column < 0 || column >= kCacheColumns || row < 0 || row >= CachedRowCount()) return kEmpty;
  return cache_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

int CTab::CachedRowCount() const { return static_cast<int>(cache_[0].size()); }

int CTab::RowImageIndex(int row) const {
  const QTreeWidgetItem* item = row >= 0 ? topLevelItem(row) : nullptr;
  return item ? item->data(0, kRowImageRole).toInt() : -1;
}

CTab::RowLook CTab::LookOfRow(int row, int image) {
  const bool banded = row >= 0 && row % 4 < 2;  // rows 0, 1, 4, 5, ...
  RowLook look;
  look.fillColour = banded ? kBandColour : kBackgroundColour;
  look.image = image > 0 ? (banded ? image + 1 : image) : -1;
  return look;
}

void CTab::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int row = index.row();
  const QRect bounds = option.rect;
  const QHeaderView* head = header();
  const int rowLeft = -head->offset();
  const int rowRight = head->length() - head->offset();
  const RowLook look = LookOfRow(row, RowImageIndex(row));

  // The item column: its left part holds the row image.
  const bool itemColumnShown = columnCount() > 0 && !head->isSectionHidden(0);
  const int itemLeft = itemColumnShown ? head->sectionViewportPosition(0) : rowLeft;
  const int itemWidth = itemColumnShown ? head->sectionSize(0) : 0;
  // The picture's own area inside the item column (empty without an image).
  const int imageLeft = itemLeft + kImageLeft;
  const int imageWidth = RowImageIndex(row) > 0 ? std::clamp(itemWidth - kImageLeft, 0, kImageSize) : 0;

  painter->save();
  // The band under the whole row; a row image covers its own area with the
  // picture made for the band.
  painter->fillRect(QRect(rowLeft, bounds.top(), rowRight - rowLeft, bounds.height()),
                    platform::ColorFromRef(look.fillColour));

  if (look.image >= 0 && imageWidth > 0) {
    const QImage picture = RowPicture(look.image);
    if (!picture.isNull()) {
      painter->save();
      painter->setClipRect(QRect(itemLeft, bounds.top(), itemWidth, bounds.height()));
      painter->drawImage(QPoint(imageLeft, bounds.top() + (bounds.height() - kImageSize) / 2), picture);
      painter->restore();
    }
  }

  // The cells from the cache; the item column's text is never drawn.
  painter->setFont(font());
  painter->setPen(palette().color(QPalette::Text));
  const int visibleRight = viewport()->width();
  const int columns = std::min(columnCount(), static_cast<int>(kCacheColumns));
  const QTreeWidgetItem* heading = headerItem();
  for (int c = 1; c < columns; ++c) {
    if (head->isSectionHidden(c)) continue;
    const int left = head->sectionViewportPosition(c);
    const int width = head->sectionSize(c);
    if (left >= visibleRight) break;
    if (left + width <= 0) continue;
    const QRect textRect(left + kCellInset, bounds.top(), width - 2 * kCellInset, bounds.height());
    if (textRect.width() <= 0) continue;
    const std::string& text = CachedText(row, c);
    if (text.empty()) continue;
    const bool right = (Qt::Alignment::fromInt(heading->textAlignment(c)) & Qt::AlignRight) != 0;
    painter->drawText(textRect, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                      QString::fromStdString(text));
  }
  painter->restore();
}

void CTab::mousePressEvent(QMouseEvent* event) { event->accept(); }
void CTab::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void CTab::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void CTab::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

QModelIndex CTab::moveCursor(CursorAction, Qt::KeyboardModifiers) { return {}; }

void CTab::OnHeadingClicked(int column) {
  // The tree sorts the shown table; the wait cursor shows while it is asked.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  platform::PostMessageTo(TheTree(), platform::WM_SORT_TABLE, static_cast<platform::WPARAM>(column), 0);
  QGuiApplication::restoreOverrideCursor();
}
