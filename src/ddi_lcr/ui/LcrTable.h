#pragma once
// The least-cost-routing table (kind 12 of the navigation tree): one leaf and
// one list row per carrier of the configuration image (ddi_lcr/LcrRecords.h),
// in the order of the last sort. Its menus add carriers, edit the dialling
// codes, and per carrier modify it, its scales of charges and its free calls
// (those dialogs come later and their items stay grey), erase it and show the
// table.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ddi_lcr/LcrRecords.h"
#include "kit/ColumnSets.h"
#include "kit/TableModule.h"

// The commands of the two menus.
constexpr unsigned kCmdLcrAddCarrier = 32783;
constexpr unsigned kCmdLcrModify = 32792;
constexpr unsigned kCmdLcrScales = 32822;
constexpr unsigned kCmdLcrDialCodes = 32823;
constexpr unsigned kCmdLcrFreeCalls = 32847;
constexpr unsigned kCmdLcrShow = 32852;

class CLcrTable : public CTableModule {
 public:
  CLcrTable();

  // The root, both menus, then the list and the leaves of the carriers.
  void Init() override;
  // Shows the carriers in the list with the list's sort of kind 12.
  void RefreshList(bool withLeaves) override;
  // One leaf per carrier in list order, "number-name".
  void FillTree(const std::vector<std::uint32_t>& keys) override;
  // Sorts the carriers by the column and fills the rows: number, name, macro
  // and selection; with leaves, rebuilds them keeping the selected carriers.
  void FillRows(int column, bool ascending, bool withLeaves) override;
  // The scales of charges of the one selected carrier (to come).
  void OnOpenItem(int leafIndex) override;
  bool OnCommand(unsigned command) override;
  void TrackMenu(bool isLeaf, int x, int y) override;
  void RemoveAll() override;
  void RebuildMenus() override;
  int LeafCount() const override { return static_cast<int>(leafKeys_.size()); }
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int /*leaf*/) const override { return kLeafImage; }

  // ---- Selection and menus ----
  // The selected leaves of the tree become the selection.
  void TakeSelectionFromTree();
  // The keys of the selected carriers that still exist, in leaf order.
  std::vector<std::uint16_t> SelectedKeys() const;
  // Enables and greys the items of both menus for the selection and the
  // shown pane; the record dialogs still to come stay grey.
  void UpdateMenus();

  // The carrier's leaf text and list number: "%d-%s" of number and name.
  static std::string CarrierLeafText(const CLcrCarrier& carrier);
  // What the Selection column shows for a selection key (single-byte text).
  static std::string SelectionLabel(std::uint16_t selection);
  // Sorts the carriers in place by a list column: 1 number, 2 name, 3 macro,
  // 4 selection label (texts without regard to case); any other column by
  // number.
  static void SortCarriers(std::vector<std::unique_ptr<CLcrCarrier>>& carriers, int column, bool ascending);

  // What the erase dialog does for the carriers: lists their names, removes
  // them from the last selected to the first and stops at the first failure.
  std::optional<EraseKind> EraseEntry() override;

 private:
  static constexpr int kLeafImage = 12;
  std::vector<std::uint16_t> leafKeys_;  // carrier key of each leaf, in leaf order
};

// The least-cost-routing module of the program's tree, or null.
CLcrTable* ConfigLcrTable();

// The column set of the carriers' list.
std::vector<TabColumnSet> LcrColumnSets();
