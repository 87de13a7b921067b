#pragma once
// A navigation tree over the sample office, shown offscreen, with recording
// modules standing in for the tables whose own modules come later.
#include <QPoint>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Messages.h"
#include "shell/Tree.h"
#include "support/ConfigFixture.h"

namespace treetest {

// One row of a recording module: record key and leaf text.
struct Row {
  std::uint32_t key = 0;
  std::string text;
};

// A table module whose records are rows; it sorts them by key (column 0)
// or text (any other column) and records every action the tree passes on.
class CRecordingModule : public CTableModule {
 public:
  struct Menu {
    bool isLeaf = false;
    int x = 0;
    int y = 0;
  };
  struct Sort {
    int column = 0;
    bool ascending = true;
    bool withLeaves = false;
  };

  CRecordingModule(int kind, const TableKindInfo& info, std::vector<Row> rows);

  int LeafCount() const override { return static_cast<int>(rows.size()); }
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  void FillRows(int column, bool ascending, bool withLeaves) override;
  void OnOpenItem(int leafIndex) override;
  bool OnCommand(unsigned command) override;
  void TrackMenu(bool isLeaf, int x, int y) override;

  std::vector<Row> rows;
  std::vector<int> opened;
  std::vector<unsigned> commands;
  std::vector<std::vector<std::uint16_t>> commandSelections;  // selected keys at each command
  std::vector<Menu> menus;
  std::vector<Sort> sorts;
};

// Rows "<prefix> 1" .. "<prefix> n" with keys base + 1 .. base + n.
std::vector<Row> MakeRows(const std::string& prefix, int count, std::uint32_t base);

// Receives the application's messages 0x8007.
struct ProfileRequests {
  std::vector<std::pair<platform::WPARAM, platform::LPARAM>> received;
  void Install();
};

class TreeFixture : public testsupport::ConfigFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new tree (after a change of IntercallEnabled or the profile), with
  // the sample loaded and the recording modules in place, shown and expanded.
  void MakeTree();
  // Puts a recording module in place of the kind's own and fills its leaves.
  CRecordingModule& UseModule(int kind, std::vector<Row> rows);

  QTreeWidgetItem* Leaf(int kind, int index) const;
  QTreeWidgetItem* RootItem(int kind) const { return tree->Root(kind).rootItem; }
  QPoint LabelPoint(QTreeWidgetItem* item) const;

  // Real mouse and key events on the widget.
  void Click(QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void ClickAt(const QPoint& point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void DoubleClick(QTreeWidgetItem* item);
  void RightClick(QTreeWidgetItem* item);
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Posts a message to the tree and delivers it.
  void Post(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam);

  std::vector<int> Selected(int kind) const { return tree->GetSelectedIndices(kind); }
  // The texts of the kind's leaves.
  std::vector<std::string> LeafTexts(int kind) const;
  // The kinds whose root is highlighted.
  std::vector<int> HighlightedRoots() const;

  std::unique_ptr<CTree> tree;
  std::vector<std::unique_ptr<CRecordingModule>> modules;
};

}  // namespace treetest
