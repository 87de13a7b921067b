/*
 * Builds column sets from runs of like columns and holds the program-wide list of them in one
 * static vector.
 */
#include "kit/ColumnSets.h"

#include <utility>

namespace {

std::vector<TabColumnSet>& Sets() {
  static std::vector<TabColumnSet> sets;
  return sets;
}

}  // namespace

std::vector<platform::ColumnDesc> ColumnsOfRuns(std::initializer_list<ColumnRun> runs) {
  std::vector<platform::ColumnDesc> columns;
  // A run with count 3 adds three equal columns; a count of 0 adds none.
  for (const ColumnRun& run : runs)
    for (int i = 0; i < run.count; ++i) columns.push_back({run.stringId, run.width, run.leftAligned});
  return columns;
}

TabColumnSet MakeColumnSet(int kind, int view, int sortColumn, int direction, std::initializer_list<ColumnRun> runs) {
  return {kind, view, sortColumn, direction, ColumnsOfRuns(runs)};
}

const std::vector<TabColumnSet>& TabColumnSets() { return Sets(); }

// Replaces the whole list, also for holders of the reference from TabColumnSets.
void SetTabColumnSets(std::vector<TabColumnSet> sets) { Sets() = std::move(sets); }
