#pragma once
// The trunk-line table (kind 2 of the navigation tree): one leaf and one list
// row per trunk line of the configuration image, in table order; its two
// popup menus and their commands. The records are the image's
// (TheConfigImage().trunkLines); the module keeps the selection and the menus.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/TableModule.h"
#include "trunks/TrunkLineRecords.h"
#include "trunks/ui/TrunkLineCommands.h"

// Orders two lines by a list column: 1 and 2 by node then id, 3 by port label
// (case-insensitive), any other column card lines before IP lines. Negative,
// 0 or positive as a comparison; the list reverses it when descending.
int CompareTrunkLines(const CTrunkLine& a, const CTrunkLine& b, int column);
// Sorts the records for the list, stably.
void SortTrunkLines(std::vector<const CTrunkLine*>& records, int column, bool ascending);
// The text of a cell of a line's row: node, id and port label in columns 1
// to 3 (column 0 holds only the image).
std::string TrunkLineCellText(const CTrunkLine& line, int column);

class CTrunkLineTable : public CTableModule {
 public:
  CTrunkLineTable();
  ~CTrunkLineTable() override;

  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int leaf) const override;
  int RowCount() const override;
  std::string CellText(int row, int column) const override;
  int RowImage(int row) const override;

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
  void SortRecords(int view, int column, bool ascending) override;
  std::optional<std::string> EraseLabel(std::uint16_t key) const override;
  [[nodiscard]] bool EraseOne(std::uint16_t key, EraseOutcome& outcome) override;
  // Add runs the new-line dialog, Modify the modify dialog on the first
  // selected line, Options the sheet of the selected lines' options.
  bool OnTableCommand(unsigned command) override;

 private:
  void RunOptionsSheet();
};

// The trunk-line module of the tree, or null while there is no tree.
CTrunkLineTable* ConfigTrunkLineTable();
