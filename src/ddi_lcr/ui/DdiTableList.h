#pragma once
// The DDI tables in the navigation tree (kind 11, "DDI"): one leaf per table
// in the order of the list, the list of the tables (number, name, outgoing
// suffix) with its sorts, the two popup menus and the erase entry. The
// records are the configuration image's (ddi_lcr/DdiRecords.h); the module
// keeps the leaves and the selection.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"

class QListWidget;

// Commands of the DDI menus.
inline constexpr unsigned kCmdDdiAdd = 32783;
inline constexpr unsigned kCmdDdiErase = 32791;
inline constexpr unsigned kCmdDdiModify = 32792;
inline constexpr unsigned kCmdDdiTableModify = 32824;
inline constexpr unsigned kCmdShowTables = 32852;

// The list of the DDI tables: a hidden item column, "Id", "Name" and
// "Outgoing suffix", sorted by name at first.
std::vector<TabColumnSet> DdiColumnSets();

class CDdiTableList : public CTableModule {
 public:
  CDdiTableList();

  void Init() override;
  void RebuildMenus() override;
  void RefreshList(bool withLeaves) override;
  void FillRows(int column, bool ascending, bool withLeaves) override;
  void FillTree(const std::vector<std::uint32_t>& keys) override;
  // Opens the entry list of the one selected table (its dialog comes later).
  void OnOpenItem(int leafIndex) override;
  bool OnCommand(unsigned command) override;
  void TrackMenu(bool isLeaf, int x, int y) override;
  void RemoveAll() override;
  std::optional<EraseKind> EraseEntry() override;
  int LeafCount() const override { return static_cast<int>(leafKeys_.size()); }
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;

  // The keys of the selected tables that exist, in leaf order (the tree's
  // selection).
  std::vector<std::uint16_t> SelectedKeys() const;
  // "DDI table 2" for one selected table, "DDI tables 1,2,5" for several
  // (UTF-8).
  std::string FormatSelectionTitle() const;
  // Adds the number of each selected table, in decimal.
  void FillListBox(QListWidget* list) const;
  // The menu state for the selection: Erase and Modify with one table or
  // more, "Table modify" with exactly one, "Show" unless the DDI tables are
  // shown; Add, Modify and "Table modify" stay grey until their dialogs come.
  void UpdateMenus();
  bool IsMenuCommandEnabled(unsigned command) const;

 private:
  void SetEnabled(unsigned command, bool enabled);
  std::vector<std::uint16_t> leafKeys_;  // key of each leaf, in leaf order
};

// The order of the list: column 1 by number, 2 by name, 3 by outgoing
// suffix (texts without regard to case); reversed when descending.
class CDdiTableRec;
int CompareDdiTables(const CDdiTableRec& a, const CDdiTableRec& b, int column, bool ascending);
