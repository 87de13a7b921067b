// Least-cost routing at its largest: 256 carriers (numbers 0..255) with 256
// scales of charges each and 256 dialling codes. Refreshing the list of the
// carriers (every column, the selection labels included), sorting it by each
// column with the leaves kept, the tree's refresh of kind 12, and loading the
// whole table through the record dispatcher. Reports carriers (or items) per
// second. The dialogs of one carrier's 256 scales and of the 256 dialling
// codes: opened, re-sorted on each column and refilled after a save; and the
// erase of a dialling code that every scale of 16 carriers uses, off line.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <QHeaderView>

#include "BenchPanes.h"
#include "ddi_lcr/ui/LcrPref.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "ddi_lcr/ui/LcrTarif.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "platform/ui/Dialog.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "support/ItemFeed.h"

namespace {

constexpr int kCarriers = 256;
constexpr int kScales = 256;
constexpr int kDialCodes = 256;

// Items are fed as a read applies them.
constexpr auto Feed = testsupport::LoadItemText;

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

struct LoadedLcr : BenchPanes {
  LoadedLcr() {
    MakePanes();
    FeedLargestTable();
    theApp().SelectedTableKind = TK_LEAST_COST_ROUTING;
    theApp().TableFamily = TK_LEAST_COST_ROUTING;
    theApp().EquipmentShown = 0;
    Table().RefreshList(true);
  }
  CLcrTable& Table() const { return *ConfigLcrTable(); }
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

// Runs `body` inside the modal dialog D as the program opens it.
template <class D, class... Args>
void InDialog(const std::function<void(D&)>& body, Args... args) {
  platform::Dialog::SetModalHook<D>([&](D& d) {
    body(d);
    return platform::IDCANCEL;
  });
  D dialog(args...);
  dialog.DoModal();
  platform::Dialog::ClearModalHooks();
}

// Opens the dialog D (its list filled) once per iteration.
template <class D, class... Args>
void OpenRepeatedly(benchmark::State& state, Args... args) {
  platform::Dialog::SetModalHook<D>([](D&) { return platform::IDCANCEL; });
  for (auto _ : state) {
    D dialog(args...);
    dialog.DoModal();
  }
  platform::Dialog::ClearModalHooks();
}

// The scales dialog of a carrier with 256 scales, opened (its list filled).
void BM_LcrScalesOpen(benchmark::State& state) {
  LoadedLcr lcr;
  OpenRepeatedly<CLcrTarif>(state, std::uint16_t{0x0B05});
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kScales);
}
BENCHMARK(BM_LcrScalesOpen)->Unit(benchmark::kMillisecond);

// A heading click in the scales list, by column, and the refill after a save.
void BM_LcrScalesSort(benchmark::State& state) {
  LoadedLcr lcr;
  const auto column = static_cast<int>(state.range(0));
  InDialog<CLcrTarif>(
      [&](CLcrTarif& d) {
        for (auto _ : state) emit d.List()->header()->sectionClicked(column);
      },
      std::uint16_t{0x0B05});
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kScales);
}
BENCHMARK(BM_LcrScalesSort)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_LcrScalesRefill(benchmark::State& state) {
  LoadedLcr lcr;
  InDialog<CLcrTarif>(
      [&](CLcrTarif& d) {
        for (auto _ : state) d.Refill({7});
      },
      std::uint16_t{0x0B05});
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kScales);
}
BENCHMARK(BM_LcrScalesRefill)->Unit(benchmark::kMillisecond);

// The dialling codes' dialog with 256 codes: opened, sorted, refilled.
void BM_LcrDialCodesOpen(benchmark::State& state) {
  LoadedLcr lcr;
  OpenRepeatedly<CLcrPref>(state);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kDialCodes);
}
BENCHMARK(BM_LcrDialCodesOpen)->Unit(benchmark::kMillisecond);

void BM_LcrDialCodesSort(benchmark::State& state) {
  LoadedLcr lcr;
  const auto column = static_cast<int>(state.range(0));
  InDialog<CLcrPref>([&](CLcrPref& d) {
    for (auto _ : state) emit d.List()->header()->sectionClicked(column);
  });
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kDialCodes);
}
BENCHMARK(BM_LcrDialCodesSort)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_LcrDialCodesRefill(benchmark::State& state) {
  LoadedLcr lcr;
  InDialog<CLcrPref>([&](CLcrPref& d) {
    for (auto _ : state) d.Refill({0x0A07});
  });
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kDialCodes);
}
BENCHMARK(BM_LcrDialCodesRefill)->Unit(benchmark::kMillisecond);

// Off line, erasing a dialling code that all 256 scales of 16 carriers use.
void BM_LcrEraseSharedDialCode(benchmark::State& state) {
  constexpr int kUsingCarriers = 16;
  for (auto _ : state) {
    state.PauseTiming();
    TheConfigImage().lcr.Clear();
    DataMem().Clear();
    Feed(0x3101, 0x0A00, "Shared\x7f" "3");
    for (int c = 0; c < kUsingCarriers; ++c) {
      const auto key = static_cast<std::uint16_t>(0x0B00 | c);
      Feed(0x3103, key, "C" + std::to_string(c));
      for (int s = 0; s < kScales; ++s)
        Feed(static_cast<std::uint16_t>(0x3400 | s), key, "a00\x7f" "7c\x7f" "800\x7f" "121e\x7f" "3e8\x7f" "1f4");
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(TheConfigImage().lcr.DeleteDialCode(0x0A00));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kUsingCarriers * kScales);
  TheConfigImage().lcr.Clear();
  DataMem().Clear();
}
BENCHMARK(BM_LcrEraseSharedDialCode)->Unit(benchmark::kMillisecond);

}  // namespace
