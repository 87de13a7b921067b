/*
 * Shows the routes of the configuration image as tree leaves and list rows, and runs the commands
 * of their menus. The table reads the route records directly and keeps no copy, so leaf n and row
 * n are the same route, and a sort moves both. RouteCellText, CompareRoutes and RouteColumnSets
 * share one column numbering, so a column's text, order and heading have to change together. Menu
 * commands and opened items end in a modal dialog that works on the selected keys, and an erase is
 * followed by a refresh.
 */
#include "trunks/ui/RouteTable.h"

#include "extensions/KeyReferences.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "rules/TrunkRules.h"
#include "trunks/ui/ModRoute.h"
#include "trunks/ui/NewRoute.h"
#include "trunks/ui/RouteTkL.h"
#include "rules/RecordTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/DestLabels.h"

namespace {

constexpr unsigned kRouteRootTextId = 537;  // Routes
constexpr int kRouteLeafImage = 9;          // a way that forks

CRouteRecords& Routes() { return TheConfigImage().routes; }

// The labels of the route's trunk lines that exist, with their port kind, as
// the trunk-number list shows a number's lines (PBX text).
std::string TrunkLinesText(const CRoute& route) { return FormatTrunkLineList(route.trunkLines); }

// Reduces a 64-bit difference to -1, 0 or 1; a plain cast to int could lose the sign of a large
// one.
int RouteCompareSign(long long value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

}  // namespace

std::string RouteCellText(const CRoute& route, int column) {
  switch (column) {
    case 1: return std::to_string(route.GetNumber());
    case 2: return route.FormatType();
    // A route without a limit has an empty cell, while a limit set to 0 shows "0".
    case 3: return route.maxCallsSet ? std::to_string(route.maxCalls) : std::string();
    case 4: return TrunkLinesText(route);
    default: return {};
  }
}

int CompareRoutes(const CRoute& a, const CRoute& b, int column) {
  switch (column) {
    // The left side is widened before subtracting, so a smaller key gives a negative value instead
    // of wrapping: keys 3 and 7 give -4, hence -1.
    case 1: return RouteCompareSign(static_cast<long long>(a.key) - b.key);
    case 2: return RouteCompareSign(static_cast<long long>(a.type) - b.type);
    // No limit and a limit set to 0 compare equal although their cells differ; against a limit of
    // 5 either gives -5, hence -1.
    case 3:
      return RouteCompareSign(static_cast<long long>(a.maxCallsSet ? a.maxCalls : 0) -
                              (b.maxCallsSet ? b.maxCalls : 0));
    case 4: return RouteCompareSign(CompareTextNoCase(TrunkLinesText(a), TrunkLinesText(b)));
    default: return 0;
  }
}

std::vector<TabColumnSet> RouteColumnSets() {
  // The place in this list is the column number: the blank column is 0 and "Trunk lines' list" is
  // 4.
  return {MakeColumnSet(TK_ROUTES, 0, 1, platform::kSortAscending,
                        {kBlankColumn,
                         {129, 60, kRightAligned},     // Id
                         {133, 100, kLeftAligned},     // Type
                         {506, 150, kRightAligned},    // Max outgoing calls
                         {491, 220, kLeftAligned}})};  // Trunk lines' list
}

CRouteTable::CRouteTable()
    : CTableModule(TK_ROUTES, TableKindInfo{.rootTextId = kRouteRootTextId,
                                            .leafImage = kRouteLeafImage,
                                            .selectsOnInit = false,
                                            .eraseTitleId = 508,  // Routes erase
                                            .eraseQuestionId = 509,
                                            .eraseReferenceType = kKeyTypeObject}) {
  lastSort.column = 1;
}

std::vector<ModuleMenuRow> CRouteTable::RootMenuRows() const {
  return {{0, kCmdRouteAdd, 105}, {1}, {0, kCmdRouteShow, 1185, menurules::NotShown}};
}

// The rules here mirror the guards in OnTableCommand: Modify takes one or more routes, the trunk
// lines' list exactly one.
std::vector<ModuleMenuRow> CRouteTable::LeafMenuRows() const {
  return {{0, ID_ERASE, 114, menurules::AnySelected},
          {0, kCmdRouteModify, 115, menurules::AnySelected},
          {1},
          {0, kCmdRouteTrunkLines, 491, menurules::OneSelected}};
}

// Goes by the selection and not by the leaf opened; with nothing selected, no command runs.
void CRouteTable::OnOpenItem(int /*leafIndex*/) {
  UpdateMenus();
  const std::size_t selected = SelectedKeys().size();
  if (selected == 1)
    OnCommand(kCmdRouteTrunkLines);
  else if (selected > 1)
    OnCommand(kCmdRouteModify);
}

// True means the command belongs to this table, even when its dialog was cancelled or the
// selection did not fit.
bool CRouteTable::OnTableCommand(unsigned command) {
  switch (command) {
    case kCmdRouteAdd: {
      CNewRoute dialog;
      dialog.DoModal();
      return true;
    }
    case kCmdRouteModify: {
      std::vector<std::uint16_t> keys = SelectedKeys();
      if (keys.empty()) return true;  // its item is grey
      CModRoute dialog(std::move(keys));
      dialog.DoModal();
      return true;
    }
    case kCmdRouteTrunkLines: {
      const std::vector<std::uint16_t> keys = SelectedKeys();
      if (keys.size() != 1) return true;  // its item is grey
      CRouteTkL dialog(keys.front());
      dialog.DoModal();
      return true;
    }
    default:
      return false;
  }
}

// Sorts the records of the image itself, so a row or leaf index taken before the sort may name
// another route after it; keys stay valid.
void CRouteTable::SortRecords(int /*view*/, int column, bool ascending) {
  Routes().SortRecords([&](auto& records) { SortByColumn(records, CompareRoutes, column, ascending); });
}

int CRouteTable::RowCount() const { return static_cast<int>(Routes().Count()); }

std::string CRouteTable::CellText(int row, int column) const {
  if (row < 0 || row >= RowCount()) return {};
  return RouteCellText(*Routes().Records()[static_cast<std::size_t>(row)], column);
}

std::optional<std::string> CRouteTable::EraseLabel(std::uint16_t key) const { return Routes().Label(key); }

bool CRouteTable::EraseOne(std::uint16_t key, EraseOutcome& /*outcome*/) { return EraseRoute(Routes(), key); }

void CRouteTable::AfterErase(const EraseOutcome& /*outcome*/) {
  // The routes' leaves come back with the refresh; nothing else names them.
  PostRefresh(true);
}

int CRouteTable::LeafCount() const { return static_cast<int>(Routes().Count()); }

// Returns 0 for an index out of range: with 3 routes, leaves 0 to 2 have keys and leaf 3 gives 0.
std::uint32_t CRouteTable::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? Routes().Records()[static_cast<std::size_t>(leaf)]->key : 0;
}

std::string CRouteTable::LeafText(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return {};
  return std::to_string(Routes().Records()[static_cast<std::size_t>(leaf)]->GetNumber());
}

