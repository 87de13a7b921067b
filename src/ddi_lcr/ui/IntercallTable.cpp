#include "ddi_lcr/ui/IntercallTable.h"

namespace {
constexpr unsigned kRootTextId = 1891;  // Intercall
}  // namespace

CIntercallTable::CIntercallTable()
    : CTableModule(TK_INTERCALL, TableKindInfo{.rootTextId = kRootTextId,
                                               .hasList = false,
                                               .hasLeaves = false,
                                               .opensLeaves = false}) {}

std::vector<ModuleMenuRow> CIntercallTable::RootMenuRows() const {
  // The events and destination dialogs come later: their items stay grey.
  return {{0, kCmdIntercallEvents, 1892, menurules::Never},         // Events table
          {0, kCmdIntercallDestinations, 1893, menurules::Never}};  // Destinations tables
}

bool CIntercallTable::OnTableCommand(unsigned command) {
  return command == kCmdIntercallEvents || command == kCmdIntercallDestinations;
}
