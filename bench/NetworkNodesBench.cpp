// The network nodes at the sizes a configuration reaches: the VPN node list
// with 30 VPN nodes among 200 learned ones, the sort of the learned nodes'
// list, and the node settings dialog over 1024 extensions, 255 groups and
// 256 trunk lines of the own node.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchPanes.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "ip/ui/NNSet.h"
#include "ip/ui/NetNodes.h"
#include "platform/ListViewStates.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "platform/ui/Dialog.h"
#include "shell/Tree.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "support/ItemFeed.h"

namespace {

// Items are fed as a read applies them.
constexpr auto NodeFeed = testsupport::LoadItemText;

std::string HexText(std::uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

struct NodeTables : BenchPanes {
  NodeTables() {
    theApp().ProfileLevel = 3;
    theApp().PbxGeneration = 6;
    TheConfigState().PbxGeneration = 6;
    MakePanes();
    tree->DestroyTables();
    DataMem().Clear();
    // 200 learned nodes (every one with two addresses and a register
    // server), 30 of them VPN nodes too, over routes and trunk lines.
    for (unsigned n = 1; n <= 200; ++n) {
      const auto id = static_cast<std::uint16_t>(0x1000 | n);
      NodeFeed(0x3A03, id, HexText(0xC0A80000 | (n * 7919 % 65536)) + "\x7f" + std::to_string(n) + "\x7f" +
                               HexText(0x0A000000 | n));
      NodeFeed(0x3A02, id, HexText(0x0A000000 | (n * 104729 % 16777216)));
      if (n <= 30) {
        NodeFeed(0x3903, id, "Node " + std::to_string(31 - n));
        NodeFeed(0x3901, id, "06" + std::to_string(1000000 + n));
        NodeFeed(0x3904, id, HexText(n % 2 ? 0x0300 | (n % 4) : 0x4000 | n));
      }
    }
    // The own node's records: 1024 extensions, 255 groups, 256 trunk lines.
    for (unsigned e = 0; e < 1024; ++e) {
      const auto key = static_cast<std::uint16_t>(0x8000 | e);
      NodeFeed(0x0101, key, HexText(0x0100 | (e % 8)));
      NodeFeed(0x0102, key, std::to_string(2000 + (e * 37 % 1024)));
      if (e % 3 == 0) NodeFeed(0x0117, key, "4");
    }
    for (unsigned g = 0; g < 255; ++g) NodeFeed(0x2401, static_cast<std::uint16_t>(0x2000 | g), std::to_string(700 + g));
    for (unsigned l = 0; l < 256; ++l) NodeFeed(0x2001, static_cast<std::uint16_t>(0x4000 | l), "201");
    for (unsigned r = 0; r < 4; ++r) NodeFeed(0x2301, static_cast<std::uint16_t>(0x0300 | r), "4000");
    tree->RebuildAll(false);
  }
};

void BM_VpnListRefresh(benchmark::State& state) {
  NodeTables tables;
  CTableModule* module = tables.tree->Module(TK_VPN);
  module->RefreshList(true);
  for (auto _ : state) module->RefreshList(true);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * tables.tab->RowCount());
  state.counters["rows"] = static_cast<double>(tables.tab->RowCount());
}

void BM_VpnSortBySelection(benchmark::State& state) {
  NodeTables tables;
  CTableModule* module = tables.tree->Module(TK_VPN);
  bool ascending = true;
  for (auto _ : state) {
    module->FillRows(4, ascending, true);
    ascending = !ascending;
  }
}

// The learned nodes' list opened sorted by address list (its texts) and by
// register server, turn about.
void BM_LearnedNodesSort(benchmark::State& state) {
  NodeTables tables;
  platform::Dialog::SetModalHook<CNetNodes>([](CNetNodes&) { return platform::IDCANCEL; });
  int column = 1;
  for (auto _ : state) {
    ListViewStates().SetSort(ListView::LearnedNodes, 0, ListSort::Of(column, true), {});
    CNetNodes dialog;
    dialog.DoModal();
    column = column == 1 ? 2 : 1;
  }
  platform::Dialog::SetModalHook<CNetNodes>({});
  state.counters["nodes"] = static_cast<double>(TheConfigImage().networkNodes.Records().size());
}

void BM_NodeSettingsOpen(benchmark::State& state) {
  NodeTables tables;
  platform::Dialog::SetModalHook<CNNSet>([](CNNSet&) { return platform::IDCANCEL; });
  for (auto _ : state) {
    CNNSet dialog;
    dialog.DoModal();
  }
  platform::Dialog::SetModalHook<CNNSet>({});
}

BENCHMARK(BM_VpnListRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VpnSortBySelection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LearnedNodesSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeSettingsOpen)->Unit(benchmark::kMillisecond);

}  // namespace
