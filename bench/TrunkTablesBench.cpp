// Refreshing the table list and the tree for the trunk tables at their
// largest: 4096 trunk lines (32 nodes of 128 lines, the ids a new line is
// proposed) and 256 trunk numbers of one company with sixteen working modes,
// each number holding sixteen lines and a destination in every per-mode
// field. Reports rows per second.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <chrono>
#include <functional>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchPanes.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "support/ItemFeed.h"
#include "trunks/ui/RouteTkL.h"
#include "trunks/ui/TkListTk.h"
#include "trunks/ui/TkNDestPage.h"
#include "trunks/ui/TkNTim.h"
#include "trunks/ui/TrunkLineTable.h"
#include "trunks/ui/TrunkMsg.h"
#include "trunks/ui/TrunkNumberTable.h"

namespace {

// Items are fed as a read applies them.
constexpr auto Feed = testsupport::LoadItemText;

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

struct TrunkImage : BenchPanes {
  TrunkImage() {
    theApp().ProfileLevel = 3;
    MakePanes();
    theApp().PbxGeneration = 6;
    theApp().CurrentCompanyNumber = 0;
    for (unsigned m = 0; m < 16; ++m) Feed(static_cast<std::uint16_t>(0x27A0 | m), 0x0500, "Mode " + std::to_string(m));
    for (unsigned node = 0; node < 32; ++node)
      for (unsigned id = 0; id < 128; ++id) {
        const auto key = static_cast<std::uint16_t>(0x4000 | node << 9 | id);
        Feed(0x2001, key, Hex(0x0200 | (id % 30)));
        if (id % 4 == 0) Feed(0x2004, key, "b");
      }
    for (unsigned n = 0; n < 256; ++n) {
      const auto key = static_cast<std::uint16_t>(0x0200 | n);
      Feed(0x2102, key, "0551" + std::to_string(100000 + n * 37 % 1000));
      Feed(0x2104, key, "Number_" + std::to_string(n));
      Feed(0x2105, key, "Trunk number of the benchmark " + std::to_string(n));
      std::string lines;
      for (unsigned l = 0; l < 16; ++l) lines += (l ? "\x7f" : "") + Hex(0x4000 | (n % 32) << 9 | (l * 7 + n) % 128);
      Feed(0x2106, key, lines);
      Feed(0x2103, key, Hex(0x3A7 & (n * 13)));
      Feed(0x2113, key, "0");
      if (n % 3 == 0) {
        Feed(0x2107, key, Hex(0x0A000000 + n));
        Feed(0x210B, key, "user" + std::to_string(n));
        Feed(0x210E, key, "example.net");
      }
      for (unsigned m = 0; m < 16; ++m) {
        for (unsigned base : {0x21E0u, 0x21C0u, 0x21D0u, 0x2190u, 0x21A0u, 0x2180u, 0x2150u})
          Feed(static_cast<std::uint16_t>(base | m), key, Hex(0x8000 | ((n + m + base) % 1024)));
        Feed(static_cast<std::uint16_t>(0x21B0 | m), key, Hex(0x0E00 | (m % 8)));
        Feed(static_cast<std::uint16_t>(0x21F0 | m), key, Hex(((m + 1) << 8) | (n % 9)));
        Feed(static_cast<std::uint16_t>(0x2140 | m), key, Hex(1000 + n));
        Feed(static_cast<std::uint16_t>(0x2160 | m), key, Hex(116 + (n + m) % 20));
      }
    }
    tree->RebuildAll(false);
  }
};

void BM_TrunkLineList(benchmark::State& state) {
  TrunkImage image;
  auto* table = ConfigTrunkLineTable();
  for (auto _ : state) table->RefreshList(true);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(TheConfigImage().trunkLines.Count()));
  state.counters["rows"] = static_cast<double>(image.tab->RowCount());
}
BENCHMARK(BM_TrunkLineList)->Unit(benchmark::kMillisecond);

