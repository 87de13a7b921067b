/*
 * Gives the column layout of the TK_VPN and TK_WEB_RELAY tables, one set each for view 0, and an
 * empty list for other kinds.
 */
#include "shell/LeastColumnSets.h"

#include "kit/TableModule.h"

namespace {

using platform::kSortAscending;
constexpr int R = kRightAligned;
constexpr int L = kLeftAligned;

// Passes its arguments on unchanged; it only keeps the table below short.
TabColumnSet Set(int kind, int view, int sortColumn, int direction, std::initializer_list<ColumnRun> runs) {
  return MakeColumnSet(kind, view, sortColumn, direction, runs);
}

}  // namespace

std::vector<TabColumnSet> LeastColumnSets(int kind) {
  const ColumnRun blank = kBlankColumn;
  switch (kind) {
    case TK_VPN:
      return {
          Set(TK_VPN, 0, 1, kSortAscending, {blank, {129, 50, R}, {132, 180, L}, {945, 210, L}, {460, 105, L}})
      };
    case TK_WEB_RELAY:
      return {
          Set(TK_WEB_RELAY, 0, 1, kSortAscending, {blank, {129, 60, R}, {132, 140, L}, {582, 100, L}, {1031, 60, L}})
      };
    default:
      return {};
  }
}
