#include "shell/TableModules.h"

#include "extensions/ui/ExtensionColumnSets.h"
#include "extensions/ui/ExtensionTable.h"
#include "shell/LeastColumnSets.h"
#include "shell/LeastModules.h"
#include "system/ui/NumberingPlanTable.h"
#include "system/ui/SysTimeoutTable.h"

namespace {

template <class Module>
std::unique_ptr<CTableModule> Make() {
  return std::make_unique<Module>();
}

// The tables still to come show their root only.
template <int Kind>
std::unique_ptr<CTableModule> MakeLeast() {
  return std::make_unique<CLeastModule>(Kind);
}
template <int Kind>
std::vector<TabColumnSet> LeastSets() {
  return LeastColumnSets(Kind);
}
std::vector<TabColumnSet> NoList() { return {}; }

struct TableModuleEntry {
  int kind;
  std::unique_ptr<CTableModule> (*make)();
  std::vector<TabColumnSet> (*columnSets)();
};

// One line per kind: its module and its column sets.
constexpr TableModuleEntry kTableModules[] = {
    {TK_EXTENSIONS, Make<CExtensionTable>, ExtensionColumnSets},
    {TK_GROUPS, MakeLeast<TK_GROUPS>, LeastSets<TK_GROUPS>},
    {TK_TRUNK_LINES, MakeLeast<TK_TRUNK_LINES>, LeastSets<TK_TRUNK_LINES>},
    {TK_TRUNK_NUMBERS, MakeLeast<TK_TRUNK_NUMBERS>, LeastSets<TK_TRUNK_NUMBERS>},
    {TK_ROUTES, MakeLeast<TK_ROUTES>, LeastSets<TK_ROUTES>},
    {TK_SYSTEM_TIMEOUTS, Make<CSysTimeoutTable>, SysTimeoutColumnSets},
    {TK_NUMBERING_PLAN, Make<CNumberingPlanTable>, NumberingPlanColumnSets},
    {TK_SYSTEM, Make<CSystemNode>, NoList},
    {TK_COMPANIES, MakeLeast<TK_COMPANIES>, LeastSets<TK_COMPANIES>},
    {TK_PUBLIC_DIRECTORY, MakeLeast<TK_PUBLIC_DIRECTORY>, LeastSets<TK_PUBLIC_DIRECTORY>},
    {TK_BARRING_TABLES, MakeLeast<TK_BARRING_TABLES>, LeastSets<TK_BARRING_TABLES>},
    {TK_DDI, MakeLeast<TK_DDI>, LeastSets<TK_DDI>},
    {TK_LEAST_COST_ROUTING, MakeLeast<TK_LEAST_COST_ROUTING>, LeastSets<TK_LEAST_COST_ROUTING>},
    {TK_VPN, MakeLeast<TK_VPN>, LeastSets<TK_VPN>},
    {TK_IP_CLIENT_SERVICES, MakeLeast<TK_IP_CLIENT_SERVICES>, NoList},
    {TK_INTERCALL, MakeLeast<TK_INTERCALL>, NoList},
    {TK_EXPANSIONS, MakeLeast<TK_EXPANSIONS>, LeastSets<TK_EXPANSIONS>},
    {TK_WEB_RELAY, MakeLeast<TK_WEB_RELAY>, LeastSets<TK_WEB_RELAY>},
};

const TableModuleEntry* FindEntry(int kind) {
  for (const TableModuleEntry& entry : kTableModules)
    if (entry.kind == kind) return &entry;
  return nullptr;
}

}  // namespace

std::unique_ptr<CTableModule> MakeTableModule(int kind) {
  const TableModuleEntry* entry = FindEntry(kind);
  return entry ? entry->make() : std::make_unique<CLeastModule>(kind);
}

std::vector<TabColumnSet> TableColumnSets(int kind) {
  const TableModuleEntry* entry = FindEntry(kind);
  return entry ? entry->columnSets() : std::vector<TabColumnSet>{};
}
