// Refreshing the public directory's list and leaves at the largest sizes: the
// 10,000 entries the table offers to create (indices 0..9999), and the 65,536
// entries that the item format can carry (the index is the item's 16-bit id;
// a file or a PBX may hold them all). Reports entries per second.
#include <benchmark/benchmark.h>

#include <cstdint>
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
#include "system/ui/PublicDirTable.h"

namespace {

// Items are fed as a read applies them.
constexpr auto Feed = testsupport::LoadItemText;

// The program's panes with a public directory of `count` entries read into
// the image, shown in the list.
struct LoadedDirectory : BenchPanes {
  explicit LoadedDirectory(int count) {
    MakePanes();
    Feed(0x2D10, 0, std::string("4"));
    for (int i = 0; i < count; ++i) {
      const auto index = static_cast<std::uint16_t>(i);
      // Route selection, area, number and a name of full length.
      std::string value = (i % 3 ? "7fff" : "301") + std::string(1, '\0') + std::to_string(i % 16) + '\0' + "06" +
                          std::to_string(10000000 + i) + '\0' + "Entry name " + std::to_string(count - i) +
                          std::string(12, 'x');
      Feed(0x2D20, index, value);
    }
    theApp().SelectedTableKind = TK_PUBLIC_DIRECTORY;
    theApp().TableFamily = TK_PUBLIC_DIRECTORY;
    Module().RefreshList(true);
  }
  CTableModule& Module() const { return *tree->Module(TK_PUBLIC_DIRECTORY); }

};

void Count(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
  state.counters["entries"] = static_cast<double>(TheConfigImage().publicDir.Count());
}

// The tree's refresh of the table after a change (0x8003): rows and leaves.
void BM_PublicDirTreeRefresh(benchmark::State& state) {
  LoadedDirectory dir(static_cast<int>(state.range(0)));
  for (auto _ : state) dir.tree->RefreshTable(TK_PUBLIC_DIRECTORY, false);
  Count(state);
  state.counters["rows"] = static_cast<double>(dir.tab->RowCount());
  state.counters["leaves"] = static_cast<double>(dir.tree->Root(TK_PUBLIC_DIRECTORY).leaves.size());
}
BENCHMARK(BM_PublicDirTreeRefresh)->Arg(10000)->Arg(65536)->Unit(benchmark::kMillisecond);

// The same refresh of a list the user sorted by name (descending): the rows
// keep that order, compared by their texts.
void BM_PublicDirTreeRefreshByName(benchmark::State& state) {
  LoadedDirectory dir(static_cast<int>(state.range(0)));
  dir.Module().FillRows(2, false, true);
  for (auto _ : state) dir.tree->RefreshTable(TK_PUBLIC_DIRECTORY, false);
  Count(state);
}
BENCHMARK(BM_PublicDirTreeRefreshByName)->Arg(65536)->Unit(benchmark::kMillisecond);

// The list alone, re-sorted by another column each time.
void BM_PublicDirSortByColumn(benchmark::State& state) {
  LoadedDirectory dir(static_cast<int>(state.range(0)));
  int column = 1;
  bool ascending = true;
  for (auto _ : state) {
    dir.Module().FillRows(column, ascending, false);
    column = column % 5 + 1;
    ascending = !ascending;
  }
  Count(state);
}
BENCHMARK(BM_PublicDirSortByColumn)->Arg(10000)->Arg(65536)->Unit(benchmark::kMillisecond);

// The leaves alone.
void BM_PublicDirFillTree(benchmark::State& state) {
  LoadedDirectory dir(static_cast<int>(state.range(0)));
  for (auto _ : state) dir.Module().FillTree({});
  Count(state);
}
BENCHMARK(BM_PublicDirFillTree)->Arg(10000)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace
