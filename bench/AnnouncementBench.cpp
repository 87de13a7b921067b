// What the PBX announces while the program is idle, until the panes show it:
// a burst of directory entries renamed over a directory of 65,536 entries,
// the directory's list shown, and the same burst with another table shown.
// Each iteration feeds the burst to the link's window as received bytes and
// delivers what it posts. Reports announced items per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WiredProgram.h"
#include "kit/TableModule.h"
#include "store/PbxFrames.h"
#include "store/PbxLinkWindow.h"
#include "support/ConfigGenerator.h"

namespace {

using testsupport::ItemSink;

constexpr int kEntries = 65536;

// `count` directory entries renamed, spread over the directory, as the
// frames the PBX sends.
std::vector<std::uint8_t> Burst(int count, int round) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::uint16_t>((i * 6553 + round * 7) % kEntries);
    const std::string value = std::string("7fff") + '\0' + "0" + '\0' + "061234" + std::to_string(index) + '\0' +
                              "Announced " + std::to_string(round) + '\0';
    const auto frame = store::BuildReplyFrame(index, 0x2D20, value.data(), static_cast<std::uint16_t>(value.size()));
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  }
  return bytes;
}

void BM_AnnouncedBurstShown(benchmark::State& state) {
  WiredProgram program;
  program.Load([](const ItemSink& sink) {
    testsupport::GenerateCompanyTables(sink);
    testsupport::GeneratePublicDirectory(kEntries, sink);
  });
  program.Rebuild();
  const bool directoryShown = state.range(1) != 0;
  if (!program.ShowTable(directoryShown ? TK_PUBLIC_DIRECTORY : TK_ROUTES)) {
    state.SkipWithError("the table is not shown");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<std::uint8_t> bytes = Burst(count, ++round);
    state.ResumeTiming();
    store::PbxLinkWindow().Feed(bytes.data(), bytes.size());
    program.Deliver();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
  state.counters["rows"] = program.ListRows();
  state.counters["leaves"] = program.Leaves(TK_PUBLIC_DIRECTORY);
}
BENCHMARK(BM_AnnouncedBurstShown)
    ->Args({1, 1})
    ->Args({20, 1})
    ->Args({20, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
