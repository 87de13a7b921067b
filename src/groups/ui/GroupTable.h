#pragma once
// The call-group table (kind 1 of the navigation tree): one leaf per group
// of the configuration image in list order, the table list in one of four
// views, the user's selection, and the commands of its two popup menus
// (new, erase, modify and the pages of the group sheet). The records are the
// image's (groups/GroupRecords.h); the module keeps the view, the leaves, the
// selection and the menus.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "groups/CallGroup.h"
#include "groups/ui/GroupViews.h"
#include "kit/ColumnSets.h"
#include "kit/TableModule.h"

class QListWidget;
class QMenu;

class CGroupTable : public CTableModule {
 public:
  CGroupTable();
  ~CGroupTable() override;

  // ---- Selection ----
  // The selected leaves of the tree become the selection (codes).
  void TakeSelectionFromTree();
  // The selected groups in leaf order (codes naming no group are skipped).
  std::vector<CCallGroup*> SelectedGroups() const;
  std::vector<std::uint16_t> SelectedCodes() const;
  // The group shown by a leaf, or null.
  CCallGroup* RecordOfLeaf(int leaf) const;
  // Adds the text of each selected group to the list (the erase dialog).
  void FillGroupListBox(QListWidget* list) const;
  // "Group" and the one selected group's text, or "Groups" and the numbers
  // of all joined with "," (UTF-8).
  std::string BuildGroupSheetTitle() const;

  // ---- Views, list and tree ----
  unsigned CurrentView() const { return currentView_; }
  int CurrentViewIndex() const override { return GroupViewKindIndex(currentView_); }
  // Posts a refresh of the groups to the tree when that view is shown.
  void PostGroupRefreshIfShown(unsigned viewCommand) const;

  void Init() override;
  void RebuildMenus() override;
  void RefreshList(bool withLeaves) override;
  void FillRows(int column, bool ascending, bool withLeaves) override;
  void FillTree(const std::vector<std::uint32_t>& keys) override;
  // The sheet at "Extensions list" for one group, at "Options" for several.
  void OnOpenItem(int leafIndex) override;
  bool OnCommand(unsigned command) override;
  void TrackMenu(bool isLeaf, int x, int y) override;
  void RemoveAll() override;
  int LeafCount() const override { return static_cast<int>(leafCodes_.size()); }
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int leaf) const override;
  // The erase dialog's entry: CGroupRecords::Remove for each selected group, last
  // first; the programmable keys that pointed at them are cleared after.
  std::optional<EraseKind> EraseEntry() override;

  // ---- Menus ----
  // The selection from the tree, then the menu states (EnableGroupItemMenu).
  void PrepareMenus();
  void UpdateMenus();
  // Whether the selection allows the command by the table's rules (Erase:
  // a group selected; Modify: one local group; a page: one group, or
  // several where the page takes several, and every group local except for
  // "Options"). A command whose dialog or page is not built stays grey in
  // the menu whatever this answers.
  bool AllowsCommand(unsigned command) const;
  bool IsMenuCommandEnabled(unsigned command) const;

 private:
  // The group sheet, on the page of the command.
  void RunGroupSheet(unsigned command);
  void SetEnabled(unsigned command, bool enabled);
  void SetViewMenuMarks();

  std::vector<std::uint16_t> leafCodes_;      // code of each leaf, in leaf order
  std::vector<std::uint16_t> selectedCodes_;  // the selection, in leaf order
  unsigned currentView_ = kGroupViewDefault;
  std::unique_ptr<QMenu> viewMenu_;
};

// The group table of the tree, or null while there is none.
CGroupTable* ConfigGroupTable();

// The column sets of the four views.
std::vector<TabColumnSet> GroupColumnSets();
