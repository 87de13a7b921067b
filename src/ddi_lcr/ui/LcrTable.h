#pragma once
// The least-cost-routing table (kind 12 of the navigation tree): one leaf and
// one list row per carrier of the configuration image (ddi_lcr/LcrRecords.h),
// in the order of the last sort. Its menus add carriers, edit the dialling
// codes, and per carrier modify it, its scales of charges and its free calls,
// erase it and show the table. A double click on one carrier opens its scales.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ddi_lcr/LcrRecords.h"
#include "kit/ColumnSets.h"
#include "kit/TableModule.h"

// The commands of the two menus.
constexpr unsigned kCmdLcrAddCarrier = ID_ADD;
constexpr unsigned kCmdLcrModify = ID_MODIFY;
constexpr unsigned kCmdLcrScales = 32822;
constexpr unsigned kCmdLcrDialCodes = 32823;
constexpr unsigned kCmdLcrFreeCalls = 32847;
constexpr unsigned kCmdLcrShow = ID_SHOW;

class CLcrTable : public CTableModule {
 public:
  CLcrTable();

  // Empties the carriers of the image as well as the leaves.
  void RemoveAll() override;
  int LeafCount() const override { return static_cast<int>(leafKeys_.size()); }
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int RowCount() const override;
  std::string CellText(int row, int column) const override;

  // The keys of the selected carriers that still exist, in leaf order: an
  // erase that stopped leaves leaves of carriers that are gone.
  std::vector<std::uint16_t> SelectedCarrierKeys() const;

  // What the Selection column shows for a selection key (single-byte text).
  static std::string SelectionLabel(std::uint16_t selection);
  // Sorts the carriers in place by a list column: 1 number, 2 name, 3 macro,
  // 4 selection label (texts without regard to case); any other column by
  // number.
  static void SortCarriers(std::vector<const CLcrCarrier*>& carriers, int column, bool ascending);

 protected:
  // "Add carrier" and "Dialling codes" always; Erase with a carrier
  // selected; Modify, scales and free calls with exactly one; "Show"
  // unless the list shows the carriers.
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
  MenuState CurrentMenuState() const override;
  void OnOpenItem(int leafIndex) override;
  bool OnTableCommand(unsigned command) override;
  void SortRecords(int view, int column, bool ascending) override;
  void CollectLeaves() override;
  // The erase lists the carriers' names and removes them from the last
  // selected to the first, stopping at the first failure.
  std::vector<std::uint16_t> EraseKeys() const override { return SelectedCarrierKeys(); }
  std::optional<std::string> EraseLabel(std::uint16_t key) const override;
  [[nodiscard]] bool EraseOne(std::uint16_t key, EraseOutcome& outcome) override;
  void AfterErase(const EraseOutcome& outcome) override;

 private:
  static constexpr int kLeafImage = 12;
  std::vector<std::uint16_t> leafKeys_;  // carrier key of each leaf, in leaf order
};

// The least-cost-routing module of the program's tree, or null.
CLcrTable* ConfigLcrTable();

// The column set of the carriers' list.
std::vector<TabColumnSet> LcrColumnSets();
