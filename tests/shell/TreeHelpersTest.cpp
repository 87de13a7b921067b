// Popup menus from row tables, table roots in the tree and picture buttons.
#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QToolButton>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/Texts.h"
#include "kit/BitmapButtons.h"
#include "kit/ImageLists.h"
#include "kit/NexaloApp.h"
#include "kit/PopupMenus.h"
#include "kit/ViewModeMenus.h"
#include "shell/MainWindow.h"
#include "shell/Tree.h"
#include "support/AppFixture.h"

namespace {

class TreeHelpersTest : public testsupport::AppFixture {};

TEST_F(TreeHelpersTest, RebuildPopupMenuLeavesOnlyTheRowsInOrder) {
  QMenu menu;
  menu.addAction("stale");
  menu.addAction("stale too");
  const PopupMenuItem rows[] = {{0, 32791, 117}, {1, 12345, 999}, {0, 32792, 124}};
  RebuildPopupMenu(&menu, rows);
  const auto actions = menu.actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[0]->text().toStdString(), platform::LoadText(117));
  EXPECT_TRUE(actions[1]->isSeparator());  // whatever its command
  EXPECT_EQ(actions[2]->text().toStdString(), platform::LoadText(124));
  EXPECT_EQ(FindMenuCommand(&menu, 32792), actions[2]);
  EXPECT_EQ(FindMenuCommand(&menu, 12345), nullptr);

  // Through a submenu: its rows are found, the submenu's own item never.
  QMenu sub;
  const PopupMenuItem subRows[] = {{0, 32771, 211}};
  RebuildPopupMenu(&sub, subRows);
  menu.addMenu(&sub);
  EXPECT_EQ(FindMenuCommand(&menu, 32771), sub.actions()[0]);
  EXPECT_EQ(FindMenuCommand(&menu, 0), nullptr);
}

TEST_F(TreeHelpersTest, CheckedMenuMarksOneRowAndViewModeMovesTheMark) {
  QMenu menu;
  QMenu sub;
  const MenuCommandItem rows[] = {{32784, 117}, {32805, 124}, {32806, 480}};
  EXPECT_EQ(BuildCheckedPopupMenu(&sub, rows, 2), 32806u);
  int checked = 0;
  for (QAction* a : sub.actions()) checked += a->isChecked() ? 1 : 0;
  EXPECT_EQ(checked, 1);
  EXPECT_TRUE(FindMenuCommand(&sub, 32806)->isChecked());
  EXPECT_EQ(BuildCheckedPopupMenu(&sub, rows, 7), 0u);  // out of range: no mark

  BuildCheckedPopupMenu(&sub, rows, 0);
  AppendViewModeMenu(&menu, &sub);
  EXPECT_EQ(sub.title().toStdString(), platform::LoadText(IDS_VIEW_MODE));
  // Choosing a view moves the family's one mark, which the menus show; a
  // command that is not one of its views changes nothing.
  ResetViewModeMenus();
  theApp().TableFamily = kGroupFamily;
  CheckFamilyMenuItem();
  EXPECT_FALSE(SetCurrentViewModeItem(kGroupFamily, 40000));
  EXPECT_EQ(CurrentViewModeItem(kGroupFamily), 32784u);
  EXPECT_TRUE(SetCurrentViewModeItem(kGroupFamily, 32805));
  CheckFamilyMenuItem();
  EXPECT_EQ(CurrentViewModeItem(kGroupFamily), 32805u);
  EXPECT_FALSE(IsViewModeItemChecked(kGroupFamily, 32784));
  EXPECT_TRUE(IsViewModeItemChecked(kGroupFamily, 32805));
}

