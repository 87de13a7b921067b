#pragma once
// The system timeouts (kind 5 of the navigation tree): one leaf and one list
// row per timer shown at the current profile (the timers of group 5 and
// above only above the Installer profile), the commands that put the
// defaults back, and the dialog that changes one timer (CModTim). The
// records are the configuration image's (system/SysTimeoutRecords.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/ColumnSets.h"
#include "system/SysTimeoutRecords.h"
#include "system/ui/DefaultItemTable.h"

class CSysTimeoutTable : public CDefaultItemTable<CSysTimeoutRecords> {
 public:
  CSysTimeoutTable();

  std::string LeafText(int leaf) const override;
  std::string CellText(int row, int column) const override;

 protected:
  void SortRecords(int view, int column, bool ascending) override;
  void Modify(std::uint16_t number) override;
};

// Orders the timers for the list: column 1 by group, then by name without
// regard to case; column 2 by value; any other column by number. Descending
// reverses the order.
void SortSysTimeouts(std::vector<const CSysTimeout*>& entries, int column, bool ascending);
// The text of a cell of a timer's row: name and value in columns 1 and 2.
std::string SysTimeoutCellText(const CSysTimeout& entry, int column);

// The list's one view: the name and the value, sorted by name.
std::vector<TabColumnSet> SysTimeoutColumnSets();