// Each of the eight views, rows and leaves.
void BM_TrunkNumberView(benchmark::State& state) {
  TrunkImage image;
  auto* table = ConfigTrunkNumberTable();
  const auto view = static_cast<std::size_t>(state.range(0));
  table->OnCommand(kTrunkNumberViews[view].command);
  for (auto _ : state) table->RefreshList(true);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(TheConfigImage().trunkNumbers.Count()));
  state.counters["rows"] = static_cast<double>(image.tab->RowCount());
  state.counters["columns"] = static_cast<double>(image.tab->ColumnCount());
  state.SetLabel(std::to_string(kTrunkNumberViews[view].command));
}
BENCHMARK(BM_TrunkNumberView)->DenseRange(0, kTrunkNumberViewCount - 1)->Unit(benchmark::kMillisecond);

// The tree's refresh of each table after a change (rows and leaves).
void BM_TrunkTreeRefresh(benchmark::State& state) {
  TrunkImage image;
  const int kind = static_cast<int>(state.range(0));
  for (auto _ : state) image.tree->RefreshTable(kind, false);
  state.counters["leaves"] = static_cast<double>(image.tree->Root(kind).leaves.size());
}
BENCHMARK(BM_TrunkTreeRefresh)->Arg(TK_TRUNK_LINES)->Arg(TK_TRUNK_NUMBERS)->Unit(benchmark::kMillisecond);

// The trunk lines of a route on that configuration: the dialog opens with
// route 0's sixteen lines assigned and the 4080 others available.
struct RouteImage : TrunkImage {
  RouteImage() {
    std::string lines;
    for (unsigned id = 0; id < 16; ++id) lines += (id ? "\x7f" : "") + Hex(0x4000 | id);
    Feed(0x2301, 0x0300, lines);
    tree->RebuildAll(false);
  }
  ~RouteImage() { platform::Dialog::ClearModalHooks(); }
};

void BM_RouteTkLOpen(benchmark::State& state) {
  RouteImage image;
  std::size_t available = 0;
  platform::Dialog::SetModalHook<CRouteTkL>([&](CRouteTkL& d) {
    available = static_cast<std::size_t>(d.ControlAs<platform::ListBox>(CRouteTkL::kAvailableList)->GetCount());
    return platform::IDCANCEL;
  });
  for (auto _ : state) {
    CRouteTkL dialog(0x0300);
    dialog.DoModal();
  }
  state.counters["available"] = static_cast<double>(available);
}
BENCHMARK(BM_RouteTkLOpen)->Unit(benchmark::kMillisecond);

// 128 rows (a route's most) chosen in the available list and added, then
// chosen in the assigned list and erased back to their places; the time of
// each move is reported apart.
void BM_RouteTkLMove128(benchmark::State& state) {
  RouteImage image;
  using Clock = std::chrono::steady_clock;
  double addMs = 0, eraseMs = 0;
  std::int64_t moves = 0;
  platform::Dialog::SetModalHook<CRouteTkL>([&](CRouteTkL& d) {
    auto* available = d.ControlAs<platform::ListBox>(CRouteTkL::kAvailableList);
    auto* assigned = d.ControlAs<platform::ListBox>(CRouteTkL::kAssignedList);
    // The route's own sixteen go back first: the assigned list starts empty.
    for (int row = 0; row < assigned->GetCount(); ++row) assigned->SetSel(row, true);
    d.PressButton(CRouteTkL::kEraseButton);
    for (auto _ : state) {
      const auto start = Clock::now();
      available->SelectOnly(-1);
      for (int row = 1000; row < 1000 + CRouteTkL::kMaxLines; ++row) available->SetSel(row, true);
      emit available->selectNotice();
      d.PressButton(CRouteTkL::kAddButton);
      const auto added = Clock::now();
      for (int row = 0; row < assigned->GetCount(); ++row) assigned->SetSel(row, true);
      emit assigned->selectNotice();
      d.PressButton(CRouteTkL::kEraseButton);
      const auto erased = Clock::now();
      addMs += std::chrono::duration<double, std::milli>(added - start).count();
      eraseMs += std::chrono::duration<double, std::milli>(erased - added).count();
      ++moves;
    }
    state.counters["assigned_after"] = static_cast<double>(assigned->GetCount());
    return platform::IDCANCEL;
  });
  CRouteTkL dialog(0x0300);
  dialog.DoModal();
  if (moves > 0) {
    state.counters["add_ms"] = addMs / static_cast<double>(moves);
    state.counters["erase_ms"] = eraseMs / static_cast<double>(moves);
  }
}
BENCHMARK(BM_RouteTkLMove128)->Unit(benchmark::kMillisecond);

