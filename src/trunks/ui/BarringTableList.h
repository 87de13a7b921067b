#pragma once
// The barring-table list (kind 10 of the navigation tree): one leaf and one
// list row per barring table of the configuration image
// (trunks/BarringRecords.h), in the same order, which the list's sort sets.
// Its menus add, erase and modify tables; the table dialogs come later, so
// "Add" and "Modify" stay greyed until then.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"
#include "trunks/BarringRecords.h"

// Commands of the barring-table menus.
constexpr unsigned kCmdBarringAdd = 32783;
constexpr unsigned kCmdBarringModify = 32792;
constexpr unsigned kCmdBarringShow = 32852;

class CBarringTableList : public CTableModule {
 public:
  CBarringTableList();

  // The root (kind 10 becomes the current table) and the menus, then the
  // list and the leaves.
  void Init() override;
  void RefreshList(bool withLeaves) override;
  void FillRows(int column, bool ascending, bool withLeaves) override;
  // A double click opens the sheet of the one selected table, still to come.
  void OnOpenItem(int leafIndex) override;
  bool OnCommand(unsigned command) override;
  void TrackMenu(bool isLeaf, int x, int y) override;
  std::optional<EraseKind> EraseEntry() override;

  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int leaf) const override;

  // The selection from the tree (selectedIndices as record indices).
  void TakeSelectionFromTree();
  // The selected tables' keys in selection order.
  std::vector<std::uint16_t> SelectedKeys() const;
  // Greys the items for the selection: "Show" while the list shows the
  // barring tables, "Erase" without a selection; the dialogs' items until
  // they exist.
  void EnableMenus();
  bool IsMenuCommandEnabled(unsigned command) const;

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
};

// The row texts of a table (columns 0 to 3, UTF-8): number, locked numbers,
// free numbers.
std::vector<std::string> BarringRowTexts(const CBarringTable& table);
// The order of two tables by a list column: 1 keys, 2 the locked lists, 3 the
// free lists, joined with "," and compared without regard to case; negative,
// zero or positive. Column 0 and others give 0.
int CompareBarringTables(const CBarringTable& a, const CBarringTable& b, int column);

// The column sets of the barring list.
std::vector<TabColumnSet> BarringColumnSets();
