#pragma once
// The numbering plan (kind 6 of the navigation tree): one leaf and one list
// row per service shown at the current profile (the hidden services only
// above the Installer profile), the commands that put the default dial
// strings back, and the dialog that changes one service's digits
// (CModNumP). The records are the configuration image's
// (system/NumberingPlanRecords.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"
#include "system/NumberingPlanRecords.h"

class CNumberingPlanTable : public CTableModule {
 public:
  static constexpr unsigned kCmdModify = ID_MODIFY;
  static constexpr unsigned kCmdRenumber = 32793;    // "Ri-Number" (CRinumNpl)
  static constexpr unsigned kCmdRestoreAll = 32809;  // root: the whole plan
  static constexpr unsigned kCmdRestore = 32810;     // leaf: the selected services
  static constexpr unsigned kCmdShow = ID_SHOW;

  CNumberingPlanTable();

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
  // The service a row or leaf shows (positions in the records), null when gone.
  static const CNumberingEntry* At(const std::vector<std::size_t>& positions, int i);
  // Whether the first selected service is away from its default digits.
  bool FirstSelectedDiffers() const;

  std::vector<std::size_t> rows_;    // the shown services, in list order
  std::vector<std::size_t> leaves_;  // the same, as the leaves were last built
};

// Whether a service is listed at the current profile (the document export
// asks it too).
bool IsNumberingEntryShown(const CNumberingEntry& entry);
// Orders the services for the list: column 1 by digits, column 2 by name,
// both without regard to case; any other column by code. Descending reverses
// the order.
void SortNumberingEntries(std::vector<CNumberingEntry>& entries, int column, bool ascending);
// The text of a cell of a service's row: digits and name in columns 1 and 2.
std::string NumberingEntryCellText(const CNumberingEntry& entry, int column);

// The list's one view: the digits and the service's name, sorted by digits.
std::vector<TabColumnSet> NumberingPlanColumnSets();
