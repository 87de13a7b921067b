/*
 * Lists the columns each trunk table view starts with, as runs of heading text id, width,
 * alignment and, where one entry stands for several columns, a count. There is one set for trunk
 * lines and eight for trunk numbers, told apart by the second argument, 0 to 7.
 */
#include "trunks/ui/TrunkColumnSets.h"

#include "kit/TableModule.h"
#include "trunks/TrunkNumber.h"

namespace {

using platform::kSortAscending;
constexpr int R = kRightAligned;
constexpr int L = kLeftAligned;

}  // namespace

std::vector<TabColumnSet> TrunkLineColumnSets() {
  // Column 0 is the blank one; the others are columns 1 to 3, the numbers by which the trunk-line
  // table gives cell text and sorts.
  return {MakeColumnSet(TK_TRUNK_LINES, 0, 1, kSortAscending,
                        {kBlankColumn20, {127, 60, R}, {129, 50, R}, {130, 105, R}})};
}

std::vector<TabColumnSet> TrunkNumberColumnSets() {
  const ColumnRun blank25 = kBlankColumn25;
  const ColumnRun trunkId{129, 60, R};  // "Id", "Number"
  const ColumnRun trunkNumber{131, 220, R};
  // The per-mode counts scale with this: at 16 modes greetings take 48 columns, destinations 64,
  // data destinations 48 and durations 16.
  constexpr int n = kTrunkModes;
  return {
      MakeColumnSet(TK_TRUNK_NUMBERS, 0, 1, kSortAscending,  // Trunk lines' list
                    {blank25, trunkId, trunkNumber, {491, 300, L}}),
      MakeColumnSet(TK_TRUNK_NUMBERS, 1, 1, kSortAscending,  // Name
                    {blank25, trunkId, trunkNumber, {132, 240, L}, {1819, 250, L}, {1987, 80, L}}),
      MakeColumnSet(TK_TRUNK_NUMBERS, 2, 1, kSortAscending,  // Options
                    {blank25, trunkId, trunkNumber, {119, 500, L}}),
      MakeColumnSet(TK_TRUNK_NUMBERS, 3, 1, kSortAscending,  // Greetings: three columns per mode
                    {blank25, trunkId, trunkNumber, {kModuleHeading, 0, L, 3 * n}}),
      MakeColumnSet(TK_TRUNK_NUMBERS, 4, 1, kSortAscending,  // IP lines
                    {blank25, trunkId, trunkNumber, {1033, 140, L}, {1034, 140, L}, {597, 140, L}, {1035, 110, L},
                     {1204, 90, L}, {119, 200, L}}),
      MakeColumnSet(TK_TRUNK_NUMBERS, 5, 1, kSortAscending,  // Destinations: four per mode
                    {blank25, trunkId, trunkNumber, {kModuleHeading, 0, L, 4 * n}}),
      MakeColumnSet(TK_TRUNK_NUMBERS, 6, 1, kSortAscending,  // Data destinations: three per mode
                    {blank25, trunkId, trunkNumber, {kModuleHeading, 0, L, 3 * n}}),
      MakeColumnSet(TK_TRUNK_NUMBERS, 7, 1, kSortAscending,  // Max duration incoming call: one per mode
                    {blank25, trunkId, trunkNumber, {kModuleHeading, 0, L, n}}),
  };
}
