// The DDI tables at their largest: 256 tables of 256 entries each. Loading
// their items, refreshing their list and leaves, sorting the list by each
// column, and the extensions' DDI/POA view that names a table for each of
// 1024 extensions. Reports rows (or items) per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/ExtensionViews.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"

namespace {

constexpr int kTables = 256;
constexpr int kEntries = 256;
constexpr int kExtensions = 1024;

void Feed(std::uint16_t token, std::uint16_t id, const std::string& value) {
  const CDataMemRec& rec = DataMem().Store(token, id, value.data(), value.size());
  ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
}

// Every item of the largest DDI tables, and 1024 extensions each naming one.
void LoadDdiTables() {
  char text[96];
  for (int t = 0; t < kTables; ++t) {
    const auto key = static_cast<std::uint16_t>(0x0E00 | t);
    std::snprintf(text, sizeof text, "Table %03d", (t * 37) % kTables);
    Feed(0x3500, key, std::string(text) + '\0');
    std::snprintf(text, sizeof text, "%d", (t * 11) % 1000);
    Feed(0x3501, key, std::string(text) + '\0');
    for (int e = 0; e < kEntries; ++e) {
      const int n = std::snprintf(text, sizeof text, "%03d%c%x%cEntry %d%c9%c0%c0%c0", e, 0, 0x8000 | e, 0, e, 0,
                                  0, 0, 0);
      Feed(static_cast<std::uint16_t>(0x3600 | e), key, std::string(text, static_cast<std::size_t>(n) + 1));
    }
  }
  for (int x = 0; x < kExtensions; ++x) {
    const auto key = static_cast<std::uint16_t>(0x8000 | x);
    std::snprintf(text, sizeof text, "%x", 0x0100 + x % 64);
    Feed(0x0101, key, std::string(text) + '\0');
    Feed(0x0102, key, std::to_string(1000 + x) + '\0');
    std::snprintf(text, sizeof text, "%x", 0x0E00 | (x % kTables));
    Feed(0x011B, key, std::string(text) + '\0');
  }
}

struct LoadedDdi {
  LoadedDdi() {
    theApp().ProfileLevel = 3;
    tab = std::make_unique<CTab>();
    tree = std::make_unique<CTree>();
    tree->InitialUpdate();
    LoadDdiTables();
    tree->RebuildAll(false);
  }
  ~LoadedDdi() {
    tree.reset();
    tab.reset();
    DataMem().Clear();
    theApp().ResetState();
  }
  std::unique_ptr<CTab> tab;
  std::unique_ptr<CTree> tree;
};

// Applying the 65536 entry items and the table items of a read.
void BM_DdiLoadItems(benchmark::State& state) {
  for (auto _ : state) {
    TheConfigImage().Clear();
    DataMem().Clear();
    LoadDdiTables();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTables * (kEntries + 2));
  TheConfigImage().Clear();
  DataMem().Clear();
}
BENCHMARK(BM_DdiLoadItems)->Unit(benchmark::kMillisecond);

// The tree's refresh of kind 11 after a change: list rows and leaves.
void BM_DdiTreeRefresh(benchmark::State& state) {
  LoadedDdi image;
  for (auto _ : state) image.tree->RefreshTable(TK_DDI, false);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTables);
  state.counters["leaves"] = static_cast<double>(image.tree->Root(TK_DDI).leaves.size());
  state.counters["rows"] = static_cast<double>(image.tab->RowCount());
}
BENCHMARK(BM_DdiTreeRefresh)->Unit(benchmark::kMillisecond);

// A click on a heading: the tables sorted by another column, rows and leaves again.
void BM_DdiSortByColumn(benchmark::State& state) {
  LoadedDdi image;
  CTableModule& module = *image.tree->Module(TK_DDI);
  module.RefreshList(false);
  int column = 1;
  bool ascending = true;
  for (auto _ : state) {
    module.FillRows(column, ascending, true);
    column = column % 3 + 1;
    ascending = !ascending;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTables);
}
BENCHMARK(BM_DdiSortByColumn)->Unit(benchmark::kMillisecond);

// The extensions' DDI/POA view: a table label for each of 1024 extensions.
void BM_ExtensionDdiView(benchmark::State& state) {
  LoadedDdi image;
  CExtensionTable& table = image.tree->extensions;
  table.OnCommand(kViewDdi);
  for (auto _ : state) table.RefreshList(true);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kExtensions);
  state.counters["rows"] = static_cast<double>(image.tab->RowCount());
}
BENCHMARK(BM_ExtensionDdiView)->Unit(benchmark::kMillisecond);

}  // namespace
