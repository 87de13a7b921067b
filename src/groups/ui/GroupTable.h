#pragma once
// The call-group table (kind 1 of the navigation tree): one leaf per group
// of the configuration image in list order, the table list in one of four
// views, and the commands of its two popup menus (new, erase, modify and the
// pages of the group sheet). The records are the image's
// (groups/GroupRecords.h); the module keeps the current view and the rows it
// shows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "groups/CallGroup.h"
#include "groups/ui/GroupViews.h"
#include "kit/ColumnSets.h"
#include "kit/TableModule.h"

class CGroupTable : public CTableModule {
 public:
  CGroupTable();
  ~CGroupTable() override;

  // ---- Selection ----
  // "Group" and the one selected group's text, or "Groups" and the numbers
  // of all joined with "," (UTF-8).
  std::string BuildGroupSheetTitle() const;

  // ---- Views, list and tree ----
  unsigned CurrentView() const { return currentView_; }
  int CurrentViewIndex() const override { return GroupViewKindIndex(currentView_); }
  // Posts a refresh of the groups to the tree when that view is shown.
  void RefreshIfView(unsigned viewCommand) const override;
  // After a group was modified: its leaf is rebuilt, selected, when its label
  // changed; the list is refreshed when its number changed or the default
  // view is shown.
  void ShowModifiedGroup(std::uint16_t code, bool labelChanged, bool numberChanged);

  // Starts in the default view, then the root and its menus.
  void Init() override;
  // The sheet at "Extensions list" for one group, at "Options" for several;
  // at the first page offered when that page is not.
  void OnOpenItem(int leafIndex) override;
  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int RowCount() const override;
  std::string CellText(int row, int column) const override;

  // ---- Menus ----
  // Whether the selection allows the command by the table's rules (Erase:
  // a group selected; Modify: one local group; a page: one group, or
  // several where the page takes several, and every group local except for
  // "Options").
  bool AllowsCommand(unsigned command) const;

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
  std::vector<MenuCommandItem> ViewModeRows() const override;
  int ViewModeFamily() const override;
  bool OnTableCommand(unsigned command) override;
  // The title names the view, except the default one.
  void ShowColumns(int view) override;
  void SortRecords(int view, int column, bool ascending) override;
  void CollectRows(int view) override;
  // The erase: each selected group with every reference to it, last first;
  // the programmable keys that pointed at them are cleared after, then the
  // groups are refreshed.
  std::optional<std::string> EraseLabel(std::uint16_t key) const override;
  [[nodiscard]] bool EraseOne(std::uint16_t key, EraseOutcome& outcome) override;
  void AfterErase(const EraseOutcome& outcome) override;

 private:
  // The group sheet over the selected groups, on the page of the command.
  void RunGroupSheet(unsigned command);

  unsigned currentView_ = kGroupViewDefault;
  // The positions in the image's group list of the groups the current view
  // shows, in list order (positions, so an erase never leaves a row naming a
  // freed record).
  std::vector<std::size_t> rows_;
};

// The group table of the tree, or null while there is none.
CGroupTable* ConfigGroupTable();

// The column sets of the four views.
std::vector<TabColumnSet> GroupColumnSets();
