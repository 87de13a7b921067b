// The navigation tree's own selection: hit tests, clicks with Ctrl and Shift,
// the keyboard, and the painting of the selected roots and leaves.
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "shell/Tree.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

// Selected roots and leaves: white text on teal.
const QColor kSelectedBack(0, 128, 128);
const QColor kSelectedText(255, 255, 255);
const QColor kPlainBack(255, 255, 255);
const QColor kPlainText(0, 0, 0);

// The painted rectangle is recorded widened over the picture.
constexpr int kImageWidening = 18;
// The text is drawn this far right of the rectangle's left edge.
constexpr int kTextShift = 2;

int FirstSelectedLeaf(const CTreeRoot& root) {
  for (std::size_t i = 0; i < root.leaves.size(); ++i)
    if (root.leaves[i]->selected) return static_cast<int>(i);
  return -1;
}

}  // namespace

// ---- Geometry ----

QRect CTree::ItemIconRect(QTreeWidgetItem* item) const {
  if (!item || item->icon(0).isNull()) return {};
  const QRect row = visualItemRect(item);
  if (row.isEmpty()) return {};
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = row;
  option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
  option.text = item->text(0);
  option.icon = item->icon(0);
  return style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this);
}

QRect CTree::ItemLabelRect(QTreeWidgetItem* item) const {
  if (!item) return {};
  return LabelRectInRow(visualItemRect(item), item);
}

QRect CTree::LabelRectInRow(const QRect& row, QTreeWidgetItem* item) const {
  if (!item || row.isEmpty()) return {};
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = row;
  option.features |= QStyleOptionViewItem::HasDisplay;
  option.text = item->text(0);
  if (!item->icon(0).isNull()) {
    option.features |= QStyleOptionViewItem::HasDecoration;
    option.icon = item->icon(0);
  }
  const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
  // The style's text cell runs to the end of the row; the label is only as
  // wide as the text with the style's margins and the shift of the painting.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  const int width = QFontMetrics(font()).horizontalAdvance(item->text(0)) + 2 * margin + kTextShift;
  return QRect(text.left(), row.top(), std::min(width, std::max(0, row.right() - text.left() + 1)), row.height());
}

unsigned CTree::HitTest(const QPoint& point, QTreeWidgetItem** item) const {
  if (item) *item = nullptr;
  QTreeWidgetItem* found = itemAt(point);
  if (!found) return HIT_NOWHERE;
  if (item) *item = found;
  const QRect row = visualItemRect(found);
  if (point.x() < row.left()) {
    // The last step of the indentation in front of a root holds its button.
    if (!found->parent() && point.x() >= row.left() - indentation()) return HIT_ON_BUTTON;
    return HIT_ON_INDENT;
  }
  if (ItemIconRect(found).contains(point)) return HIT_ON_ICON;
  if (ItemLabelRect(found).contains(point)) return HIT_ON_LABEL;
  return HIT_ON_RIGHT;
}

// ---- Selection ----

void CTree::OnClickItem(unsigned hitFlags, QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers) {
  const int kind = KindOfItem(item);
  if (kind < 0) return;
  CNexaloApp& app = theApp();
  CTreeRoot& root = Root(kind);

  if (item == root.rootItem) {
    SelectTable(kind);
    for (auto& leaf : root.leaves) leaf->selected = 0;
    app.SelectedTableKind = kind;
    if (hitFlags & HIT_ON_BUTTON) item->setExpanded(!item->isExpanded());
    MakeCurrent(item);
    Redraw();
    return;
  }

  const int index = FindLeaf(kind, item);
  if (index < 0 || !(hitFlags & (HIT_ON_ICON | HIT_ON_LABEL))) return;
  auto& leaves = root.leaves;
  CTreeLeaf& clicked = *leaves[static_cast<std::size_t>(index)];
  const auto selectOnly = [&] {
    for (auto& leaf : leaves) leaf->selected = 0;
    clicked.selected = 1;
    root.anchorItem = item;
  };

  if (modifiers & Qt::ControlModifier) {
    clicked.selected = clicked.selected ? 0 : 1;
    root.anchorItem = item;
  } else if ((modifiers & Qt::ShiftModifier) && kind == app.SelectedTableKind) {
    const int anchor = FindLeaf(kind, root.anchorItem);
    if (anchor >= 0) {
      // The range from the anchor to the clicked leaf; the anchor stays.
      const int first = std::min(anchor, index);
      const int last = std::max(anchor, index);
      for (int i = 0; i < static_cast<int>(leaves.size()); ++i)
        leaves[static_cast<std::size_t>(i)]->selected = i >= first && i <= last ? 1 : 0;
    } else {
      selectOnly();
    }
  } else if (modifiers & Qt::ShiftModifier) {
    // Another kind was current: its leaves were cleared when it stopped being so.
    clicked.selected = 1;
    root.anchorItem = item;
  } else {
    selectOnly();
  }

  app.SelectedTableKind = kind;
  if (root.anchorItem) scrollToItem(root.anchorItem);
  SelectTable(kind);
  root.rootSelected = 0;  // a leaf, not the root, is highlighted
  MakeCurrent(item);
  Redraw();
}

