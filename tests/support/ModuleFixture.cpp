#include "support/ModuleFixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "kit/ViewHooks.h"
#include "support/TreeDriving.h"

namespace testsupport {
namespace {

void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& point, Qt::KeyboardModifiers modifiers) {
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), Qt::LeftButton, buttons, modifiers);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

void ModuleFixture::SetUp() {
  ConfigFixture::SetUp();
  MakeTree();
}

void ModuleFixture::TearDown() {
  platform::DrainPostedMessages();
  ExpectRecordsFollowStoredItems();  // before the tree frees the configuration
  ViewHooks().tree = nullptr;
  tree = nullptr;
  tab = nullptr;
  frame.reset();
  ConfigFixture::TearDown();
}

void ModuleFixture::MakeMainWindow() {
  ViewHooks().tree = nullptr;
  tree = nullptr;
  tab = nullptr;
  frame.reset();
  MainWindowParts parts = AssembleMainWindow();
  frame = std::move(parts.frame);
  tab = parts.list;
  tree = parts.tree;
  // The tree receives the refresh and rebuild requests, as the main window
  // wires it (WireMainWindow).
  ViewHooks().tree = tree;
}

void ModuleFixture::MakeTree() {
  MakeMainWindow();
  BeforeLoad();
  LoadItems(Items());
  tree->RebuildAll(true);
  // Tall enough that the roots of the tables with few leaves stay in view.
  frame->resize(1200, 1000);
  frame->show();
  QCoreApplication::processEvents();
  // The window system gave the shown window the focus (to the equipment
  // view); the dialogs a test opens are never activated, so no pane keeps it
  // and the focus a dialog sets stays the dialog's own.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  tree->expandAll();
}

QTreeWidgetItem* ModuleFixture::Leaf(int kind, int index) const {
  const auto& leaves = tree->Root(kind).leaves;
  return index >= 0 && index < static_cast<int>(leaves.size()) ? leaves[static_cast<std::size_t>(index)]->item
                                                                  : nullptr;
}

QPoint ModuleFixture::LabelPoint(QTreeWidgetItem* item) const {
  // The tables with many leaves (timers, numbering plan) push later roots
  // below the viewport: bring the item into view as a user would.
  // An item out of sight comes to the middle, its neighbours in sight too.
  if (item && !tree->viewport()->rect().contains(tree->visualItemRect(item)))
    tree->scrollToItem(item, QAbstractItemView::PositionAtCenter);
  const QRect rect = tree->ItemLabelRect(item);
  EXPECT_FALSE(rect.isEmpty());
  return rect.center();
}

int ModuleFixture::LeafOfKey(int kind, std::uint32_t key) const {
  const auto& leaves = tree->Root(kind).leaves;
  for (std::size_t i = 0; i < leaves.size(); ++i)
    if (leaves[i]->key == key) return static_cast<int>(i);
  return -1;
}

void ModuleFixture::Click(QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers) {
  ClickAt(LabelPoint(item), modifiers);
}

void ModuleFixture::ClickAt(const QPoint& point, Qt::KeyboardModifiers modifiers) {
  SendMouse(tree->viewport(), QEvent::MouseButtonPress, point, modifiers);
  SendMouse(tree->viewport(), QEvent::MouseButtonRelease, point, modifiers);
}

void ModuleFixture::DoubleClick(QTreeWidgetItem* item) {
  // As the window system delivers it: the second press comes before the
  // double click.
  const QPoint point = LabelPoint(item);
  ClickAt(point);
  SendMouse(tree->viewport(), QEvent::MouseButtonPress, point, Qt::NoModifier);
  SendMouse(tree->viewport(), QEvent::MouseButtonDblClick, point, Qt::NoModifier);
  SendMouse(tree->viewport(), QEvent::MouseButtonRelease, point, Qt::NoModifier);
}

void ModuleFixture::RightClick(QTreeWidgetItem* item) {
  const QPoint point = LabelPoint(item);
  QContextMenuEvent event(QContextMenuEvent::Mouse, point, tree->viewport()->mapToGlobal(point));
  QApplication::sendEvent(tree->viewport(), &event);
}

void ModuleFixture::Key(int key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(tree, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(tree, &release);
}

void ModuleFixture::SelectLeaves(int kind, const std::vector<int>& indices) {
  for (std::size_t i = 0; i < indices.size(); ++i)
    Click(Leaf(kind, indices[i]), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
}

void ModuleFixture::Post(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) {
  platform::PostMessageTo(tree, message, wParam, lParam);
  platform::DrainPostedMessages();
}

std::optional<ShownMenu> ModuleFixture::MenuShownBy(const std::function<void()>& action) {
  std::optional<ShownMenu> shown;
  // The menu runs its own loop; the timer reads it from there and closes it.
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&shown] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    ShownMenu seen{menu, menu->pos(), {}};
    for (QAction* item : menu->actions())
      if (!item->isSeparator() && item->isEnabled()) seen.enabledTexts.push_back(item->text().toStdString());
    shown = seen;
    menu->close();
  });
  timer.start(0);
  action();
  // No menu: the timer runs now and finds none.
  QCoreApplication::processEvents();
  return shown;
}

std::vector<std::string> ModuleFixture::LeafTexts(int kind) const { return testsupport::LeafTexts(*tree, kind); }

std::vector<int> ModuleFixture::HighlightedRoots() const {
  std::vector<int> kinds;
  for (int kind = 0; kind < kTableKindCount; ++kind)
    if (tree->Root(kind).rootSelected) kinds.push_back(kind);
  return kinds;
}

std::vector<std::string> ModuleFixture::Column(int column) const {
  std::vector<std::string> texts;
  for (int row = 0; row < tab->RowCount(); ++row) texts.push_back(tab->CellText(row, column));
  return texts;
}

}  // namespace testsupport
