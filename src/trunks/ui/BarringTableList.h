#pragma once
// The barring-table list (kind 10 of the navigation tree): one leaf and one
// list row per barring table of the configuration image
// (trunks/BarringRecords.h), in the same order, which the list's sort sets.
// Its menus add tables (CNewRestr), erase them, and open the sheet of one
// table (Modify, or a double click on its leaf).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"
#include "trunks/BarringRecords.h"
#include "trunks/ui/BarringCommands.h"

class CBarringTableList : public CTableModule {
 public:
  CBarringTableList();

  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int RowCount() const override;
  std::string CellText(int row, int column) const override;

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
  void SortRecords(int view, int column, bool ascending) override;
  std::optional<std::string> EraseLabel(std::uint16_t key) const override;
  [[nodiscard]] bool EraseOne(std::uint16_t key, EraseOutcome& outcome) override;
  void AfterErase(const EraseOutcome& outcome) override;
  bool OnTableCommand(unsigned command) override;
};

// The text of a cell of a table's row (UTF-8): number, locked numbers and
// free numbers in columns 1 to 3 (column 0 holds no text).
std::string BarringCellText(const CBarringTable& table, int column);
// The order of two tables by a list column: 1 keys, 2 the locked lists, 3 the
// free lists, joined with "," and compared without regard to case; negative,
// zero or positive. Column 0 and others give 0.
int CompareBarringTables(const CBarringTable& a, const CBarringTable& b, int column);

// The column sets of the barring list.
std::vector<TabColumnSet> BarringColumnSets();
