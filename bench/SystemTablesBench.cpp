// Refreshing the table list and the tree for the system timeouts (124
// timers) and the numbering plan (93 services), the largest these tables
// get: every entry shown (profile above Installer), each column's sort.
// Reports rows per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchPanes.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/DataMem.h"

namespace {

struct Panes : BenchPanes {
  Panes() {
    theApp().ProfileLevel = 3;
    MakePanes();  // a new configuration: every timer and service
  }
};

void RefreshKind(benchmark::State& state, int kind) {
  Panes panes;
  CTableModule* module = panes.tree->Module(kind);
  const int column = static_cast<int>(state.range(0));
  bool ascending = true;
  for (auto _ : state) {
    module->FillRows(column, ascending, true);  // the list and the leaves
    ascending = !ascending;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * panes.tab->RowCount());
  state.counters["rows"] = static_cast<double>(panes.tab->RowCount());
  state.counters["leaves"] = static_cast<double>(panes.tree->Root(kind).leaves.size());
}

void BM_SystemTimeoutsRefresh(benchmark::State& state) { RefreshKind(state, TK_SYSTEM_TIMEOUTS); }
BENCHMARK(BM_SystemTimeoutsRefresh)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_NumberingPlanRefresh(benchmark::State& state) { RefreshKind(state, TK_NUMBERING_PLAN); }
BENCHMARK(BM_NumberingPlanRefresh)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
