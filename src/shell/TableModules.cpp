/*
 * Ties each table kind to a function that makes its module and one that returns its column sets,
 * in a single constant table. The public functions find a kind's row through FindEntry and call
 * through it. Nothing is kept between calls: the caller owns the module or vector it gets.
 */
#include "shell/TableModules.h"

#include "ddi_lcr/ui/DdiTableList.h"
#include "ddi_lcr/ui/IntercallTable.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "extensions/ui/ExtensionColumnSets.h"
#include "extensions/ui/ExtensionTable.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/GroupTable.h"
#include "ip/ui/IpClientServiceTable.h"
#include "ip/ui/VpnNodeTable.h"
#include "ip/ui/WebRelayTable.h"
#include "system/ui/SystemNode.h"
#include "system/ui/ExpansionTable.h"
#include "system/ui/NumberingPlanTable.h"
#include "system/ui/PublicDirTable.h"
#include "system/ui/SysTimeoutTable.h"
#include "system/ui/SystemNode.h"
#include "trunks/ui/BarringTableList.h"
#include "trunks/ui/RouteTable.h"
#include "trunks/ui/TrunkColumnSets.h"
#include "trunks/ui/TrunkLineTable.h"
#include "trunks/ui/TrunkNumberTable.h"

namespace {

// Gives every module class a plain function of the same signature, so that its address fits the
// constant table. Module needs a default constructor and CTableModule as its base.
template <class Module>
std::unique_ptr<CTableModule> Make() {
  return std::make_unique<Module>();
}

// Fills the column of kinds without a list, so TableColumnSets can call columnSets without a null
// check.
std::vector<TabColumnSet> NoList() { return {}; }

struct TableModuleEntry {
  int kind;
  std::unique_ptr<CTableModule> (*make)();
  std::vector<TabColumnSet> (*columnSets)();
};

// One line per kind: its module and its column sets.
constexpr TableModuleEntry kTableModules[] = {
    {TK_EXTENSIONS, Make<CExtensionTable>, ExtensionColumnSets},
    {TK_GROUPS, Make<CGroupTable>, GroupColumnSets},
    {TK_TRUNK_LINES, Make<CTrunkLineTable>, TrunkLineColumnSets},
    {TK_TRUNK_NUMBERS, Make<CTrunkNumberTable>, TrunkNumberColumnSets},
    {TK_ROUTES, Make<CRouteTable>, RouteColumnSets},
    {TK_SYSTEM_TIMEOUTS, Make<CSysTimeoutTable>, SysTimeoutColumnSets},
    {TK_NUMBERING_PLAN, Make<CNumberingPlanTable>, NumberingPlanColumnSets},
    {TK_SYSTEM, Make<CSystemNode>, NoList},
    {TK_COMPANIES, Make<CCompanyTable>, CompanyColumnSets},
    {TK_PUBLIC_DIRECTORY, Make<CPublicDirTable>, PublicDirColumnSets},
    {TK_BARRING_TABLES, Make<CBarringTableList>, BarringColumnSets},
    {TK_DDI, Make<CDdiTableList>, DdiColumnSets},
    {TK_LEAST_COST_ROUTING, Make<CLcrTable>, LcrColumnSets},
    {TK_VPN, Make<CVpnNodeTable>, VpnColumnSets},
    {TK_IP_CLIENT_SERVICES, Make<CIpClientServiceTable>, NoList},
    {TK_INTERCALL, Make<CIntercallTable>, NoList},
    {TK_EXPANSIONS, Make<CExpansionTable>, ExpansionColumnSets},
    {TK_WEB_RELAY, Make<CWebRelayTable>, WebRelayColumnSets},
};

// Matches on the kind field, not the position, so the rows may stand in any order; of two rows
// with one kind the first wins.
const TableModuleEntry* FindEntry(int kind) {
  for (const TableModuleEntry& entry : kTableModules)
    if (entry.kind == kind) return &entry;
  return nullptr;
}

}  // namespace

std::unique_ptr<CTableModule> MakeTableModule(int kind) {
  const TableModuleEntry* entry = FindEntry(kind);
  // Null for a kind without a row. CTree uses its modules unchecked, so each kind below
  // kTableKindCount needs one.
  return entry ? entry->make() : nullptr;
}

std::vector<TabColumnSet> TableColumnSets(int kind) {
  const TableModuleEntry* entry = FindEntry(kind);
  return entry ? entry->columnSets() : std::vector<TabColumnSet>{};
}

std::vector<TabColumnSet> AllTableColumnSets() {
  std::vector<TabColumnSet> sets;
  // Counting up through the kinds gives the order by kind, whatever the order of the rows.
  for (int kind = 0; kind < kTableKindCount; ++kind) {
    std::vector<TabColumnSet> ofKind = TableColumnSets(kind);
    sets.insert(sets.end(), ofKind.begin(), ofKind.end());
  }
  return sets;
}
