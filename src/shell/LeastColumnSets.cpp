#include "shell/LeastColumnSets.h"

#include "shell/TableModule.h"

namespace {

using platform::kSortAscending;
constexpr int R = kRightAligned;
constexpr int L = kLeftAligned;

TabColumnSet Set(int kind, int view, int sortColumn, int direction, std::initializer_list<ColumnRun> runs) {
  return MakeColumnSet(kind, view, sortColumn, direction, runs);
}

}  // namespace

std::vector<TabColumnSet> LeastColumnSets(int kind) {
  const ColumnRun blank = kBlankColumn;
  const ColumnRun blank20 = kBlankColumn20;
  const ColumnRun blank25 = kBlankColumn25;
  const ColumnRun number = kNumberColumn;
  const ColumnRun trunkId{129, 60, R};  // trunk numbers: "Id", "Number"
  const ColumnRun trunkNumber{131, 220, R};
  switch (kind) {
    case TK_GROUPS:
      return {
          Set(TK_GROUPS, 0, 3, kSortAscending,  // Default
              {blank, {127, 60, R}, {129, 50, R}, number, {132, 150, L}, {133, 100, L}}),
          Set(TK_GROUPS, 1, 1, kSortAscending, {blank, number, {125, 500, L}}),  // Extensions list
          Set(TK_GROUPS, 2, 1, kSortAscending, {blank, number, {126, 500, L}}),  // Exclusions list
          Set(TK_GROUPS, 3, 1, kSortAscending,                                   // Diversions
              {blank, number, {991, 200, L}, {119, 350, L}, {1991, 170, R}}),
      };
    case TK_TRUNK_LINES:
      return {
          Set(TK_TRUNK_LINES, 0, 1, kSortAscending, {blank20, {127, 60, R}, {129, 50, R}, {130, 105, R}})
      };
    case TK_TRUNK_NUMBERS:
      return {
          Set(TK_TRUNK_NUMBERS, 0, 1, kSortAscending,  // Trunk lines' list
              {blank25, trunkId, trunkNumber, {491, 300, L}}),
          Set(TK_TRUNK_NUMBERS, 1, 1, kSortAscending,  // Name
              {blank25, trunkId, trunkNumber, {132, 240, L}, {1819, 250, L}, {1987, 80, L}}),
          Set(TK_TRUNK_NUMBERS, 2, 1, kSortAscending,  // Options
              {blank25, trunkId, trunkNumber, {119, 500, L}}),
          Set(TK_TRUNK_NUMBERS, 3, 1, kSortAscending,  // Greetings
              {blank25, trunkId, trunkNumber, {kModuleHeading, 0, L, 30}}),
          Set(TK_TRUNK_NUMBERS, 4, 1, kSortAscending,  // IP lines
              {blank25, trunkId, trunkNumber, {1033, 140, L}, {1034, 140, L}, {597, 140, L}, {1035, 110, L},
               {1204, 90, L}, {119, 200, L}}),
          Set(TK_TRUNK_NUMBERS, 5, 1, kSortAscending,  // Destinations
              {blank25, trunkId, trunkNumber, {kModuleHeading, 0, L, 40}}),
          Set(TK_TRUNK_NUMBERS, 6, 1, kSortAscending,  // Data destinations
              {blank25, trunkId, trunkNumber, {kModuleHeading, 0, L, 30}}),
          Set(TK_TRUNK_NUMBERS, 7, 1, kSortAscending,  // Max duration incoming call
              {blank25, trunkId, trunkNumber, {kModuleHeading, 0, L, 10}})
      };
    case TK_ROUTES:
      return {
          Set(TK_ROUTES, 0, 1, kSortAscending, {blank, {129, 60, R}, {133, 100, L}, {506, 150, R}, {491, 220, L}})
      };
    case TK_COMPANIES:
      return {
          Set(TK_COMPANIES, 0, 1, kSortAscending, {blank, {129, 60, R}, {132, 220, L}})
      };
    case TK_PUBLIC_DIRECTORY:
      return {
          Set(TK_PUBLIC_DIRECTORY, 0, 1, kSortAscending,
              {blank, {461, 80, R}, {132, 220, L}, {131, 220, R}, {460, 105, L}, {445, 60, L}})
      };
    case TK_BARRING_TABLES:
      return {
          Set(TK_BARRING_TABLES, 0, 1, kSortAscending, {blank, {129, 50, R}, {720, 300, L}, {721, 300, L}})
      };
    case TK_DDI:
      return {
          Set(TK_DDI, 0, 2, kSortAscending, {blank, {129, 50, R}, {132, 140, L}, {840, 115, L}})
      };
    case TK_LEAST_COST_ROUTING:
      return {
          Set(TK_LEAST_COST_ROUTING, 0, 1, kSortAscending,
              {blank, {129, 50, R}, {132, 120, L}, {764, 220, R}, {460, 105, L}})
      };
    case TK_VPN:
      return {
          Set(TK_VPN, 0, 1, kSortAscending, {blank, {129, 50, R}, {132, 180, L}, {945, 210, L}, {460, 105, L}})
      };
    case TK_EXPANSIONS:
      return {
          Set(TK_EXPANSIONS, 0, 1, kSortAscending, {blank, {129, 60, R}, {132, 140, L}, {582, 100, L}, {133, 130, L}})
      };
    case TK_WEB_RELAY:
      return {
          Set(TK_WEB_RELAY, 0, 1, kSortAscending, {blank, {129, 60, R}, {132, 140, L}, {582, 100, L}, {1031, 60, L}})
      };
    default:
      return {};
  }
}
