// A full read of a large configuration from the fake PBX over loopback: the
// transport's receive thread, the posted blocks, the frame assembler, the
// reply dispatcher and the data memory, as in a real connection. Reports
// items per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "BenchPanes.h"
#include "connection/LinkState.h"
#include "store/DataMem.h"
#include "store/PbxLinkWindow.h"
#include "store/PbxRequests.h"
#include "support/ConfigGenerator.h"
#include "support/FakePbx.h"

namespace {

void BM_FullRead(benchmark::State& state) {
  // The main window as start-up assembles it: the read applies every item to
  // the configuration image that its navigation tree owns.
  BenchPanes panes;
  panes.MakePanes();
  testsupport::FakePbx fake;
  testsupport::GenerateConfiguration(static_cast<std::size_t>(state.range(0)),
                                     [&](const testsupport::GeneratedItem& item) {
                                       fake.SetItem(item.token, item.id,
                                                    std::vector<std::uint8_t>(item.value.begin(), item.value.end()));
                                     });
  const std::size_t items = fake.Items().size();
  if (!testsupport::ConnectProgrammingSocket(fake, &store::PbxLinkWindow())) {
    state.SkipWithError("no link to the fake PBX");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    DataMem().Clear();
    panes.tree->DestroyTables();
    state.ResumeTiming();
    if (!store::ReadPbxConfiguration(0)) {
      state.SkipWithError("read failed");
      break;
    }
    if (DataMem().Size() != items) {
      state.SkipWithError("items lost");
      break;
    }
  }
  connection::ResetLinks();
  DataMem().Clear();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(items));
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_FullRead)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
