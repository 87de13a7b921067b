/*
 * Gives the Intercall branch of the navigation tree a bare root, without leaves or list, whose two
 * menu rows open the events dialog and the sheet of destination tables.
 */
#include "ddi_lcr/ui/IntercallTable.h"

#include "ddi_lcr/ui/ICTbDest.h"
#include "ddi_lcr/ui/ICTbEvt.h"

namespace {
constexpr unsigned kIntercallRootTextId = 1891;  // Intercall
}  // namespace

CIntercallTable::CIntercallTable()
    : CTableModule(TK_INTERCALL, TableKindInfo{.rootTextId = kIntercallRootTextId,
                                               .hasList = false,
                                               .hasLeaves = false,
                                               .opensLeaves = false}) {}

std::vector<ModuleMenuRow> CIntercallTable::RootMenuRows() const {
  return {{0, kCmdIntercallEvents, 1892},          // Events table
          {0, kCmdIntercallDestinations, 1893}};  // Destinations tables
}

bool CIntercallTable::OnTableCommand(unsigned command) {
  if (command == kCmdIntercallEvents) {
    CICTbEvt dialog;
    dialog.DoModal();
    return true;
  }
  if (command == kCmdIntercallDestinations) {
    OpenIntercallDestTables();
    return true;
  }
  // False leaves a command that is not this table's to the caller; a handled one returns true
  // however its window was closed.
  return false;
}
