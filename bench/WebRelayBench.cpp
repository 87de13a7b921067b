// The web relays (kind 17) at their largest: 255 relays, named and unnamed,
// with addresses in no order. Timed through the wired program: the list's
// refresh after a change (0x8003), a click on the address heading (0x8005),
// and the leaves' refresh while the equipment view is shown.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "WiredProgram.h"
#include "kit/TableModule.h"
#include "shell/Tree.h"

namespace {

void LoadRelays(WiredProgram& program) {
  program.Load([](const testsupport::ItemSink& sink) {
    for (unsigned n = 0; n < 255; ++n) {
      const auto id = static_cast<std::uint16_t>(0x1400 | ((n * 97) % 255));
      char value[32];
      const int length = std::snprintf(value, sizeof value, "%x%c%x", 0x0A000000u + (n * 7919u) % 65536u, 0, 80 + n);
      sink({0x3D01, id, std::string(value, static_cast<std::size_t>(length) + 1)});
      if (n % 2) sink({0x3D02, id, "Relay " + std::to_string(n) + std::string(1, '\0')});
    }
  });
  program.Rebuild();
}

void Settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

void BM_List_WebRelays_Refresh(benchmark::State& state) {
  WiredProgram program;
  LoadRelays(program);
  if (!program.ShowTable(TK_WEB_RELAY)) return state.SkipWithError("the Tables command did not show the relays");
  for (auto _ : state) {
    program.Tree().RefreshTable(TK_WEB_RELAY, false);
    Settle();
  }
  state.counters["rows"] = program.ListRows();
}
BENCHMARK(BM_List_WebRelays_Refresh)->Unit(benchmark::kMillisecond);

void BM_List_WebRelays_SortByAddress(benchmark::State& state) {
  WiredProgram program;
  LoadRelays(program);
  if (!program.ShowTable(TK_WEB_RELAY)) return state.SkipWithError("the Tables command did not show the relays");
  for (auto _ : state) {
    state.PauseTiming();
    program.Tree().SortShownTable(1);
    Settle();
    state.ResumeTiming();
    program.Tree().SortShownTable(3);
    Settle();
  }
  state.counters["rows"] = program.ListRows();
}
BENCHMARK(BM_List_WebRelays_SortByAddress)->Unit(benchmark::kMillisecond);

void BM_Tree_WebRelays_Refresh(benchmark::State& state) {
  WiredProgram program;
  LoadRelays(program);
  if (!program.ShowEquipment()) return state.SkipWithError("the Equipment command did not show the equipment view");
  for (auto _ : state) {
    program.Tree().RefreshTable(TK_WEB_RELAY, false);
    Settle();
  }
  state.counters["leaves"] = program.Leaves(TK_WEB_RELAY);
}
BENCHMARK(BM_Tree_WebRelays_Refresh)->Unit(benchmark::kMillisecond);

}  // namespace
