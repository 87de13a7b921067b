#pragma once
// The system timeouts (kind 5 of the navigation tree): one leaf and one list
// row per timer shown at the current profile (the timers of group 5 and
// above only above the Installer profile), the commands that put the
// defaults back, and the dialog that changes one timer (CModTim). The
// records are the configuration image's (system/SysTimeoutRecords.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"
#include "system/SysTimeoutRecords.h"

class CSysTimeoutTable : public CTableModule {
 public:
  static constexpr unsigned kCmdModify = ID_MODIFY;
  static constexpr unsigned kCmdRestoreAll = 32809;  // root: every timer
  static constexpr unsigned kCmdRestore = 32810;     // leaf: the selected timers
  static constexpr unsigned kCmdShow = ID_SHOW;

  CSysTimeoutTable();

  void Init() override;
  int LeafCount() const override { return static_cast<int>(leaves_.size()); }
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int RowCount() const override { return static_cast<int>(rows_.size()); }
  std::string CellText(int row, int column) const override;

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
  void SortRecords(int view, int column, bool ascending) override;
  void CollectRows(int view) override;
  void CollectLeaves() override;
  bool OnTableCommand(unsigned command) override;

 private:
  // The timer a row or leaf shows (positions in the records), null when gone.
  static const CSysTimeout* At(const std::vector<std::size_t>& positions, int i);
  // Whether the first selected timer is away from its default.
  bool FirstSelectedDiffers() const;

  std::vector<std::size_t> rows_;    // the shown timers, in list order
  std::vector<std::size_t> leaves_;  // the same, as the leaves were last built
};

// Whether a timer is listed at the current profile.
bool IsTimeoutShown(const CSysTimeout& entry);
// Orders the timers for the list: column 1 by group, then by name without
// regard to case; column 2 by value; any other column by number. Descending
// reverses the order.
void SortSysTimeouts(std::vector<CSysTimeout>& entries, int column, bool ascending);
// The text of a cell of a timer's row: name and value in columns 1 and 2.
std::string SysTimeoutCellText(const CSysTimeout& entry, int column);

// The list's one view: the name and the value, sorted by name.
std::vector<TabColumnSet> SysTimeoutColumnSets();
