// The navigation tree's own selection: clicks with Ctrl and Shift, clicks
// beside an item, the keyboard across kinds and the painting of the
// selection.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "TreeSelectionFixture.h"
#include "kit/NexaloApp.h"

namespace {

using treetest::TreeFixture;
using Indices = std::vector<int>;

class TreeSelectionTest : public TreeFixture {};

TEST_F(TreeSelectionTest, ClickSelectsOneLeafAndMakesItsKindCurrent) {
  ASSERT_EQ(tree->Root(TK_EXTENSIONS).leaves.size(), 4u);  // the service extension stays hidden for User

  Click(Leaf(TK_EXTENSIONS, 1));
  Click(Leaf(TK_EXTENSIONS, 2));
  EXPECT_EQ(Selected(TK_EXTENSIONS), Indices{2});
  EXPECT_EQ(tree->Root(TK_EXTENSIONS).anchorItem, Leaf(TK_EXTENSIONS, 2));
  EXPECT_EQ(theApp().SelectedTableKind, TK_EXTENSIONS);
  EXPECT_TRUE(HighlightedRoots().empty());  // a leaf, not its root, is highlighted

  // A leaf of another kind: the first kind's selection goes.
  Click(Leaf(TK_TRUNK_LINES, 0));
  EXPECT_TRUE(Selected(TK_EXTENSIONS).empty());
  EXPECT_EQ(Selected(TK_TRUNK_LINES), Indices{0});
  EXPECT_EQ(theApp().SelectedTableKind, TK_TRUNK_LINES);

  // A root: its kind is current, no leaf selected anywhere.
  Click(RootItem(TK_ROUTES));
  EXPECT_TRUE(Selected(TK_TRUNK_LINES).empty());
  EXPECT_EQ(HighlightedRoots(), Indices{TK_ROUTES});
  EXPECT_EQ(theApp().SelectedTableKind, TK_ROUTES);
}

TEST_F(TreeSelectionTest, CtrlClickTogglesOneLeafAndKeepsTheOthers) {
  Click(Leaf(TK_EXTENSIONS, 0));
  Click(Leaf(TK_EXTENSIONS, 2), Qt::ControlModifier);
  Click(Leaf(TK_EXTENSIONS, 3), Qt::ControlModifier);
  EXPECT_EQ(Selected(TK_EXTENSIONS), (Indices{0, 2, 3}));
  Click(Leaf(TK_EXTENSIONS, 2), Qt::ControlModifier);
  EXPECT_EQ(Selected(TK_EXTENSIONS), (Indices{0, 3}));
  EXPECT_EQ(tree->Root(TK_EXTENSIONS).anchorItem, Leaf(TK_EXTENSIONS, 2));  // even when toggled off
}

TEST_F(TreeSelectionTest, ShiftClickSelectsFromTheAnchorWithinTheCurrentKind) {
  // The fixture's six groups and the operator group.
  ASSERT_EQ(tree->Root(TK_GROUPS).leaves.size(), 7u);
  Click(Leaf(TK_GROUPS, 2));
  struct Case {
    int clicked;
    Indices expected;
  };
  const Case cases[] = {
      {4, {2, 3, 4}},  // downwards, both ends included
      {0, {0, 1, 2}},  // upwards: the anchor stayed on 2
      {2, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked);
    Click(Leaf(TK_GROUPS, c.clicked), Qt::ShiftModifier);
    EXPECT_EQ(Selected(TK_GROUPS), c.expected);
    EXPECT_EQ(tree->Root(TK_GROUPS).anchorItem, Leaf(TK_GROUPS, 2));
  }
}

TEST_F(TreeSelectionTest, ShiftClickAfterSwitchingKindsSelectsOnlyTheClickedLeaf) {
  Click(Leaf(TK_GROUPS, 1));
  Click(Leaf(TK_EXTENSIONS, 0));

  Click(Leaf(TK_GROUPS, 4), Qt::ShiftModifier);
  EXPECT_EQ(Selected(TK_GROUPS), Indices{4});
  EXPECT_TRUE(Selected(TK_EXTENSIONS).empty());
  EXPECT_EQ(tree->Root(TK_GROUPS).anchorItem, Leaf(TK_GROUPS, 4));
  // From now on the range starts at the new anchor.
  Click(Leaf(TK_GROUPS, 5), Qt::ShiftModifier);
  EXPECT_EQ(Selected(TK_GROUPS), (Indices{4, 5}));
}

TEST_F(TreeSelectionTest, ClicksBesideTheLabelChangeNothing) {
  Click(Leaf(TK_EXTENSIONS, 1));
  QTreeWidgetItem* leaf = Leaf(TK_EXTENSIONS, 2);
  const QRect label = tree->ItemLabelRect(leaf);
  const QRect row = tree->visualItemRect(leaf);
  ASSERT_LT(label.right() + 10, row.right());

  struct Case {
    const char* where;
    std::function<QPoint()> point;
    unsigned hit;
  };
  const Case cases[] = {
      {"right of the text", [&] { return QPoint(label.right() + 10, label.center().y()); }, HIT_ON_RIGHT},
      {"in the indentation", [&] { return QPoint(row.left() - 3, row.center().y()); }, HIT_ON_INDENT},
      {"below the last item",
       [&] {
         // The other tables folded, the tree ends inside the window with the
         // last expansion cabinet.
         for (int kind = 0; kind < kTableKindCount; ++kind)
           if (kind != TK_EXTENSIONS && kind != TK_EXPANSIONS && RootItem(kind)) RootItem(kind)->setExpanded(false);
         tree->doItemsLayout();
         tree->scrollToTop();
         const QPoint point(10, tree->visualItemRect(Leaf(TK_EXPANSIONS, treetest::kExpansionCount - 1)).bottom() + 5);
         EXPECT_TRUE(tree->viewport()->rect().contains(point));
         return point;
       },
       HIT_NOWHERE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const QPoint point = c.point();
    QTreeWidgetItem* item = nullptr;
    EXPECT_EQ(tree->HitTest(point, &item), c.hit);
    ClickAt(point);
    EXPECT_EQ(Selected(TK_EXTENSIONS), Indices{1});
    EXPECT_EQ(theApp().SelectedTableKind, TK_EXTENSIONS);
  }
  QTreeWidgetItem* item = nullptr;
  EXPECT_EQ(tree->HitTest(LabelPoint(leaf), &item), HIT_ON_LABEL);
  EXPECT_EQ(item, leaf);
}

TEST_F(TreeSelectionTest, RootButtonExpandsAndCollapses) {
  QTreeWidgetItem* root = RootItem(TK_EXTENSIONS);
  const QRect row = tree->visualItemRect(root);
  const QPoint button(row.left() - tree->indentation() / 2, row.center().y());
  QTreeWidgetItem* item = nullptr;
  ASSERT_EQ(tree->HitTest(button, &item), HIT_ON_BUTTON);
  ASSERT_TRUE(root->isExpanded());
  ClickAt(button);
  EXPECT_FALSE(root->isExpanded());
  EXPECT_EQ(HighlightedRoots(), Indices{TK_EXTENSIONS});
  ClickAt(button);
  EXPECT_TRUE(root->isExpanded());
  // A click on the root's text selects it without expanding or collapsing.
  Click(root);
  EXPECT_TRUE(root->isExpanded());
}

// One key press and where the selection is afterwards: the current kind,
// its selected leaves, and whether its root is highlighted.
struct KeyStep {
  const char* what;
  int key;
  Qt::KeyboardModifiers modifiers;
  int kind;
  Indices leaves;
  bool root;
};

class TreeKeyboardTest : public TreeFixture {
 protected:
  void Run(const std::vector<KeyStep>& steps) {
    for (const KeyStep& s : steps) {
      SCOPED_TRACE(s.what);
      Key(s.key, s.modifiers);
      EXPECT_EQ(theApp().SelectedTableKind, s.kind);
      EXPECT_EQ(Selected(s.kind), s.leaves);
      EXPECT_EQ(tree->Root(s.kind).rootSelected != 0, s.root);
      for (int kind = 0; kind < kTableKindCount; ++kind)
        if (kind != s.kind) {
          EXPECT_TRUE(Selected(kind).empty()) << kind;
        }
    }
  }
};

TEST_F(TreeKeyboardTest, MovesLeafByLeafAndShiftExtends) {
  Click(Leaf(TK_EXTENSIONS, 2));
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  Run({
      {"next leaf", Qt::Key_Down, none, TK_EXTENSIONS, {3}, false},
      {"last leaf to the next root", Qt::Key_Down, none, TK_GROUPS, {}, true},
      {"root to its first leaf", Qt::Key_Down, none, TK_GROUPS, {0}, false},
      {"Shift extends from the anchor", Qt::Key_Down, Qt::ShiftModifier, TK_GROUPS, {0, 1}, false},
      {"the first selected leaf up to its root", Qt::Key_Up, none, TK_GROUPS, {}, true},
  });
}

TEST_F(TreeKeyboardTest, UpAndDownMoveInKindOrderFromLeavesAndRoots) {
  // The sample has no trunk numbers and no routes: their roots have no leaves.
  ASSERT_TRUE(tree->Root(TK_TRUNK_NUMBERS).leaves.empty());
  ASSERT_TRUE(tree->Root(TK_ROUTES).leaves.empty());
  Click(Leaf(TK_TRUNK_LINES, 3));
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  Run({
      {"leaf to the next root", Qt::Key_Down, none, TK_TRUNK_NUMBERS, {}, true},
      {"root without leaves to the next root", Qt::Key_Down, none, TK_ROUTES, {}, true},
      {"root to the previous root without leaves", Qt::Key_Up, none, TK_TRUNK_NUMBERS, {}, true},
      {"root to the last leaf before", Qt::Key_Up, none, TK_TRUNK_LINES, {3}, false},
      {"leaf up", Qt::Key_Up, none, TK_TRUNK_LINES, {2}, false},
      {"leaf up again", Qt::Key_Up, none, TK_TRUNK_LINES, {1}, false},
      {"up to the first leaf", Qt::Key_Up, none, TK_TRUNK_LINES, {0}, false},
      {"first leaf to its root", Qt::Key_Up, none, TK_TRUNK_LINES, {}, true},
      {"root to the last group", Qt::Key_Up, none, TK_GROUPS, {6}, false},
  });
  Click(RootItem(TK_GROUPS));
  Run({{"root to the last extension", Qt::Key_Up, none, TK_EXTENSIONS, {3}, false}});
}

TEST_F(TreeKeyboardTest, EndsOfTheKindOrderAndTheAbsentIntercallRoot) {
  ASSERT_EQ(RootItem(TK_INTERCALL), nullptr);
  // The IP client services show their three services; the configuration
  // has no web relay.
  ASSERT_EQ(tree->Root(TK_IP_CLIENT_SERVICES).leaves.size(), 3u);
  ASSERT_TRUE(tree->Root(TK_WEB_RELAY).leaves.empty());
  const Qt::KeyboardModifiers none = Qt::NoModifier;

  Click(Leaf(TK_IP_CLIENT_SERVICES, 2));
  Run({
      {"over the absent Intercall root", Qt::Key_Down, none, TK_EXPANSIONS, {}, true},
      {"back over it", Qt::Key_Up, none, TK_IP_CLIENT_SERVICES, {2}, false},
  });
  // Kind 16 is shown below kind 17, yet Down follows the kinds' numbers.
  Click(Leaf(TK_EXPANSIONS, treetest::kExpansionCount - 1));
  Run({
      {"last expansion to the web relays", Qt::Key_Down, none, TK_WEB_RELAY, {}, true},
      {"nothing after the last kind", Qt::Key_Down, none, TK_WEB_RELAY, {}, true},
  });
  // Down on the last expansion but one moves within the cabinets.
  Click(Leaf(TK_EXPANSIONS, treetest::kExpansionCount - 2));
  Run({{"next cabinet", Qt::Key_Down, none, TK_EXPANSIONS, {treetest::kExpansionCount - 1}, false}});
  Click(RootItem(TK_EXTENSIONS));
  Run({{"nothing before the first root", Qt::Key_Up, none, TK_EXTENSIONS, {}, true}});
  // Other keys go to the control and change no selection.
  Run({{"Right", Qt::Key_Right, none, TK_EXTENSIONS, {}, true}});
}

// The keys the tree leaves to the control (Left, Right ...) act on the item
// the user clicked or reached with Up and Down.
TEST_F(TreeKeyboardTest, TheControlsKeysActWhereTheSelectionIs) {
  QTreeWidgetItem* extensions = RootItem(TK_EXTENSIONS);
  QTreeWidgetItem* groups = RootItem(TK_GROUPS);
  QTreeWidgetItem* lines = RootItem(TK_TRUNK_LINES);
  ASSERT_TRUE(extensions->isExpanded() && groups->isExpanded() && lines->isExpanded());
  const auto expanded = [&] {
    return std::string{extensions->isExpanded() ? 'E' : '-', groups->isExpanded() ? 'G' : '-',
                       lines->isExpanded() ? 'L' : '-'};
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    QTreeWidgetItem* current;
    const char* expanded;
  };
  const Step steps[] = {
      {"a click on a leaf", [&] { Click(Leaf(TK_GROUPS, 2)); }, Leaf(TK_GROUPS, 2), "EGL"},
      {"a click on its root", [&] { Click(groups); }, groups, "EGL"},
      {"Left collapses it", [&] { Key(Qt::Key_Left); }, groups, "E-L"},
      {"a click on another root", [&] { Click(extensions); }, extensions, "E-L"},
      {"Left collapses that one", [&] { Key(Qt::Key_Left); }, extensions, "--L"},
      {"a click on a third root", [&] { Click(lines); }, lines, "--L"},
      {"Right leaves the collapsed ones", [&] { Key(Qt::Key_Right); }, nullptr, "--L"},
      {"back to a collapsed root", [&] { Click(groups); }, groups, "--L"},
      {"Right expands it", [&] { Key(Qt::Key_Right); }, groups, "-GL"},
      {"Ctrl-click", [&] { Click(Leaf(TK_TRUNK_LINES, 1), Qt::ControlModifier); }, Leaf(TK_TRUNK_LINES, 1), "-GL"},
      {"Up", [&] { Key(Qt::Key_Up); }, Leaf(TK_TRUNK_LINES, 0), "-GL"},
      {"Up to the root", [&] { Key(Qt::Key_Up); }, lines, "-GL"},
      {"Left after Up", [&] { Key(Qt::Key_Left); }, lines, "-G-"},
      {"Down to the next root", [&] {
         Click(Leaf(TK_GROUPS, 6));
         Key(Qt::Key_Down);
       }, lines, "-G-"},
      {"Right on it", [&] { Key(Qt::Key_Right); }, lines, "-GL"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    if (step.current) {
      EXPECT_EQ(tree->currentItem(), step.current);
    }
    EXPECT_EQ(expanded(), step.expanded);
  }
}

TEST_F(TreeSelectionTest, PaintsTheSelectionWhiteOnTeal) {
  Click(Leaf(TK_EXTENSIONS, 1));
  const QImage image = tree->viewport()->grab().toImage();
  const auto countPixels = [&image](const QRect& rect, QRgb colour) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x)
        if (image.pixel(x, y) == colour) ++count;
    return count;
  };
  const QRgb teal = qRgb(0, 128, 128);
  const QRgb white = qRgb(255, 255, 255);
  const QRect selected = tree->ItemLabelRect(Leaf(TK_EXTENSIONS, 1));
  const QRect plain = tree->ItemLabelRect(Leaf(TK_EXTENSIONS, 2));
  const QRect root = tree->ItemLabelRect(RootItem(TK_EXTENSIONS));
  const int area = selected.width() * selected.height();

  // The selected label: mostly teal, with text in white.
  EXPECT_GT(countPixels(selected, teal), area / 2);
  EXPECT_GT(countPixels(selected, white), 0);
  // The others: white ground, dark text, no teal.
  for (const QRect& rect : {plain, root}) {
    EXPECT_EQ(countPixels(rect, teal), 0);
    EXPECT_GT(countPixels(rect, white), rect.width() * rect.height() / 2);
  }
  // The painted rectangle is recorded, widened over the picture.
  const QRect recorded = tree->Root(TK_EXTENSIONS).leaves[1]->textRect;
  EXPECT_EQ(recorded.right(), selected.right());
  EXPECT_EQ(recorded.left(), selected.left() - 18);

  Click(RootItem(TK_GROUPS));
  const QImage after = tree->viewport()->grab().toImage();
  const QRect groups = tree->ItemLabelRect(RootItem(TK_GROUPS));
  EXPECT_EQ(after.pixel(groups.right() - 1, groups.center().y()), teal);
  EXPECT_EQ(after.pixel(selected.right() - 1, selected.center().y()), white);
}

// Only the rows in sight are painted, walked down from the top of the
// viewport: far down a long kind, the selected leaf is teal, its neighbour
// white, and the painted rectangles are recorded in the tree's coordinates.
class LongPublicDirectoryTest : public TreeFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override {
    auto items = TreeFixture::Items();
    testsupport::ConfigBuilder b;
    for (std::uint16_t i = 0; i < 400; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "entry %03u", static_cast<unsigned>(i));
      b.PublicDirEntry(static_cast<std::uint16_t>(1000 + i), 0, 0, std::to_string(5000 + i), name);
    }
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    return items;
  }
};

