// Least-cost routing at its largest: 256 carriers (numbers 0..255) with 256
// scales of charges each and 256 dialling codes. Refreshing the list of the
// carriers (every column, the selection labels included), sorting it by each
// column with the leaves kept, the tree's refresh of kind 12, and loading the
// whole table through the record dispatcher. Reports carriers (or items) per
// second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "ddi_lcr/ui/LcrTable.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"

namespace {

constexpr int kCarriers = 256;
constexpr int kScales = 256;
constexpr int kDialCodes = 256;

void Feed(std::uint16_t token, std::uint16_t id, const std::string& fields) {
  std::string value = fields;
  for (char& c : value)
    if (c == '\x7f') c = '\0';
  value += '\0';
  const CDataMemRec& rec = DataMem().Store(token, id, value.data(), value.size());
  ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
}

std::string Hex(unsigned v) {
  char buf[12];
  std::snprintf(buf, sizeof buf, "%x", v);
  return buf;
}

// Every item of the largest least-cost routing: selections of every kind, so
// the Selection column looks routes and trunk lines up.
void FeedLargestTable() {
  for (int n = 0; n < kDialCodes; ++n)
    Feed(0x3101, static_cast<std::uint16_t>(0x0A00 + n), "Code" + std::to_string(n) + "\x7f" "3" + std::to_string(n));
  for (int c = 0; c < kCarriers; ++c) {
    const auto key = static_cast<std::uint16_t>(0x0B00 | c);
    const unsigned selections[] = {0x7FFF, 0x0300u | (c % 32), 0x4000u | (c % 64), 0};
    Feed(0x3103, key, "Carrier" + std::to_string((c * 37) % kCarriers));
    Feed(0x3104, key, std::to_string(c * 7919 % 1000) + "*P");
    Feed(0x3105, key, Hex(selections[c % 4]));
    for (int s = 0; s < kScales; ++s)
      Feed(static_cast<std::uint16_t>(0x3400 | s), key,
           Hex(0x0A00u + static_cast<unsigned>(s)) + "\x7f" "7c\x7f" "800\x7f" "121e\x7f" + Hex(1000u + s) + "\x7f" "1f4");
  }
}

struct LoadedLcr {
  LoadedLcr() {
    tab = std::make_unique<CTab>();
    tree = std::make_unique<CTree>();
    tree->InitialUpdate();
    FeedLargestTable();
    theApp().SelectedTableKind = TK_LEAST_COST_ROUTING;
    theApp().TableFamily = TK_LEAST_COST_ROUTING;
    theApp().EquipmentShown = 0;
    Table().RefreshList(true);
  }
  ~LoadedLcr() {
    tree.reset();
    tab.reset();
    DataMem().Clear();
    theApp().ResetState();
  }
  CLcrTable& Table() const { return *ConfigLcrTable(); }
  std::unique_ptr<CTab> tab;
  std::unique_ptr<CTree> tree;
};

void BM_LcrListRefresh(benchmark::State& state) {
  LoadedLcr lcr;
  for (auto _ : state) lcr.Table().RefreshList(true);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kCarriers);
  state.counters["rows"] = static_cast<double>(lcr.tab->RowCount());
  state.counters["leaves"] = static_cast<double>(lcr.tree->Root(TK_LEAST_COST_ROUTING).leaves.size());
}
BENCHMARK(BM_LcrListRefresh)->Unit(benchmark::kMillisecond);

// A heading click: the carriers sorted by the column, rows and leaves again.
void BM_LcrSortByColumn(benchmark::State& state) {
  LoadedLcr lcr;
  const auto column = static_cast<int>(state.range(0));
  bool ascending = true;
  for (auto _ : state) {
    lcr.Table().FillRows(column, ascending, true);
    ascending = !ascending;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kCarriers);
}
BENCHMARK(BM_LcrSortByColumn)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// The tree's refresh after a change (0x8003 with kind 12).
void BM_LcrTreeRefresh(benchmark::State& state) {
  LoadedLcr lcr;
  for (auto _ : state) lcr.tree->RefreshTable(TK_LEAST_COST_ROUTING, false);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kCarriers);
}
BENCHMARK(BM_LcrTreeRefresh)->Unit(benchmark::kMillisecond);

// The leaves alone.
void BM_LcrFillTree(benchmark::State& state) {
  LoadedLcr lcr;
  for (auto _ : state) lcr.Table().FillTree({});
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kCarriers);
}
BENCHMARK(BM_LcrFillTree)->Unit(benchmark::kMillisecond);

// Loading the whole table as a read does: 65 536 scale items among them.
void BM_LcrLoadLargest(benchmark::State& state) {
  for (auto _ : state) {
    TheConfigImage().lcr.Clear();
    DataMem().Clear();
    FeedLargestTable();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          (kDialCodes + kCarriers * (3 + kScales)));
  TheConfigImage().lcr.Clear();
  DataMem().Clear();
}
BENCHMARK(BM_LcrLoadLargest)->Unit(benchmark::kMillisecond);

}  // namespace