void CTree::MakeCurrent(QTreeWidgetItem* item) {
  // The control's own selection stays empty: only its current item moves.
  selectionModel()->setCurrentIndex(indexFromItem(item), QItemSelectionModel::NoUpdate);
}

// ---- Keyboard ----

bool CTree::OnKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Delete) return false;
  const int k = theApp().SelectedTableKind;
  if (!IsTableKind(k)) return true;
  CTreeRoot& root = Root(k);
  const int j = FirstSelectedLeaf(root);

  if (key == Qt::Key_Delete) {
    if (j < 0) return true;
    const bool userOnline = connection::IsConnected() && !IsProfileAboveUser();
    if (userOnline && k != TK_EXTENSIONS && k != TK_PUBLIC_DIRECTORY) return true;
    EraseSelected();
    return true;
  }

  // Movement follows the numeric order of the kinds. A kind without a root
  // (Intercall when it is not enabled) is passed over, so one key press
  // always reaches a visible item.
  const auto nextRoot = [this](int from) -> QTreeWidgetItem* {
    for (int kind = from + 1; kind < kTableKindCount; ++kind)
      if (QTreeWidgetItem* item = Root(kind).rootItem) return item;
    return nullptr;
  };
  const auto lastItemBefore = [this](int from) -> QTreeWidgetItem* {
    for (int kind = from - 1; kind >= 0; --kind) {
      const CTreeRoot& before = Root(kind);
      if (!before.rootItem) continue;
      return before.leaves.empty() ? before.rootItem : before.leaves.back()->item;
    }
    return nullptr;
  };

  QTreeWidgetItem* target = nullptr;
  const int count = static_cast<int>(root.leaves.size());
  if (key == Qt::Key_Down) {
    if (j >= 0) {
      if (j + 1 < count) {
        target = root.leaves[static_cast<std::size_t>(j + 1)]->item;
      } else if ((target = nextRoot(k)) != nullptr) {
        root.leaves[static_cast<std::size_t>(j)]->selected = 0;
      }
    } else if (root.rootSelected) {
      target = count > 0 ? root.leaves.front()->item : nextRoot(k);
    }
  } else {  // Up
    if (j > 0) {
      target = root.leaves[static_cast<std::size_t>(j - 1)]->item;
    } else if (j == 0) {
      root.leaves.front()->selected = 0;
      target = root.rootItem;
    } else if (root.rootSelected) {
      target = lastItemBefore(k);
    }
  }
  if (target) {
    OnClickItem(HIT_ON_LABEL, target, modifiers);
    scrollToItem(target);
  }
  return true;
}

// ---- Events of the control ----

void CTree::mousePressEvent(QMouseEvent* event) {
  // The control's own handling stays out: it would move its own selection.
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  QTreeWidgetItem* item = nullptr;
  const unsigned hit = HitTest(event->position().toPoint(), &item);
  OnClickItem(hit, item, event->modifiers());
  event->accept();
}

void CTree::mouseReleaseEvent(QMouseEvent* event) {
  // Expanding and collapsing happen on the press (OnClickItem) only.
  event->accept();
}

