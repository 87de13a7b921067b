// Refreshing the table list and the tree for the largest call-group table:
// 256 groups (every index of node 0) with 1024 members in total, over a
// configuration of 1024 extensions. Each of the four views is refilled
// (sort of the records, row texts, leaves), the list is re-sorted by each
// column, and the tree's refresh of the groups runs as after a page saved.
// Reports groups per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchPanes.h"
#include "groups/ui/GroupTable.h"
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

constexpr int kGroups = 256;
constexpr int kMembersPerGroup = 4;  // 1024 members in total

struct LoadedGroups : BenchPanes {
  LoadedGroups() {
    theApp().ProfileLevel = 3;
    theApp().PbxGeneration = 6;
    MakePanes();
    testsupport::GenerateConfiguration(60000, [](const testsupport::GeneratedItem& item) {
      testsupport::LoadItemValue(item.token, item.id, item.value);
    });
    std::vector<std::uint16_t> extensions;
    for (const auto& ext : TheConfigImage().extensions.Records())
      if (!ext->onServicePort) extensions.push_back(ext->key);
    std::size_t next = 0;
    for (int g = 0; g < kGroups; ++g) {
      const auto code = static_cast<std::uint16_t>(0x2000 | g);
      Feed(0x2401, code, std::to_string(7000 + (g * 37) % kGroups));
      Feed(0x2402, code, "Group " + std::to_string(g));
      Feed(0x2403, code, std::to_string(1 + g % 4));
      std::string members;
      for (int m = 0; m < kMembersPerGroup; ++m) {
        char key[8];
        std::snprintf(key, sizeof key, "%x", extensions[next++ % extensions.size()]);
        if (m) members += '\0';
        members += key;
      }
      Feed(0x2404, code, members);
      Feed(0x2406, code, members.substr(0, members.find('\0')));
      if (g % 2 == 0) {
        Feed(0x2405, code, "3");
        Feed(0x24B1, code, "900");
        Feed(0x24B3, code, "2001");
        Feed(0x24B5, code, std::string("0612345") + '\0' + "0698765");
        Feed(0x24BB, code, "1e");
      }
    }
  }
  CGroupTable& Table() const { return *ConfigGroupTable(); }
};

void BM_GroupListView(benchmark::State& state) {
  LoadedGroups image;
  CGroupTable& table = image.Table();
  const auto view = static_cast<std::size_t>(state.range(0));
  table.OnCommand(kGroupViews[view].command);
  for (auto _ : state) table.RefreshList(true);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kGroups);
  state.counters["groups"] = static_cast<double>(TheConfigImage().groups.Count());
  state.counters["rows"] = static_cast<double>(image.tab->RowCount());
  state.SetLabel(std::to_string(kGroupViews[view].command));
}
BENCHMARK(BM_GroupListView)->DenseRange(0, kGroupViewCount - 1)->Unit(benchmark::kMillisecond);

// Sorting by another column each time, in each view: the whole table re-sorted.
void BM_GroupSortByColumn(benchmark::State& state) {
  LoadedGroups image;
  CGroupTable& table = image.Table();
  const auto view = static_cast<std::size_t>(state.range(0));
  table.OnCommand(kGroupViews[view].command);
  const int columns = view == GV_DEFAULT ? 5 : view == GV_DIVERSIONS ? 4 : 2;
  int column = 1;
  bool ascending = true;
  for (auto _ : state) {
    table.FillRows(column, ascending, true);
    column = column % columns + 1;
    ascending = !ascending;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kGroups);
}
BENCHMARK(BM_GroupSortByColumn)->DenseRange(0, kGroupViewCount - 1)->Unit(benchmark::kMillisecond);

// The tree's refresh of the groups (rows and leaves) after a page saved.
void BM_GroupTreeRefresh(benchmark::State& state) {
  LoadedGroups image;
  for (auto _ : state) image.tree->RefreshTable(TK_GROUPS, false);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kGroups);
  state.counters["leaves"] = static_cast<double>(image.tree->Root(TK_GROUPS).leaves.size());
}
BENCHMARK(BM_GroupTreeRefresh)->Unit(benchmark::kMillisecond);

// The group leaves alone.
void BM_GroupFillTree(benchmark::State& state) {
  LoadedGroups image;
  for (auto _ : state) image.Table().FillTree({});
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kGroups);
}
BENCHMARK(BM_GroupFillTree)->Unit(benchmark::kMillisecond);

}  // namespace
