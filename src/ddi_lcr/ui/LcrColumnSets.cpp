// The list of the least-cost-routing carriers: one view.
#include "ddi_lcr/ui/LcrTable.h"

std::vector<TabColumnSet> LcrColumnSets() {
  return {MakeColumnSet(TK_LEAST_COST_ROUTING, 0, 1, platform::kSortAscending,
                        {kBlankColumn,
                         {129, 50, kRightAligned},    // Id
                         {132, 120, kLeftAligned},    // Name
                         {764, 220, kRightAligned},   // Macro
                         {460, 105, kLeftAligned}})};  // Selection
}
