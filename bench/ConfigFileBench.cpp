// Save and read back a configuration file of 200,000 items through the data
// memory; the read stores and applies every item as the read-file command does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchPanes.h"
#include "store/ConfigFile.h"
#include "store/DataMem.h"
#include "support/ConfigGenerator.h"

namespace {

constexpr std::size_t kItems = 200000;

void FillDataMem() {
  DataMem().Clear();
  testsupport::GenerateConfiguration(kItems, [](const testsupport::GeneratedItem& i) {
    DataMem().Store(i.token, i.id, i.value.data(), i.value.size());
  });
}

std::filesystem::path BenchFile() {
  return std::filesystem::temp_directory_path() / ("telvane-bench-" + std::to_string(::getpid()) + ".mem");
}

void BM_ConfigFileSave(benchmark::State& state) {
  FillDataMem();
  const auto path = BenchFile();
  for (auto _ : state) {
    ConfigFileResult r = SaveConfigFile(path, CONFIG_FILE_ALL);
    if (!r.Ok()) {
      state.SkipWithError(DescribeConfigFileResult(r).c_str());
      break;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * DataMem().Size()));
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
  DataMem().Clear();
}
BENCHMARK(BM_ConfigFileSave)->Unit(benchmark::kMillisecond);

void BM_ConfigFileReadApply(benchmark::State& state) {
  // The main window as start-up assembles it: the read applies every item to
  // the configuration image that its navigation tree owns.
  BenchPanes panes;
  panes.MakePanes();
  FillDataMem();
  const auto path = BenchFile();
  const std::size_t items = DataMem().Size();
  if (!SaveConfigFile(path, CONFIG_FILE_ALL).Ok()) {
    state.SkipWithError("cannot save");
    DataMem().Clear();
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    ClearDataMem(CLEAR_ALL);
    panes.tree->DestroyTables();
    state.ResumeTiming();
    ConfigFileResult r = ReadConfigFile(path);
    if (!r.Ok() || r.records != items) {
      state.SkipWithError("read failed");
      break;
    }
    benchmark::DoNotOptimize(DataMem().Size());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * items));
  std::filesystem::remove(path);
  DataMem().Clear();
}
BENCHMARK(BM_ConfigFileReadApply)->Unit(benchmark::kMillisecond);

}  // namespace