TEST_F(TreeHelpersTest, TheTreeHostsRootsMenusAndLeavesOfTheModules) {
  // The main window's tree; a root made again replaces its own.
  const MainWindowParts window = AssembleMainWindow();
  CTree& tree = *window.tree;
  EXPECT_EQ(TheModuleHost(), &tree.Host());
  tree.InsertTableRoot(TK_ROUTES, 537, false);
  ASSERT_NE(tree.Root(TK_ROUTES).rootItem, nullptr);
  EXPECT_EQ(tree.Root(TK_ROUTES).rootSelected, 0);

  tree.InsertTableRoot(TK_DDI, 832, true);
  EXPECT_EQ(tree.Root(TK_DDI).rootSelected, 1);
  EXPECT_EQ(tree.topLevelItem(tree.topLevelItemCount() - 1)->text(0).toStdString(), platform::LoadText(832));
  EXPECT_EQ(tree.RootMenu(TK_DDI), tree.PopupMenu(2 * TK_DDI));
  EXPECT_EQ(tree.LeafMenu(TK_DDI), tree.PopupMenu(2 * TK_DDI + 1));

  // Leaves replace the old ones; those named by key are selected, the last
  // of them the anchor.
  tree.SetLeaves(TK_DDI, {{"one", 0x0E01, 0}}, {});
  tree.SetLeaves(TK_DDI, {{"a", 0x0E01, 0}, {"b", 0x0E02, 3}, {"c", 0x0E03, 0}}, {0x0E03, 0x0E02});
  const CTreeRoot& root = tree.Root(TK_DDI);
  ASSERT_EQ(root.leaves.size(), 3u);
  EXPECT_EQ(root.rootItem->childCount(), 3);
  EXPECT_EQ(root.rootItem->child(1)->text(0).toStdString(), "b");
  EXPECT_EQ(tree.GetSelectedKeys(TK_DDI), (std::vector<std::uint32_t>{0x0E02, 0x0E03}));
  EXPECT_EQ(root.anchorItem, root.leaves[2]->item);

  tree.SetLeaves(TK_DDI, {}, {});
  EXPECT_TRUE(root.leaves.empty());
  EXPECT_EQ(root.rootItem->childCount(), 0);
  EXPECT_EQ(root.anchorItem, nullptr);
  tree.SetLeaves(kTableKindCount, {{"x", 1, 0}}, {});  // no such kind: nothing happens
}

// Leaves given again, as every refresh and sort does: the view shows the new
// texts and pictures (it is told once for the rows that changed), the
// selection follows the keys, and the control has no current item when it
// was a leaf of the kind, whether the count stays or not.
TEST_F(TreeHelpersTest, LeavesGivenAgainShowTheirNewRows) {
  const std::vector<CLeafRow> first = {{"a", 0x0E01, 0}, {"b", 0x0E02, 3}, {"c", 0x0E03, 0}};
  struct Case {
    const char* what;
    std::vector<CLeafRow> rows;
  } cases[] = {
      {"as many leaves", {{"a", 0x0E01, 0}, {"c", 0x0E03, 3}, {"b", 0x0E02, 0}}},
      {"one more", {{"a", 0x0E01, 0}, {"c", 0x0E03, 3}, {"b", 0x0E02, 0}, {"d", 0x0E04, 3}}},
      {"one fewer", {{"c", 0x0E03, 3}, {"b", 0x0E02, 0}}},
  };
  const auto imageOf = [](const QTreeWidgetItem* item) { return item->icon(0).pixmap(16, 16).toImage(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MainWindowParts window = AssembleMainWindow();
    CTree& tree = *window.tree;
    tree.InsertTableRoot(TK_DDI, 832, false);
    QTreeWidgetItem* rootItem = tree.Root(TK_DDI).rootItem;
    tree.SetLeaves(TK_DDI, first, {0x0E01});
    tree.setCurrentItem(rootItem->child(1));
    std::vector<std::pair<QModelIndex, QModelIndex>> changed;
    QObject::connect(tree.model(), &QAbstractItemModel::dataChanged,
                     [&changed](const QModelIndex& top, const QModelIndex& bottom) { changed.emplace_back(top, bottom); });

    tree.SetLeaves(TK_DDI, c.rows, {0x0E02});
    const QModelIndex rootIndex = tree.model()->index(tree.indexOfTopLevelItem(rootItem), 0);
    ASSERT_EQ(tree.model()->rowCount(rootIndex), static_cast<int>(c.rows.size()));
    const CTreeRoot& root = tree.Root(TK_DDI);
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      const QModelIndex index = tree.model()->index(static_cast<int>(r), 0, rootIndex);
      EXPECT_EQ(index.data(Qt::DisplayRole).toString().toStdString(), c.rows[r].text);
      EXPECT_EQ(root.leaves[r]->item, rootItem->child(static_cast<int>(r)));
      EXPECT_EQ(root.leaves[r]->key, c.rows[r].key);
      EXPECT_EQ(imageOf(root.leaves[r]->item), TreeImage(c.rows[r].image).pixmap(16, 16).toImage());
    }
    EXPECT_EQ(tree.GetSelectedKeys(TK_DDI), std::vector<std::uint32_t>{0x0E02});
    EXPECT_EQ(root.anchorItem->text(0).toStdString(), "b");
    EXPECT_EQ(tree.currentItem(), nullptr);
    if (c.rows.size() == first.size()) {
      // Rows 1 and 2 changed: one notice covering them.
      ASSERT_EQ(changed.size(), 1u);
      const auto& [top, bottom] = changed.front();
      EXPECT_EQ(top.parent(), rootIndex);
      EXPECT_LE(top.row(), 1);
      EXPECT_GE(bottom.row(), 2);
    }
  }
}

