#pragma once
// The system timeouts (kind 5 of the navigation tree): one leaf and one list
// row per timer shown at the current profile (the timers of group 5 and
// above only above the Installer profile), the commands that put the
// defaults back, and the dialog that changes one timer (CModTim). The
// records are the configuration image's (system/SysTimeoutRecords.h).
#include <cstdint>
#include <string>
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"
#include "system/SysTimeoutRecords.h"

class CSysTimeoutTable : public CTableModule {
 public:
  static constexpr unsigned kCmdModify = 32792;
  static constexpr unsigned kCmdRestoreAll = 32809;  // root: every timer
  static constexpr unsigned kCmdRestore = 32810;     // leaf: the selected timers
  static constexpr unsigned kCmdShow = 32852;

  CSysTimeoutTable();

  void Init() override;
  void RefreshList(bool withLeaves) override;
  void FillRows(int column, bool ascending, bool withLeaves) override;
  void FillTree(const std::vector<std::uint32_t>& keys) override;
  // A double click: CModTim when exactly one timer is selected.
  void OnOpenItem(int leafIndex) override;
  bool OnCommand(unsigned command) override;
  void TrackMenu(bool isLeaf, int x, int y) override;
  void RemoveAll() override;
  int LeafCount() const override { return static_cast<int>(leafKeys_.size()); }
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int /*leaf*/) const override { return kLeafImage; }

  // The numbers of the selected timers, in leaf order, as the tree selects them.
  std::vector<std::uint16_t> SelectedNumbers() const;
  // The selection from the tree, then the enable states of both menus.
  void PrepareMenus();
  // Whether the command's item is enabled (false when no menu holds it).
  bool IsMenuCommandEnabled(unsigned command) const;

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;

 private:
  static constexpr int kLeafImage = 5;
  std::vector<std::uint16_t> leafKeys_;  // the timer number of each leaf
};

// Whether a timer is listed at the current profile.
bool IsTimeoutShown(const CSysTimeout& entry);
// Orders the timers for the list: column 1 by group, then by name without
// regard to case; column 2 by value; any other column by number. Descending
// reverses the order.
void SortSysTimeouts(std::vector<CSysTimeout>& entries, int column, bool ascending);

// The list's one view: the name and the value, sorted by name.
std::vector<TabColumnSet> SysTimeoutColumnSets();
