#pragma once
// The route table (kind 4 of the navigation tree): one leaf and one list row
// per route of the configuration image (trunks/RouteRecords.h), in the same
// order, which the list's sort sets. Its menus add, erase and modify routes
// and edit a route's trunk lines; a double click edits the trunk lines of
// one route, or modifies several.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"
#include "trunks/RouteRecords.h"

// Commands of the route menus.
constexpr unsigned kCmdRouteAdd = ID_ADD;
constexpr unsigned kCmdRouteModify = ID_MODIFY;
constexpr unsigned kCmdRouteTrunkLines = 32817;
constexpr unsigned kCmdRouteShow = ID_SHOW;

class CRouteTable : public CTableModule {
 public:
  CRouteTable();

  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int RowCount() const override;
  std::string CellText(int row, int column) const override;
  // One route selected: its trunk lines' list; several: the modify dialog.
  void OnOpenItem(int leafIndex) override;

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override;
  void SortRecords(int view, int column, bool ascending) override;
  std::optional<std::string> EraseLabel(std::uint16_t key) const override;
  [[nodiscard]] bool EraseOne(std::uint16_t key, EraseOutcome& outcome) override;
  void AfterErase(const EraseOutcome& outcome) override;
  // Add, Modify and "Trunk lines' list" run their dialogs.
  bool OnTableCommand(unsigned command) override;
};

// The text of a cell of a route's row (UTF-8): number, type, limit of calls
// when set, the labels of its trunk lines that exist, in columns 1 to 4
// (column 0 holds no text).
std::string RouteCellText(const CRoute& route, int column);
// The order of two routes by a list column: 1 keys, 2 types, 3 limits (none
// counts as 0), 4 the trunk-line texts without regard to case; negative,
// zero or positive. Column 0 and others give 0.
int CompareRoutes(const CRoute& a, const CRoute& b, int column);

// The column sets of the route list.
std::vector<TabColumnSet> RouteColumnSets();
