#include "TreeSelectionFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "shell/AppMessages.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"

namespace treetest {
namespace {

void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& point, Qt::KeyboardModifiers modifiers) {
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), Qt::LeftButton, buttons, modifiers);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

CRecordingModule::CRecordingModule(int kind, const TableKindInfo& info, std::vector<Row> rowsIn)
    : CTableModule(kind, info), rows(std::move(rowsIn)) {}

std::uint32_t CRecordingModule::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? rows[static_cast<std::size_t>(leaf)].key : 0;
}

std::string CRecordingModule::LeafText(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? rows[static_cast<std::size_t>(leaf)].text : std::string();
}

void CRecordingModule::FillRows(int column, bool ascending, bool withLeaves) {
  sorts.push_back({column, ascending, withLeaves});
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    const bool less = column == 0 ? a.key < b.key : a.text < b.text;
    const bool greater = column == 0 ? b.key < a.key : b.text < a.text;
    return ascending ? less : greater;
  });
  // As a real table does: the list gets its columns anew, which scrolls it
  // back to the left.
  if (CTab* tab = TheTab()) {
    static const platform::ColumnDesc kColumns[] = {{132, 300, 1}, {132, 300, 1}, {132, 300, 1}, {132, 300, 1}};
    tab->DeleteAllColumns();
    tab->InsertColumns(4, kColumns);
    for (int c = 0; c < 4; ++c) tab->header()->resizeSection(c, 300);
  }
  CTableModule::FillRows(column, ascending, withLeaves);
}

void CRecordingModule::OnOpenItem(int leafIndex) { opened.push_back(leafIndex); }

bool CRecordingModule::OnCommand(unsigned command) {
  commands.push_back(command);
  commandSelections.push_back(SelectedKeys());
  return true;
}

void CRecordingModule::TrackMenu(bool isLeaf, int x, int y) { menus.push_back({isLeaf, x, y}); }

std::vector<Row> MakeRows(const std::string& prefix, int count, std::uint32_t base) {
  std::vector<Row> rows;
  for (int i = 1; i <= count; ++i) rows.push_back({base + static_cast<std::uint32_t>(i), prefix + " " + std::to_string(i)});
  return rows;
}

void ProfileRequests::Install() {
  RegisterAppMessageHandler(platform::WM_ASK_PROFILE,
                            [this](platform::WPARAM w, platform::LPARAM l) { received.emplace_back(w, l); });
}

void TreeFixture::SetUp() {
  ConfigFixture::SetUp();
  MakeTree();
}

void TreeFixture::TearDown() {
  tree.reset();
  modules.clear();
  ConfigFixture::TearDown();
}

void TreeFixture::MakeTree() {
  tree.reset();
  modules.clear();
  tree = std::make_unique<CTree>();
  tree->InitialUpdate();
  LoadSample();
  tree->RebuildAll(true);
  tree->resize(320, 900);
  tree->show();
  QCoreApplication::processEvents();
  tree->expandAll();
}

CRecordingModule& TreeFixture::UseModule(int kind, std::vector<Row> rows) {
  modules.push_back(std::make_unique<CRecordingModule>(kind, tree->Module(kind)->Info(), std::move(rows)));
  CRecordingModule& module = *modules.back();
  tree->SetModuleOverride(kind, &module);
  module.rootMenu = tree->PopupMenu(2 * kind);
  module.leafMenu = tree->PopupMenu(2 * kind + 1);
  if (kind != TK_EXTENSIONS) {
    // Leaves even for a kind that keeps none, to show that they open nothing.
    std::vector<CLeafRow> leaves;
    for (int i = 0; i < module.LeafCount(); ++i) leaves.push_back({module.LeafText(i), module.LeafKey(i), 0});
    tree->SetLeaves(kind, leaves, {});
  }
  tree->expandAll();
  return module;
}

QTreeWidgetItem* TreeFixture::Leaf(int kind, int index) const {
  const auto& leaves = tree->Root(kind).leaves;
  return index >= 0 && index < static_cast<int>(leaves.size()) ? leaves[static_cast<std::size_t>(index)]->item
                                                                  : nullptr;
}

QPoint TreeFixture::LabelPoint(QTreeWidgetItem* item) const {
  // The tables with many leaves (timers, numbering plan) push later roots
  // below the viewport: bring the item into view as a user would.
  if (item) tree->scrollToItem(item);
  const QRect rect = tree->ItemLabelRect(item);
  EXPECT_FALSE(rect.isEmpty());
  return rect.center();
}

void TreeFixture::Click(QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers) {
  ClickAt(LabelPoint(item), modifiers);
}

void TreeFixture::ClickAt(const QPoint& point, Qt::KeyboardModifiers modifiers) {
  SendMouse(tree->viewport(), QEvent::MouseButtonPress, point, modifiers);
  SendMouse(tree->viewport(), QEvent::MouseButtonRelease, point, modifiers);
}

void TreeFixture::DoubleClick(QTreeWidgetItem* item) {
  // As the window system delivers it: the second press comes before the
  // double click.
  const QPoint point = LabelPoint(item);
  ClickAt(point);
  SendMouse(tree->viewport(), QEvent::MouseButtonPress, point, Qt::NoModifier);
  SendMouse(tree->viewport(), QEvent::MouseButtonDblClick, point, Qt::NoModifier);
  SendMouse(tree->viewport(), QEvent::MouseButtonRelease, point, Qt::NoModifier);
}

void TreeFixture::RightClick(QTreeWidgetItem* item) {
  const QPoint point = LabelPoint(item);
  QContextMenuEvent event(QContextMenuEvent::Mouse, point, tree->viewport()->mapToGlobal(point));
  QApplication::sendEvent(tree->viewport(), &event);
}

void TreeFixture::Key(int key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(tree.get(), &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(tree.get(), &release);
}

void TreeFixture::Post(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) {
  platform::PostMessageTo(tree.get(), message, wParam, lParam);
  platform::DrainPostedMessages();
}

std::vector<std::string> TreeFixture::LeafTexts(int kind) const {
  std::vector<std::string> texts;
  for (const auto& leaf : tree->Root(kind).leaves) texts.push_back(leaf->item->text(0).toStdString());
  return texts;
}

std::vector<int> TreeFixture::HighlightedRoots() const {
  std::vector<int> kinds;
  for (int kind = 0; kind < kTableKindCount; ++kind)
    if (tree->Root(kind).rootSelected) kinds.push_back(kind);
  return kinds;
}

}  // namespace treetest