// The per-mode pages of the trunk-number sheet over all 256 numbers, run
// alone: each iteration opens the page, changes the shown mode of one field
// and saves it, one write (or delete) per number, off line.
template <class Page>
void RunPerModePage(benchmark::State& state, const std::function<void(Page&)>& change) {
  TrunkImage image;
  std::vector<std::uint16_t> keys;
  for (const auto& tn : TheConfigImage().trunkNumbers.Records()) keys.push_back(tn->key);
  platform::Dialog::SetModalHook<Page>([&](Page& page) {
    change(page);
    page.PressButton(platform::IDOK);
    return page.result();
  });
  for (auto _ : state) {
    Page page(keys);
    page.DoModal();
  }
  platform::Dialog::ClearModalHooks();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(keys.size()));
}

void ChooseComboRow(platform::Dialog& d, int combo, int row) {
  auto* box = d.ControlAs<QComboBox>(combo);
  box->setCurrentIndex(row);
  emit box->activated(row);
}

void BM_TkNDest1OpenSave(benchmark::State& state) {
  RunPerModePage<CTkNDest1>(state, [](CTkNDest1& page) { page.PressButton(CTkNDest1::kMissedNone); });
}
BENCHMARK(BM_TkNDest1OpenSave)->Unit(benchmark::kMillisecond);

void BM_TkNDest2OpenSave(benchmark::State& state) {
  RunPerModePage<CTkNDest2>(state, [](CTkNDest2& page) { page.PressButton(CTkNDest2::kFaxG4None); });
}
BENCHMARK(BM_TkNDest2OpenSave)->Unit(benchmark::kMillisecond);

void BM_TrunkMsgOpenSave(benchmark::State& state) {
  RunPerModePage<CTrunkMsg>(state, [](CTrunkMsg& page) {
    ChooseComboRow(page, CTrunkMsg::kWelcomeCombo, 2);
    ChooseComboRow(page, CTrunkMsg::kRepetitiveCombo, 1);
  });
}
BENCHMARK(BM_TrunkMsgOpenSave)->Unit(benchmark::kMillisecond);

void BM_TkNTimOpenSave(benchmark::State& state) {
  RunPerModePage<CTkNTim>(state, [](CTkNTim& page) { ChooseComboRow(page, CTkNTim::kTimeoutCombo, 1); });
}
BENCHMARK(BM_TkNTimOpenSave)->Unit(benchmark::kMillisecond);

// The trunk lines of one number against the 256 lines of the own nodes (0
// and 31): the page opens alone and is closed.
void BM_TkListTkOpen(benchmark::State& state) {
  TrunkImage image;
  std::size_t rows = 0;
  platform::Dialog::SetModalHook<CTkListTk>([&](CTkListTk& d) {
    rows = static_cast<std::size_t>(d.ControlAs<platform::ListBox>(CTkListTk::kAvailableList)->GetCount() +
                                    d.ControlAs<platform::ListBox>(CTkListTk::kAssignedList)->GetCount());
    return platform::IDCANCEL;
  });
  for (auto _ : state) {
    CTkListTk page({0x0200}, CTkListTk::Mode::Creation);
    page.DoModal();
  }
  platform::Dialog::ClearModalHooks();
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TkListTkOpen)->Unit(benchmark::kMillisecond);

}  // namespace