// A sort moves the leaves as they are: the same items, with their texts and
// pictures, follow the keys' order and the selection follows the keys. Keys
// that do not name each leaf once change nothing, and the caller builds the
// leaves again.
TEST_F(TreeHelpersTest, OrderLeavesMovesTheItemsOrRefusesKeysThatDoNotMatch) {
  const std::vector<CLeafRow> rows = {{"a", 0x0E01, 0}, {"b", 0x0E02, 3}, {"c", 0x0E03, 0}};
  struct Case {
    const char* what;
    std::vector<std::uint32_t> keys;
    bool moves;
  } cases[] = {
      {"reversed", {0x0E03, 0x0E02, 0x0E01}, true},
      {"same order", {0x0E01, 0x0E02, 0x0E03}, true},
      {"a key without a leaf", {0x0E03, 0x0E02, 0x0E04}, false},
      {"a key twice", {0x0E03, 0x0E03, 0x0E01}, false},
      {"one key fewer", {0x0E03, 0x0E02}, false},
      {"one key more", {0x0E03, 0x0E02, 0x0E01, 0x0E04}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MainWindowParts window = AssembleMainWindow();
    CTree& tree = *window.tree;
    tree.InsertTableRoot(TK_DDI, 832, false);
    tree.SetLeaves(TK_DDI, rows, {0x0E01});
    const CTreeRoot& root = tree.Root(TK_DDI);
    std::vector<QTreeWidgetItem*> before;
    for (const auto& leaf : root.leaves) before.push_back(leaf->item);

    EXPECT_EQ(tree.OrderLeaves(TK_DDI, c.keys, {0x0E02}), c.moves);
    ASSERT_EQ(root.rootItem->childCount(), 3);
    for (int r = 0; r < 3; ++r) {
      const auto at = static_cast<std::size_t>(r);
      const std::size_t was = c.moves ? static_cast<std::size_t>(c.keys[at] - 0x0E01) : at;
      EXPECT_EQ(root.leaves[at]->item, before[was]);
      EXPECT_EQ(root.rootItem->child(r), before[was]);
      EXPECT_EQ(root.leaves[at]->key, rows[was].key);
      EXPECT_EQ(root.rootItem->child(r)->text(0).toStdString(), rows[was].text);
    }
    EXPECT_EQ(tree.GetSelectedKeys(TK_DDI), std::vector<std::uint32_t>{c.moves ? 0x0E02u : 0x0E01u});
  }
}

TEST_F(TreeHelpersTest, PictureButtonsAreMadeOnceAndForgotten) {
  platform::Dialog dialog;
  auto* button = new QToolButton(&dialog);
  dialog.RegisterControl(1001, button);
  BitmapButtonSpec rows[2];
  rows[0].controlId = 1001;
  rows[0].tooltipId = 117;
  rows[0].bitmaps = {"NEWU", "NEWD", "NEWF", "NEWX"};
  rows[1].controlId = 4040;  // no such control
  DestroyBitmapButtons(rows);  // never made: nothing happens
  EXPECT_EQ(rows[0].button, nullptr);

  CreateBitmapButtons(rows, dialog);
  EXPECT_EQ(rows[0].button, button);
  EXPECT_EQ(button->toolTip().toStdString(), platform::LoadText(117));
  EXPECT_EQ(rows[1].button, nullptr);
  button->setToolTip("changed");
  CreateBitmapButtons(rows, dialog);  // a second call leaves made buttons alone
  EXPECT_EQ(button->toolTip().toStdString(), "changed");
  DestroyBitmapButtons(rows);
  EXPECT_EQ(rows[0].button, nullptr);
}

}  // namespace