void CTree::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  QTreeWidgetItem* item = nullptr;
  const unsigned hit = HitTest(event->position().toPoint(), &item);
  const int kind = KindOfItem(item);
  if (kind < 0 || !(hit & (HIT_ON_ICON | HIT_ON_LABEL))) return;
  if (item == Root(kind).rootItem) {
    // A root only expands or collapses.
    item->setExpanded(!item->isExpanded());
    return;
  }
  const int index = FindLeaf(kind, item);
  if (index < 0) return;
  SelectTable(kind);
  theApp().SelectedTableKind = kind;
  OpenItem(kind, index);
}

void CTree::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (event->reason() != QContextMenuEvent::Mouse) return;
  QTreeWidgetItem* item = nullptr;
  const unsigned hit = HitTest(event->pos(), &item);
  const int kind = KindOfItem(item);
  if (kind < 0 || !(hit & (HIT_ON_ICON | HIT_ON_LABEL))) return;
  CNexaloApp& app = theApp();
  CTreeRoot& root = Root(kind);
  const QPoint screen = event->globalPos();

  if (item == root.rootItem) {
    SelectTable(kind);
    app.SelectedTableKind = kind;
    for (auto& leaf : root.leaves) leaf->selected = 0;
    MakeCurrent(item);
    Redraw();
    ShowContextMenu(kind, false, screen.x(), screen.y());
    return;
  }
  const int index = FindLeaf(kind, item);
  if (index < 0) return;
  SelectTable(kind);
  root.rootSelected = 0;
  app.SelectedTableKind = kind;
  CTreeLeaf& clicked = *root.leaves[static_cast<std::size_t>(index)];
  if (!clicked.selected) {
    // A right click on a selected leaf keeps the selection for the menu.
    for (auto& leaf : root.leaves) leaf->selected = 0;
    clicked.selected = 1;
    root.anchorItem = item;
  }
  MakeCurrent(item);
  Redraw();
  ShowContextMenu(kind, true, screen.x(), screen.y());
}

void CTree::keyPressEvent(QKeyEvent* event) {
  if (OnKeyDown(event->key(), event->modifiers())) {
    event->accept();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void CTree::paintEvent(QPaintEvent* event) {
  QTreeWidget::paintEvent(event);
  QPainter painter(viewport());
  PaintItemTexts(painter);
}

// ---- Painting ----

void CTree::PaintItemTexts(QPainter& painter) {
  painter.setFont(font());
  const QPoint scroll(horizontalOffset(), verticalOffset());
  // Only the rows in sight are painted, walked down from the top of the
  // viewport: asking the place of every leaf costs a search through the
  // tree's rows for each, which a directory of thousands of entries feels.
  const int bottom = viewport()->height();
  const QPoint top(header()->sectionViewportPosition(0), 0);
  for (QModelIndex index = indexAt(top); index.isValid(); index = indexBelow(index)) {
    const QRect row = visualRect(index);
    if (row.top() >= bottom) break;
    QTreeWidgetItem* item = itemFromIndex(index);
    const int kind = KindOfItem(item);
    if (kind < 0) continue;
    CTreeRoot& root = Root(kind);
    bool highlighted = false;
    QRect* recorded = nullptr;
    if (item == root.rootItem) {
      highlighted = root.rootSelected != 0;
      recorded = &root.textRect;
    } else {
      // A leaf's row among its root's children is its place among the leaves.
      int leaf = index.row();
      if (leaf >= static_cast<int>(root.leaves.size()) || root.leaves[static_cast<std::size_t>(leaf)]->item != item)
        leaf = FindLeaf(kind, item);
      if (leaf < 0) continue;
      CTreeLeaf& shown = *root.leaves[static_cast<std::size_t>(leaf)];
      highlighted = shown.selected != 0;
      recorded = &shown.textRect;
    }
    const QRect rect = LabelRectInRow(row, item);
    *recorded = rect.isEmpty() ? QRect() : rect.adjusted(-kImageWidening, 0, 0, 0).translated(scroll);
    if (rect.isEmpty()) continue;
    painter.fillRect(rect, highlighted ? kSelectedBack : kPlainBack);
    painter.setPen(highlighted ? kSelectedText : kPlainText);
    painter.drawText(rect.adjusted(kTextShift, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     item->text(0));
  }
}
