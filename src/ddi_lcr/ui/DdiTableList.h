#pragma once
// The DDI tables in the navigation tree (kind 11, "DDI"): one leaf per table
// in the order of the list, the list of the tables (number, name, outgoing
// suffix) with its sorts, the two popup menus and the erase entry. The
// records are the configuration image's (ddi_lcr/DdiRecords.h); the module
// keeps the leaves.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"

// Commands of the DDI menus.
inline constexpr unsigned kCmdDdiAdd = ID_ADD;
inline constexpr unsigned kCmdDdiErase = ID_ERASE;
inline constexpr unsigned kCmdDdiModify = ID_MODIFY;
inline constexpr unsigned kCmdDdiTableModify = 32824;
inline constexpr unsigned kCmdShowTables = ID_SHOW;

// The list of the DDI tables: a hidden item column, "Id", "Name" and
// "Outgoing suffix", sorted by name at first.
std::vector<TabColumnSet> DdiColumnSets();

class CDdiTableList : public CTableModule {
 public:
  CDdiTableList();

  int LeafCount() const override { return static_cast<int>(leafKeys_.size()); }
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int RowCount() const override;
  std::string CellText(int row, int column) const override;
  void RemoveAll() override;

  // A double click on a leaf: "Table modify" for exactly one selected table.
  void OnOpenItem(int leafIndex) override;

  // The keys of the selected tables that exist, in leaf order.
  std::vector<std::uint16_t> SelectedTableKeys() const;
  // "DDI table 2" for one selected table, "DDI tables 1,2,5" for several
  // (UTF-8).
  std::string FormatSelectionTitle() const;

 protected:
  // Add always; Erase and Modify with one table or more, "Table modify"
  // with exactly one, "Show" unless the DDI tables are shown.
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
  MenuState CurrentMenuState() const override;
  bool OnTableCommand(unsigned command) override;
  void SortRecords(int view, int column, bool ascending) override;
  void CollectLeaves() override;
  std::vector<std::uint16_t> EraseKeys() const override { return SelectedTableKeys(); }
  std::optional<std::string> EraseLabel(std::uint16_t key) const override;
  [[nodiscard]] bool EraseOne(std::uint16_t key, EraseOutcome& outcome) override;
  void AfterErase(const EraseOutcome& outcome) override;

 private:
  std::vector<std::uint16_t> leafKeys_;  // key of each leaf, in leaf order
  bool extensionsChanged_ = false;       // an erase took a table from an extension
};

// The order of the list: column 1 by number, 2 by name, 3 by outgoing
// suffix (texts without regard to case); reversed when descending.
class CDdiTableRec;
int CompareDdiTables(const CDdiTableRec& a, const CDdiTableRec& b, int column, bool ascending);
