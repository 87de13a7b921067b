// Refreshing the table list and the tree for a configuration of 1024
// extensions: the list in each of the twelve views (sort of the records, row
// texts, leaves) and the rebuild of the extension leaves. Reports rows per
// second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "BenchPanes.h"
#include "extensions/ui/ExtensionViews.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "support/ConfigGenerator.h"
#include "support/ItemFeed.h"

namespace {

// Items are fed as a read applies them.
constexpr auto Feed = testsupport::LoadItemText;

// The program's panes with a large configuration read into the image.
struct LoadedImage : BenchPanes {
  LoadedImage() {
    theApp().ProfileLevel = 3;  // every extension shown
    MakePanes();
    testsupport::GenerateConfiguration(60000, [](const testsupport::GeneratedItem& item) {
      testsupport::LoadItemValue(item.token, item.id, item.value);
    });
    // Three working modes of company 0, from their name items.
    for (std::uint16_t m = 0; m < 3; ++m)
      Feed(static_cast<std::uint16_t>(0x27A0 + m), 0x0500, "Mode " + std::to_string(m));
    // Every other extension gets what the filtered views list: an IP phone,
    // alarms, a DDI table, mobility and group membership through its items.
    for (const auto& ext : TheConfigImage().extensions.Records()) {
      if (ext->onServicePort || ext->key % 2) continue;
      Feed(0x11D, ext->key, std::string("c0a80a01") + '\0' + "13c4");
      Feed(0x10E, ext->key, "61e");
      Feed(0x11B, ext->key, "e01");
      Feed(0x117, ext->key, "1000800");
    }
  }
};

void BM_ExtensionListView(benchmark::State& state) {
  LoadedImage image;
  CExtensionTable& table = image.tree->extensions;
  const auto view = static_cast<std::size_t>(state.range(0));
  table.OnCommand(kExtensionViews[view].command);
  for (auto _ : state) table.RefreshList(true);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(TheConfigImage().extensions.Count()));
  state.counters["records"] = static_cast<double>(TheConfigImage().extensions.Count());
  state.counters["rows"] = static_cast<double>(image.tab->RowCount());
  state.SetLabel(std::to_string(kExtensionViews[view].command));
}
BENCHMARK(BM_ExtensionListView)->DenseRange(0, kExtensionViewCount - 1)->Unit(benchmark::kMillisecond);

// Sorting the list by another column each time: the whole table re-sorted.
void BM_ExtensionSortByColumn(benchmark::State& state) {
  LoadedImage image;
  CExtensionTable& table = image.tree->extensions;
  int column = 1;
  bool ascending = true;
  for (auto _ : state) {
    table.FillRows(column, ascending, true);
    column = column % 7 + 1;
    ascending = !ascending;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(TheConfigImage().extensions.Count()));
}
BENCHMARK(BM_ExtensionSortByColumn)->Unit(benchmark::kMillisecond);

// The tree's refresh of the extensions (rows and leaves) after a page saved.
void BM_ExtensionTreeRefresh(benchmark::State& state) {
  LoadedImage image;
  for (auto _ : state) image.tree->RefreshTable(TK_EXTENSIONS, false);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(TheConfigImage().extensions.Count()));
  state.counters["leaves"] = static_cast<double>(image.tree->Root(TK_EXTENSIONS).leaves.size());
}
BENCHMARK(BM_ExtensionTreeRefresh)->Unit(benchmark::kMillisecond);

// The extension leaves alone.
void BM_ExtensionFillTree(benchmark::State& state) {
  LoadedImage image;
  for (auto _ : state) image.tree->extensions.FillTree({});
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(TheConfigImage().extensions.Count()));
}
BENCHMARK(BM_ExtensionFillTree)->Unit(benchmark::kMillisecond);

}  // namespace
