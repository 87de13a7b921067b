#pragma once
// The numbering plan (kind 6 of the navigation tree): one leaf and one list
// row per service shown at the current profile (the hidden services only
// above the Installer profile), the commands that put the default dial
// strings back, the renumbering of the plan's prefixes (CRinumNpl) and the
// dialog that changes one service's digits (CModNumP). The records are the
// configuration image's (system/NumberingPlanRecords.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/ColumnSets.h"
#include "system/NumberingPlanRecords.h"
#include "system/ui/DefaultItemTable.h"

class CNumberingPlanTable : public CDefaultItemTable<CNumberingPlanRecords> {
 public:
  static constexpr unsigned kCmdRenumber = 32793;  // "Ri-Number" (CRinumNpl)

  CNumberingPlanTable();

  std::string LeafText(int leaf) const override;
  std::string CellText(int row, int column) const override;

 protected:
  std::vector<ModuleMenuRow> OwnRootMenuRows() const override;
  void SortRecords(int view, int column, bool ascending) override;
  bool OnTableCommand(unsigned command) override;
  void Modify(std::uint16_t code) override;
};

// Orders the services for the list: column 1 by digits, column 2 by name,
// both without regard to case; any other column by code. Descending reverses
// the order.
void SortNumberingEntries(std::vector<const CNumberingEntry*>& entries, int column, bool ascending);
// The text of a cell of a service's row: digits and name in columns 1 and 2.
std::string NumberingEntryCellText(const CNumberingEntry& entry, int column);

// The list's one view: the digits and the service's name, sorted by digits.
std::vector<TabColumnSet> NumberingPlanColumnSets();
