#pragma once
// The expansion list (kind 16 of the navigation tree): one leaf and one list
// row per expansion cabinet of the configuration image
// (system/ExpansionRecords.h), in the same order, which the list's sort sets.
// Its menus add expansions (the dialog CNewExp), show the list and erase the
// selected expansions with their cabinets. A system that is itself an
// expansion unit (system types 10 to 12) has no expansions of its own: every
// item is greyed there.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"
#include "system/ExpansionRecords.h"

// Commands of the expansion menus.
constexpr unsigned kCmdExpansionAdd = 32783;
constexpr unsigned kCmdExpansionShow = 32852;

class CExpansionTable : public CTableModule {
 public:
  CExpansionTable();

  void Init() override;
  void RefreshList(bool withLeaves) override;
  void FillRows(int column, bool ascending, bool withLeaves) override;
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
  std::vector<std::uint16_t> SelectedKeys() const;
  // "Add" greyed while connected, "Show" while the list shows the
  // expansions, "Erase" without a selection; all three on an expansion unit.
  void EnableMenus();
  bool IsMenuCommandEnabled(unsigned command) const;

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
};

// The row texts of an expansion (columns 0 to 4, UTF-8): picture, number,
// name, IP address, the name of its system type.
std::vector<std::string> ExpansionRowTexts(const CExpansion& exp);
// The order of two expansions by a list column: 1 number, 2 name (without
// regard to case), 3 address, 4 type; negative, zero or positive.
int CompareExpansions(const CExpansion& a, const CExpansion& b, int column);
// The column set of the expansion list.
std::vector<TabColumnSet> ExpansionColumnSets();
