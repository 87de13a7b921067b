/*
 * Collects the column sets of every table kind into one list on first use and answers look-ups by
 * kind and view from it.
 */
#include "shell/TabColumnSets.h"

#include "kit/TableModule.h"
#include "shell/TableModules.h"

namespace {

std::vector<TabColumnSet> GatherColumnSets() {
  std::vector<TabColumnSet> sets;
  for (int kind = 0; kind < kTableKindCount; ++kind) {
    std::vector<TabColumnSet> ofKind = TableColumnSets(kind);
    sets.insert(sets.end(), ofKind.begin(), ofKind.end());
  }
  return sets;
}

}  // namespace

const std::vector<TabColumnSet>& TabColumnSets() {
  // Built once and never changed after, so the pointers FindTabColumnSet hands out stay valid.
  static const std::vector<TabColumnSet> sets = GatherColumnSets();
  return sets;
}

const TabColumnSet* FindTabColumnSet(int kind, int view) {
  for (const TabColumnSet& set : TabColumnSets())
    if (set.kind == kind && set.view == view) return &set;
  return nullptr;
}
