// The columns of the group table's four views.
#include "groups/ui/GroupTable.h"

#include "kit/ColumnSets.h"

std::vector<TabColumnSet> GroupColumnSets() {
  using platform::kSortAscending;
  constexpr int R = kRightAligned;
  constexpr int L = kLeftAligned;
  const ColumnRun blank = kBlankColumn;
  const ColumnRun number = kNumberColumn;
  return {
      MakeColumnSet(TK_GROUPS, GV_DEFAULT, 3, kSortAscending,  // Node, Id, Number, Name, Type
                    {blank, {127, 60, R}, {129, 50, R}, number, {132, 150, L}, {133, 100, L}}),
      MakeColumnSet(TK_GROUPS, GV_MEMBERS, 1, kSortAscending, {blank, number, {125, 500, L}}),     // Extensions list
      MakeColumnSet(TK_GROUPS, GV_EXCLUSIONS, 1, kSortAscending, {blank, number, {126, 500, L}}),  // Exclusions list
      MakeColumnSet(TK_GROUPS, GV_DIVERSIONS, 1, kSortAscending,  // Diversion on, Options, Timeout
                    {blank, number, {991, 200, L}, {119, 350, L}, {1991, 170, R}}),
  };
}
