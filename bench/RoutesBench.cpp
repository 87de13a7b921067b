// Refreshing the list and the leaves of the routes and of the barring tables
// at the largest sizes the tables allow: 32 routes of 64 trunk lines each,
// 32 barring tables of 64 locked and 64 free numbers of 10 digits each.
// Reports the time of one refresh and rows per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchPanes.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "support/ItemFeed.h"
#include "trunks/ui/BarringTableList.h"
#include "trunks/ui/RouteTable.h"

namespace {

// Items are fed as a read applies them.
constexpr auto Feed = testsupport::LoadItemText;

// Gives ten digits, two for the table and eight padded with zeros for the entry: table 3, entry
// 1005 becomes "0300001005". The width holds while the table stays below 100.
std::string Digits(unsigned table, unsigned entry) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u%08u", table, entry);
  return text;
}

// Building this is the costly part, so the benchmarks create it before their timed loop and only
// read from it or refill it there.
struct FullTables : BenchPanes {
  FullTables() {
    theApp().ProfileLevel = 3;
    MakePanes();
    tree->DestroyTables();
    DataMem().Clear();
    for (unsigned n = 0; n < 32; ++n) {
      const auto key = static_cast<std::uint16_t>(0x0300 | n);
      std::string lines;
      for (unsigned l = 0; l < 64; ++l) {
        char text[8];
        std::snprintf(text, sizeof text, "%x", 0x4000 | (n << 6) | l);
        if (l) lines += '\x7f';
        lines += text;
      }
      Feed(0x2301, key, lines);
      Feed(0x2302, key, n % 2 ? "2" : "1");
      // Routes whose number divides by 3 get no such item, so 11 of the 32 go through the refresh
      // without it.
      if (n % 3) Feed(0x2303, key, std::to_string(n));
    }
    for (unsigned n = 0; n < 32; ++n) {
      std::string locked, free;
      for (unsigned e = 0; e < 64; ++e) {
        locked += (e ? "," : "") + Digits(n, e);
        // Starting at 1000 keeps the free numbers apart from the locked ones, which end at 63.
        free += (e ? "," : "") + Digits(n, 1000 + e);
      }
      Feed(0x2C01, static_cast<std::uint16_t>(0x0800 | n), locked + '\x7f' + free);
    }
    tree->RebuildAll(false);
  }
};

// Column 0 times a plain refresh; any other column times a sort by it. The direction flips after
// each pass, so a sort never meets rows already in the order it asks for.
void RefreshKind(benchmark::State& state, int kind, int column) {
  FullTables tables;
  CTableModule* module = tables.tree->Module(kind);
  // Fills the list once untimed, so that the first timed pass also replaces existing rows.
  module->RefreshList(true);
  bool ascending = true;
  for (auto _ : state) {
    if (column) {
      module->FillRows(column, ascending, true);  // a sort by the column, leaves included
      ascending = !ascending;
    } else {
      module->RefreshList(true);
    }
  }
  // The row count is read once after the loop and taken as the same for every pass.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * tables.tab->RowCount());
  state.counters["rows"] = static_cast<double>(tables.tab->RowCount());
  state.counters["leaves"] = static_cast<double>(tables.tree->Root(kind).leaves.size());
}

void BM_RouteListRefresh(benchmark::State& state) { RefreshKind(state, TK_ROUTES, 0); }
void BM_RouteSortByTrunkLines(benchmark::State& state) { RefreshKind(state, TK_ROUTES, 4); }
void BM_BarringListRefresh(benchmark::State& state) { RefreshKind(state, TK_BARRING_TABLES, 0); }
void BM_BarringSortByLockedNumbers(benchmark::State& state) { RefreshKind(state, TK_BARRING_TABLES, 2); }
void BM_RoutesAndBarringTreeRebuild(benchmark::State& state) {
  // One iteration fills the leaves of both tables, so the reported time is their sum; the list
  // rows are not refreshed.
  FullTables tables;
  for (auto _ : state) {
    tables.tree->Module(TK_ROUTES)->FillTree({});
    tables.tree->Module(TK_BARRING_TABLES)->FillTree({});
  }
}

BENCHMARK(BM_RouteListRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteSortByTrunkLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarringListRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarringSortByLockedNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoutesAndBarringTreeRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
