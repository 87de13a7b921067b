// Store, look up, walk and clear a configuration of 200,000 items.
#include <benchmark/benchmark.h>

#include <vector>

#include "store/DataMem.h"
#include "support/ConfigGenerator.h"

namespace {

constexpr std::size_t kItems = 200000;

// Built on the first call and then shared. Each benchmark calls this before its timed loop, so
// generating the items is never part of a measurement.
const std::vector<testsupport::GeneratedItem>& Items() {
  static const std::vector<testsupport::GeneratedItem> items = [] {
    std::vector<testsupport::GeneratedItem> v;
    v.reserve(kItems);
    testsupport::GenerateConfiguration(kItems, [&](const testsupport::GeneratedItem& i) { v.push_back(i); });
    return v;
  }();
  return items;
}

void BM_DataMemStore(benchmark::State& state) {
  const auto& items = Items();
  for (auto _ : state) {
    DataMemory mem;
    for (const auto& i : items) mem.Store(i.token, i.id, i.value.data(), i.value.size());
    benchmark::DoNotOptimize(mem.Size());
    // The records are released while the clock is stopped; the destructor runs after timing
    // resumes and finds the memory already cleared.
    state.PauseTiming();
    mem.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * items.size()));
}
BENCHMARK(BM_DataMemStore)->Unit(benchmark::kMillisecond);

void BM_DataMemLookup(benchmark::State& state) {
  const auto& items = Items();
  DataMem().Clear();
  for (const auto& i : items) DataMem().Store(i.token, i.id, i.value.data(), i.value.size());
  for (auto _ : state) {
    std::uint32_t sum = 0;
    // GetNumberParam takes the id before the token, the reverse of Store. The values are summed so
    // that the lookups have a result the compiler must keep.
    for (const auto& i : items) sum += GetNumberParam(i.id, i.token);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * items.size()));
  DataMem().Clear();
}
BENCHMARK(BM_DataMemLookup)->Unit(benchmark::kMillisecond);

void BM_DataMemWalk(benchmark::State& state) {
  const auto& items = Items();
  DataMem().Clear();
  for (const auto& i : items) DataMem().Store(i.token, i.id, i.value.data(), i.value.size());
  for (auto _ : state) {
    DataMemWalk walk;
    std::size_t n = 0;
    while (const CDataMemRec* rec = DataMem().Next(walk)) n += ClassOfToken(rec->Token()) == 0x01;  // every extension item
    // A second walk needs its own cursor, because the first has run to its end. Each iteration
    // thus passes over the memory twice, while the reported rate counts each item once.
    DataMemWalk all;
    while (DataMem().Next(all)) ++n;
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * items.size()));
  DataMem().Clear();
}
BENCHMARK(BM_DataMemWalk)->Unit(benchmark::kMillisecond);

void BM_DataMemClearKind(benchmark::State& state) {
  const auto& items = Items();
  for (auto _ : state) {
    state.PauseTiming();
    // The timed clears consume the items, so every iteration refills the shared memory with the
    // clock stopped, starting from empty.
    DataMem().Clear();
    for (const auto& i : items) DataMem().Store(i.token, i.id, i.value.data(), i.value.size());
    state.ResumeTiming();
    // The directory goes first, while the other items are still stored; after CLEAR_ALL this
    // selective clear would have nothing to pick out. The time reported is the sum of both.
    ClearDataMem(CLEAR_PUBLIC_DIRECTORY);
    ClearDataMem(CLEAR_ALL);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * items.size()));
}
BENCHMARK(BM_DataMemClearKind)->Unit(benchmark::kMillisecond);

}  // namespace
