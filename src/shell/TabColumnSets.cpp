#include "shell/TabColumnSets.h"

#include <initializer_list>

#include "shell/TableModule.h"

namespace {

using platform::ColumnDesc;
using platform::kSortAscending;
using platform::kSortDescending;

constexpr int R = 0;  // right-aligned
constexpr int L = 1;  // left-aligned
// Headings the module writes itself (the string ids have no text).
constexpr unsigned kModuleHeading = 0;
constexpr unsigned kModuleHeadingBarring = 1;

// Builds a column table from runs of columns: {string id, width, align, how many}.
struct Run {
  unsigned stringId;
  int width;
  int leftAligned;
  int count = 1;
};

std::vector<ColumnDesc> Columns(std::initializer_list<Run> runs) {
  std::vector<ColumnDesc> columns;
  for (const Run& run : runs)
    for (int i = 0; i < run.count; ++i) columns.push_back({run.stringId, run.width, run.leftAligned});
  return columns;
}

TabColumnSet Set(int kind, int view, int sortColumn, int direction, std::initializer_list<Run> runs) {
  return {kind, view, sortColumn, direction, Columns(runs)};
}

std::vector<TabColumnSet> BuildColumnSets() {
  const Run blank{217, 0, R};        // the hidden item column
  const Run blank20{217, 20, R};     // item column showing the row image
  const Run blank25{217, 25, R};
  const Run number{131, 75, R};      // "Number"
  const Run trunkId{129, 60, R};     // trunk numbers: "Id", "Number"
  const Run trunkNumber{131, 220, R};
  return {
      // ---- Extensions ----
      Set(TK_EXTENSIONS, 0, 4, kSortAscending,  // Default
          {blank, {127, 60, R}, {129, 50, R}, {130, 105, R}, number, {132, 150, L}, {1987, 80, L}, {133, 80, L}}),
      Set(TK_EXTENSIONS, 1, 1, kSortAscending,  // Parameters
          {blank, number, {518, 90, R}, {519, 150, R}, {1968, 110, R}, {521, 120, R}, {522, 120, R}, {523, 120, R},
           {1430, 180, R}, {525, 110, L}, {932, 120, L}, {1318, 150, L}}),
      Set(TK_EXTENSIONS, 2, 1, kSortAscending,  // Routes
          {blank, number, {474, 110, R}, {kModuleHeading, 120, L, 10}}),
      Set(TK_EXTENSIONS, 3, 1, kSortAscending,  // Barring tables
          {blank, number, {kModuleHeadingBarring, 150, L}, {kModuleHeadingBarring, 60, L, 9},
           {kModuleHeadingBarring, 150, L}, {kModuleHeadingBarring, 60, L, 9}, {kModuleHeadingBarring, 150, L},
           {kModuleHeadingBarring, 60, L, 9}}),
      Set(TK_EXTENSIONS, 4, 1, kSortAscending,  // Diversions
          {blank, number, {981, 300, L}, {982, 300, L}, {988, 120, L}, {1991, 170, R}}),
      Set(TK_EXTENSIONS, 5, 5, kSortDescending,  // IP Phones
          {blank, {129, 50, R}, number, {582, 100, L}, {1031, 60, R}, {133, 125, L}, {1233, 100, L}, {1089, 240, L},
           {1328, 110, R}, {1383, 80, R}, {1861, 85, R}, {1103, 70, L}, {1268, 160, L}, {1284, 170, L},
           {1385, 110, L}, {1834, 160, L}, {1355, 130, L}}),
      Set(TK_EXTENSIONS, 6, 1, kSortAscending,  // DDI/POA
          {blank, number, {526, 165, L}, {527, 95, L}, {1277, 195, L}}),
      Set(TK_EXTENSIONS, 7, 1, kSortAscending,  // Mobility
          {blank, number, {1059, 220, L}, {1058, 170, L}, {904, 95, L}, {1056, 150, L}, {1057, 170, L},
           {945, 220, L}, {524, 140, L}, {572, 220, L}, {1932, 120, L}, {1933, 220, L}}),
      Set(TK_EXTENSIONS, 8, 1, kSortAscending,  // Alarms
          {blank, number, {543, 100, L}, {544, 90, L}}),
      Set(TK_EXTENSIONS, 9, 1, kSortAscending,  // Answer groups
          {blank, number, {557, 500, L}}),
      Set(TK_EXTENSIONS, 10, 1, kSortAscending,  // Timeouts
          {blank, number, {1261, 170, R}}),
      Set(TK_EXTENSIONS, 11, 1, kSortAscending,  // Groups membership
          {blank, number, {1995, 600, L}}),

      // ---- Groups ----
      Set(TK_GROUPS, 0, 3, kSortAscending,  // Default
          {blank, {127, 60, R}, {129, 50, R}, number, {132, 150, L}, {133, 100, L}}),
      Set(TK_GROUPS, 1, 1, kSortAscending, {blank, number, {125, 500, L}}),  // Extensions list
      Set(TK_GROUPS, 2, 1, kSortAscending, {blank, number, {126, 500, L}}),  // Exclusions list
      Set(TK_GROUPS, 3, 1, kSortAscending,                                   // Diversions
          {blank, number, {991, 200, L}, {119, 350, L}, {1991, 170, R}}),

      // ---- Trunk lines ----
      Set(TK_TRUNK_LINES, 0, 1, kSortAscending, {blank20, {127, 60, R}, {129, 50, R}, {130, 105, R}}),

      // ---- Trunk numbers ----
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
          {blank25, trunkId, trunkNumber, {kModuleHeading, 0, L, 10}}),

      // ---- The kinds with one list ----
      Set(TK_ROUTES, 0, 1, kSortAscending, {blank, {129, 60, R}, {133, 100, L}, {506, 150, R}, {491, 220, L}}),
      Set(TK_SYSTEM_TIMEOUTS, 0, 1, kSortAscending, {blank, {329, 160, L}, {330, 100, R}}),
      // The numbering plan's item column is the only left-aligned one.
      Set(TK_NUMBERING_PLAN, 0, 1, kSortAscending, {{217, 0, L}, {382, 70, L}, {383, 220, L}}),
      Set(TK_COMPANIES, 0, 1, kSortAscending, {blank, {129, 60, R}, {132, 220, L}}),
      Set(TK_PUBLIC_DIRECTORY, 0, 1, kSortAscending,
          {blank, {461, 80, R}, {132, 220, L}, {131, 220, R}, {460, 105, L}, {445, 60, L}}),
      Set(TK_BARRING_TABLES, 0, 1, kSortAscending, {blank, {129, 50, R}, {720, 300, L}, {721, 300, L}}),
      Set(TK_DDI, 0, 2, kSortAscending, {blank, {129, 50, R}, {132, 140, L}, {840, 115, L}}),
      Set(TK_LEAST_COST_ROUTING, 0, 1, kSortAscending,
          {blank, {129, 50, R}, {132, 120, L}, {764, 220, R}, {460, 105, L}}),
      Set(TK_VPN, 0, 1, kSortAscending, {blank, {129, 50, R}, {132, 180, L}, {945, 210, L}, {460, 105, L}}),
      Set(TK_EXPANSIONS, 0, 1, kSortAscending, {blank, {129, 60, R}, {132, 140, L}, {582, 100, L}, {133, 130, L}}),
      Set(TK_WEB_RELAY, 0, 1, kSortAscending, {blank, {129, 60, R}, {132, 140, L}, {582, 100, L}, {1031, 60, L}}),
  };
}

}  // namespace

const std::vector<TabColumnSet>& TabColumnSets() {
  static const std::vector<TabColumnSet> sets = BuildColumnSets();
  return sets;
}

const TabColumnSet* FindTabColumnSet(int kind, int view) {
  for (const TabColumnSet& set : TabColumnSets())
    if (set.kind == kind && set.view == view) return &set;
  return nullptr;
}
