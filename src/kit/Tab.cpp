/*
 * Shows table rows it does not own and keeps a sort state and column set for each kind and view.
 * The constructor fills those states before it inserts the first columns; later ShowTable drops
 * rows and columns, lays out the new columns and sets the sort mark, after which rows can be set.
 * Cell texts and images are read through model_, and drawRow paints bands, pictures and texts
 * itself. A heading click sorts nothing here: it is posted to the tree.
 */
#include "kit/Tab.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "kit/ColumnSets.h"
#include "kit/ImageLists.h"
#include "kit/ModuleHost.h"
#include "kit/NexaloApp.h"
#include "kit/TabModel.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/Messages.h"
#include "platform/Texts.h"
#include "platform/ui/ReportHeader.h"
#include "platform/ui/WaitCursor.h"

namespace {

// The list constructed last; the destructor clears it only while it still points to the list being
// destroyed.
CTab* g_tab = nullptr;

// Left margin of the row image inside the item column.
constexpr int kImageLeft = 2;

Qt::Alignment HeadingAlignmentOf(const platform::ColumnDesc& column) {
  return (column.leftAligned ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

}  // namespace

CTab* TheTab() { return g_tab; }
CTableList* TheTableList() { return g_tab; }

// ---- The list ----

CTab::CTab(QWidget* parent) : QTreeView(parent), model_(new CTabModel(this)) {
  g_tab = this;

  // Must come before the other header() calls: setHeader replaces the header, and settings or
  // connections made on the old one would be lost.
  setHeader(new platform::ReportHeader(this));
  setModel(model_);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setItemsExpandable(false);
  header()->setSectionsMovable(false);
  header()->setStretchLastSection(false);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  // A display only: nothing is ever selected, current or edited here.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::NoFocus);
  setAllColumnsShowFocus(false);
  // The header emits sectionClicked only while its sections are clickable.
  header()->setSectionsClickable(true);
  header()->setHighlightSections(false);
  connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { OnHeadingClicked(column); });

  // The view's font (a sans face of 8 points) and the list's background.
  QFont viewFont = QApplication::font();
  viewFont.setPointSize(8);
  viewFont.setWeight(QFont::Normal);
  setFont(viewFont);
  // Needed besides changeEvent, since setting a font equal to the present one raises no
  // FontChange.
  UpdateRowHeight();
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
    state.sort.column = set.sortColumn;
    state.sort.direction = set.direction;
    state.columns = set.columns;
    state.columnCount = static_cast<int>(set.columns.size());
  }

  // The extensions are shown first, sorted by "Number" ascending.
  const TableSortState& shown = SortState(TK_EXTENSIONS, CurrentViewOf(TK_EXTENSIONS));
  InsertColumns(shown.columnCount, shown.columns.data());
  // Also stores column 4 ascending in the state of the current view, in place of the sort its
  // column set gave.
  SetSortMark(TK_EXTENSIONS, 4, platform::kSortAscending);
}

CTab::~CTab() {
  if (g_tab == this) g_tab = nullptr;
}

// States lie kind by kind, 12 views each: kind 1, view 3 is entry 15, and view 12 falls back to
// view 0. The scratch state is reset at each request for a kind out of range, so nothing written
// there lasts beyond the next one.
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
  // The frame makes the list before the tree: the list's first view has no
  // module to ask yet.
  const CTableModule* module = HostedModule(kind);
  const int view = module ? module->CurrentViewIndex() : 0;
  return view >= 0 && view < kViewsPerKind ? view : 0;
}

void CTab::ShowTable(int kind, int view, unsigned titleStringId, const platform::ColumnDesc* columns) {
  theApp().SetTitle(titleStringId, 0);
  DeleteAllColumns();
  const TableSortState& state = SortState(kind, view);
  // The count comes from the state even when the caller passes its own columns, so that array
  // needs at least as many descriptors, up to kMaxColumns. Only the state's own set is checked
  // against its size.
  int count = state.columnCount;
  if (!columns) {
    columns = state.columns.data();
    count = std::min(count, static_cast<int>(state.columns.size()));
  }
  InsertColumns(count, columns);
  // The sort is stored under CurrentViewOf(kind), so it returns to the state read above only when
  // `view` is the current view.
  SetSortMark(kind, state.sort.column, state.sort.direction);
}

void CTab::InsertColumns(int count, const platform::ColumnDesc* columns) {
  count = columns ? std::clamp(count, 0, static_cast<int>(kMaxColumns)) : 0;
  // With an unchanged count the model's columns stay as they are, so the loop below must overwrite
  // or clear each heading property, old pictures and arrows included.
  if (count != model_->ColumnCount()) model_->SetColumnCount(count);
  for (int c = 0; c < count; ++c) {
    model_->setHeaderData(c, Qt::Horizontal, QString::fromStdString(platform::LoadText(columns[c].stringId)));
    model_->setHeaderData(c, Qt::Horizontal, QVariant::fromValue(HeadingAlignmentOf(columns[c])),
                          Qt::TextAlignmentRole);
    model_->setHeaderData(c, Qt::Horizontal, QVariant(), Qt::DecorationRole);
    model_->setHeaderData(c, Qt::Horizontal, QVariant(), platform::kHeaderArrowRole);
    // Set in both cases, because the previous descriptor may have hidden this section.
    setColumnHidden(c, columns[c].width <= 0);
    if (columns[c].width > 0) setColumnWidth(c, columns[c].width);
  }
}

void CTab::SetHeading(int column, const std::string& text) {
  model_->setHeaderData(column, Qt::Horizontal, QString::fromStdString(text));
}

void CTab::DeleteAllRows() { model_->SetRows(nullptr); }

