#pragma once
// The Intercall branch of the navigation tree (kind 15), shown only when the
// program was started with the Intercall flag: its root carries one menu for
// the events table and the destination tables. It has no leaves and no list.
// The records are the configuration image's (ddi_lcr/IntercallRecords.h),
// loaded and kept whether or not the branch is shown.
#include <vector>

#include "kit/TableModule.h"

inline constexpr unsigned kCmdIntercallEvents = 32869;
inline constexpr unsigned kCmdIntercallDestinations = 32870;

class CIntercallTable : public CTableModule {
 public:
  CIntercallTable();

 protected:
  std::vector<ModuleMenuRow> RootMenuRows() const override;
  std::vector<ModuleMenuRow> LeafMenuRows() const override { return RootMenuRows(); }
  // "Events table" opens the events list, "Destinations tables" the sheet
  // of the destination tables.
  bool OnTableCommand(unsigned command) override;
};
