#pragma once
// The numbering plan (kind 6 of the navigation tree): one leaf and one list
// row per service shown at the current profile (the hidden services only
// above the Installer profile), the commands that put the default dial
// strings back, and the dialog that changes one service's digits
// (CModNumP). The records are the configuration image's
// (system/NumberingPlanRecords.h).
#include <cstdint>
#include <string>
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"
#include "system/NumberingPlanRecords.h"

class CNumberingPlanTable : public CTableModule {
 public:
  static constexpr unsigned kCmdModify = 32792;
  static constexpr unsigned kCmdRenumber = 32793;    // "Ri-Number": its dialog comes later
  static constexpr unsigned kCmdRestoreAll = 32809;  // root: the whole plan
  static constexpr unsigned kCmdRestore = 32810;     // leaf: the selected services
  static constexpr unsigned kCmdShow = 32852;

  CNumberingPlanTable();

  void Init() override;
  void RefreshList(bool withLeaves) override;
  void FillRows(int column, bool ascending, bool withLeaves) override;
  void FillTree(const std::vector<std::uint32_t>& keys) override;
  // A double click: CModNumP when exactly one service is selected.
  void OnOpenItem(int leafIndex) override;
  bool OnCommand(unsigned command) override;
  void TrackMenu(bool isLeaf, int x, int y) override;
  void RemoveAll() override;
  int LeafCount() const override { return static_cast<int>(leafKeys_.size()); }
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int /*leaf*/) const override { return kLeafImage; }

  // The codes of the selected services, in leaf order, as the tree selects them.
  std::vector<std::uint16_t> SelectedCodes() const;
  // The selection from the tree, then the enable states of both menus.
  void PrepareMenus();
  // Whether the command's item is enabled (false when no menu holds it).
  bool IsMenuCommandEnabled(unsigned command) const;

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;

 private:
  static constexpr int kLeafImage = 14;
  std::vector<std::uint16_t> leafKeys_;  // the feature code of each leaf
};

// Whether a service is listed at the current profile (the document export
// asks it too).
bool IsNumberingEntryShown(const CNumberingEntry& entry);
// Orders the services for the list: column 1 by digits, column 2 by name,
// both without regard to case; any other column by code. Descending reverses
// the order.
void SortNumberingEntries(std::vector<CNumberingEntry>& entries, int column, bool ascending);

// The list's one view: the digits and the service's name, sorted by digits.
std::vector<TabColumnSet> NumberingPlanColumnSets();