void CTab::DeleteAllColumns() {
  DeleteAllRows();
  model_->SetColumnCount(0);
}

void CTab::SetSortMark(int kind, int column, int direction) {
  if (kind < 0 || kind >= kKindCount) return;
  TableSortState& state = SortState(kind, CurrentViewOf(kind));
  const int count = std::min(state.columnCount, static_cast<int>(state.columns.size()));
  platform::SetHeaderSortArrows(this, column, direction, count, state.columns.data());
  state.sort.column = column;
  state.sort.direction = direction;
}

void CTab::SetRows(const CTableRows* rows) { model_->SetRows(rows); }

void CTab::PatchRows(const CTableRows* rows, const CLeafPatch& patch) {
  // A patch only makes sense on the rows already shown; other rows need the full reset of SetRows.
  if (model_->Rows() == rows)
    model_->PatchRows(patch);
  else
    SetRows(rows);
}

void CTab::ReleaseRows(const CTableRows* rows) {
  // Rows that have since been replaced by others are ignored, so a late release does not empty the
  // list.
  if (rows && model_->Rows() == rows) model_->SetRows(nullptr);
}

int CTab::RowCount() const { return model_->RowCount(); }

int CTab::ColumnCount() const { return model_->ColumnCount(); }

std::string CTab::CellText(int row, int column) const { return model_->CellText(row, column); }

int CTab::RowImageIndex(int row) const { return model_->RowImage(row); }

std::string CTab::HeadingText(int column) const {
  return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
}

Qt::Alignment CTab::HeadingAlignment(int column) const { return model_->HeadingAlignment(column); }

CTab::RowLook CTab::LookOfRow(int row, int image) {
  const bool banded = row >= 0 && row % 4 < 2;  // rows 0, 1, 4, 5, ...
  RowLook look;
  look.fillColour = banded ? kBandColour : kBackgroundColour;
  // Image 5 is drawn as 6 in rows 0 and 1 and as 5 in rows 2 and 3; image 0 or below gives -1, no
  // picture.
  look.image = image > 0 ? (banded ? image + 1 : image) : -1;
  return look;
}

void CTab::UpdateRowHeight() {
  // Leaves room for the picture and the text: a font height of 13 gives 17, so the minimum of 18
  // holds, while 16 gives 20.
  model_->SetRowHeight(std::max(kImageSize + 2, QFontMetrics(font()).height() + 4));
}

void CTab::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) UpdateRowHeight();
  QTreeView::changeEvent(event);
}

void CTab::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int row = index.row();
  const QRect bounds = option.rect;
  const QHeaderView* head = header();
  // Scrolled right by 40 with columns 300 wide in total, the band runs from -40 to 260, so it ends
  // with the last column.
  const int rowLeft = -head->offset();
  const int rowRight = head->length() - head->offset();
  const int rowImage = RowImageIndex(row);
  const RowLook look = LookOfRow(row, rowImage);
  const int columns = ColumnCount();

  // The item column: its left part holds the row image.
  const bool itemColumnShown = columns > 0 && !head->isSectionHidden(0);
  const int itemLeft = itemColumnShown ? head->sectionViewportPosition(0) : rowLeft;
  const int itemWidth = itemColumnShown ? head->sectionSize(0) : 0;
  // The picture's own area inside the item column (empty without an image).
  const int imageLeft = itemLeft + kImageLeft;
  // Used only to decide whether a picture is drawn: an item column of 2 pixels or less, or a
  // hidden one, gives 0. In a narrow column the clip below trims the picture.
  const int imageWidth = rowImage > 0 ? std::clamp(itemWidth - kImageLeft, 0, kImageSize) : 0;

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
      // Centres the picture in the row: a height of 20 leaves 2 pixels above it.
      painter->drawImage(QPoint(imageLeft, bounds.top() + (bounds.height() - kImageSize) / 2), picture);
      painter->restore();
    }
  }

  // The cells in sight, asked of the rows; the item column's text is never
  // drawn.
  painter->setFont(font());
  painter->setPen(palette().color(QPalette::Text));
  const int visibleRight = viewport()->width();
  for (int c = 1; c < columns; ++c) {
    if (head->isSectionHidden(c)) continue;
    const int left = head->sectionViewportPosition(c);
    const int width = head->sectionSize(c);
    // Sections cannot be moved, so later columns lie further right and the loop can end here. A
    // column scrolled out on the left is only skipped, as later ones may be in sight.
    if (left >= visibleRight) break;
    if (left + width <= 0) continue;
    // The inset is taken from both sides, so a column of 12 pixels or less has no room for text
    // and is skipped.
    const QRect textRect(left + kCellInset, bounds.top(), width - 2 * kCellInset, bounds.height());
    if (textRect.width() <= 0) continue;
    const std::string text = CellText(row, c);
    if (text.empty()) continue;
    const bool right = (HeadingAlignment(c) & Qt::AlignRight) != 0;
    painter->drawText(textRect, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                      QString::fromStdString(text));
  }
  painter->restore();
}

// The mouse handlers accept the event without calling QTreeView, so the base class neither selects
// nor makes a row current, and the event does not pass on to the parent.
void CTab::mousePressEvent(QMouseEvent* event) { event->accept(); }
void CTab::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void CTab::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void CTab::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

// An invalid index gives keyboard navigation no row to go to.
QModelIndex CTab::moveCursor(CursorAction, Qt::KeyboardModifiers) { return {}; }

void CTab::OnHeadingClicked(int column) {
  // The tree sorts the shown table; the wait cursor shows while it is asked.
  const platform::WaitCursor wait;
  // Posted rather than called, so the click handler returns before the tree handles the request
  // and possibly replaces the rows.
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_SORT_TABLE, static_cast<platform::WPARAM>(column), 0);
}
