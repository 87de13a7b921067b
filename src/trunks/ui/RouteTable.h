#pragma once
// The route table (kind 4 of the navigation tree): one leaf and one list row
// per route of the configuration image (trunks/RouteRecords.h), in the same
// order, which the list's sort sets. Its menus add, erase and modify routes
// and edit a route's trunk lines; the record dialogs come later, so those
// items stay greyed until then.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"
#include "trunks/RouteRecords.h"

// Commands of the route menus.
constexpr unsigned kCmdRouteAdd = 32783;
constexpr unsigned kCmdRouteModify = 32792;
constexpr unsigned kCmdRouteTrunkLines = 32817;
constexpr unsigned kCmdRouteShow = 32852;

class CRouteTable : public CTableModule {
 public:
  CRouteTable();

  void RefreshList(bool withLeaves) override;
  void FillRows(int column, bool ascending, bool withLeaves) override;
  // A double click: the trunk lines of the one selected route, or the
  // modification of several; both are record dialogs still to come.
  void OnOpenItem(int leafIndex) override;
  bool OnCommand(unsigned command) override;
  void TrackMenu(bool isLeaf, int x, int y) override;
  std::optional<EraseKind> EraseEntry() override;

  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int leaf) const override;

  // The selection from the tree (selectedIndices as record indices).
  void TakeSelectionFromTree();
  // The selected routes' keys in selection order.
  std::vector<std::uint16_t> SelectedKeys() const;
  // Greys the items for the selection: "Show" while the list shows the
  // routes, "Erase" without a selection; the dialogs' items until they exist.
  void EnableMenus();
  bool IsMenuCommandEnabled(unsigned command) const;

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
};

// The row texts of a route (columns 0 to 4, UTF-8): number, type, limit of
// calls when set, the labels of its trunk lines that exist.
std::vector<std::string> RouteRowTexts(const CRoute& route);
// The order of two routes by a list column: 1 keys, 2 types, 3 limits (none
// counts as 0), 4 the trunk-line texts without regard to case; negative,
// zero or positive. Column 0 and others give 0.
int CompareRoutes(const CRoute& a, const CRoute& b, int column);

// The column sets of the route list.
std::vector<TabColumnSet> RouteColumnSets();
