#pragma once
// The program's main window over a configuration, as the wired program shows
// it: module tests drive its navigation tree with real mouse and key events
// and look at the leaves, rows and texts the user sees.
#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/Tab.h"
#include "platform/Messages.h"
#include "shell/MainWindow.h"
#include "shell/Tree.h"
#include "support/ConfigFixture.h"

class QMenu;

namespace testsupport {

// A popup menu as it was shown: which menu, where, and its enabled commands.
struct ShownMenu {
  QMenu* menu = nullptr;
  QPoint position;
  std::vector<std::string> enabledTexts;
};

class ModuleFixture : public ConfigFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The configuration the tree shows; the sample unless a test says otherwise.
  virtual std::vector<ConfigItem> Items() const { return SampleConfiguration(); }
  // What a test sets up on the new configuration before Items() are read
  // into it (profile, working modes, ports, a cleared image); nothing here.
  virtual void BeforeLoad() {}
  // A new main window as start-up makes it (a new configuration), its tree
  // receiving the refresh requests.
  void MakeMainWindow();
  // A new main window (after a change of IntercallEnabled or the profile)
  // over Items() read after BeforeLoad(), the window shown and the tree
  // expanded.
  void MakeTree();

  QTreeWidgetItem* Leaf(int kind, int index) const;
  QTreeWidgetItem* RootItem(int kind) const { return tree->Root(kind).rootItem; }
  // The middle of the item's text, the item brought into view first.
  QPoint LabelPoint(QTreeWidgetItem* item) const;
  // The index of the kind's leaf of the key, or -1.
  int LeafOfKey(int kind, std::uint32_t key) const;

  // Real mouse and key events on the tree.
  void Click(QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void ClickAt(const QPoint& point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void DoubleClick(QTreeWidgetItem* item);
  void RightClick(QTreeWidgetItem* item);
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Selects the leaves at the indices with a click and Ctrl-clicks.
  void SelectLeaves(int kind, const std::vector<int>& indices);
  // Posts a message to the tree and delivers it.
  void Post(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam);
  // Runs the action; a popup menu it shows is read and closed without a choice.
  static std::optional<ShownMenu> MenuShownBy(const std::function<void()>& action);

  std::vector<int> Selected(int kind) const { return tree->GetSelectedIndices(kind); }
  // The texts of the kind's leaves.
  std::vector<std::string> LeafTexts(int kind) const;
  // The kinds whose root is highlighted.
  std::vector<int> HighlightedRoots() const;
  // The texts of a column of the list, row by row.
  std::vector<std::string> Column(int column) const;

  std::unique_ptr<CSplitterFrame> frame;
  // The frame's table list and navigation tree.
  CTab* tab = nullptr;
  CTree* tree = nullptr;
};

}  // namespace testsupport
