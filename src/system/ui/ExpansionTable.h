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
constexpr unsigned kCmdExpansionAdd = ID_ADD;
constexpr unsigned kCmdExpansionShow = ID_SHOW;

class CExpansionTable : public CTableModule {
 public:
  CExpansionTable();

  void Init() override;
  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int RowCount() const override;
  std::string CellText(int row, int column) const override;

 protected:
  // "Add" greyed while connected, "Show" while the list shows the
  // expansions, "Erase" without a selection; all three on an expansion unit.
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
  void SortRecords(int view, int column, bool ascending) override;
  bool OnTableCommand(unsigned command) override;
  // The selected expansions are erased with their cabinets; the equipment
  // view goes back to the system's own cabinet.
  std::optional<std::string> EraseLabel(std::uint16_t key) const override;
  [[nodiscard]] bool EraseOne(std::uint16_t key, EraseOutcome& outcome) override;
  void AfterErase(const EraseOutcome& outcome) override;
};

// The text (UTF-8) of a cell of an expansion's row: number, name, IP address
// and the name of its system type in columns 1 to 4 (column 0 has none).
std::string ExpansionCellText(const CExpansion& exp, int column);
// The order of two expansions by a list column: 1 number, 2 name (without
// regard to case), 3 address, 4 type; negative, zero or positive.
int CompareExpansions(const CExpansion& a, const CExpansion& b, int column);
// The column set of the expansion list.
std::vector<TabColumnSet> ExpansionColumnSets();