TEST_F(LongPublicDirectoryTest, PaintsTheLeavesInSightFarDownALongKind) {
  ASSERT_GT(tree->Root(TK_PUBLIC_DIRECTORY).leaves.size(), 352u);
  Click(Leaf(TK_PUBLIC_DIRECTORY, 350));
  ASSERT_GT(tree->verticalScrollBar()->value(), 0);
  const QImage image = tree->viewport()->grab().toImage();
  const QRect selected = tree->ItemLabelRect(Leaf(TK_PUBLIC_DIRECTORY, 350));
  const QRect plain = tree->ItemLabelRect(Leaf(TK_PUBLIC_DIRECTORY, 351));
  ASSERT_TRUE(tree->viewport()->rect().contains(selected));
  const QRgb teal = qRgb(0, 128, 128);
  const QRgb white = qRgb(255, 255, 255);
  EXPECT_EQ(image.pixel(selected.right() - 1, selected.center().y()), teal);
  EXPECT_EQ(image.pixel(plain.right() - 1, plain.center().y()), white);
  // Both painted rectangles are recorded, widened over the picture and moved
  // by the same scroll offset.
  const QRect recorded = tree->Root(TK_PUBLIC_DIRECTORY).leaves[350]->textRect;
  const QRect recordedPlain = tree->Root(TK_PUBLIC_DIRECTORY).leaves[351]->textRect;
  EXPECT_EQ(recorded.left(), selected.left() - 18);
  EXPECT_EQ(recorded.right(), selected.right());
  EXPECT_GT(recorded.top(), selected.top());
  EXPECT_EQ(recordedPlain.top() - plain.top(), recorded.top() - selected.top());
}

}  // namespace
