#include "ddi_lcr/ui/IntercallTable.h"

#include <QAction>
#include <QMenu>

#include "kit/PopupMenus.h"

namespace {
constexpr unsigned kRootTextId = 1891;  // Intercall
}  // namespace

CIntercallTable::CIntercallTable()
    : CTableModule(TK_INTERCALL, TableKindInfo{.rootTextId = kRootTextId, .hasList = false, .hasLeaves = false, .opensLeaves = false}) {}

std::vector<ModuleMenuRow> CIntercallTable::RootMenuRows() const {
  return {{0, kCmdIntercallEvents, 1892}, {0, kCmdIntercallDestinations, 1893}};  // Events table, Destinations tables
}

void CIntercallTable::RebuildMenus() {
  CTableModule::RebuildMenus();
  for (QMenu* menu : {rootMenu, leafMenu})
    for (unsigned command : {kCmdIntercallEvents, kCmdIntercallDestinations})
      if (QAction* action = FindMenuCommand(menu, command)) action->setEnabled(false);
}

bool CIntercallTable::OnCommand(unsigned command) {
  return command == kCmdIntercallEvents || command == kCmdIntercallDestinations;
}

bool CIntercallTable::IsMenuCommandEnabled(unsigned command) const {
  QAction* action = FindMenuCommand(rootMenu, command);
  return action && action->isEnabled();
}
