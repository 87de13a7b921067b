// The routes, DDI/POA and timeouts pages of the extension sheet at the
// largest sizes: the routes page opened for an extension of a company with
// 16 working modes over 32 routes; the DDI/POA page opened for 1 and 1024
// selected extensions whose destinations are extensions (the combo filled
// with every extension); the lock time saved to 1024 extensions off line.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "extensions/ui/ExtPoa.h"
#include "extensions/ui/ExtRoute.h"
#include "extensions/ui/ExtTim.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "support/ItemFeed.h"

namespace {

// Items are fed as a read applies them.
constexpr auto Feed = testsupport::LoadItemText;

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

// 1024 extensions of company 0 (16 working modes), 32 routes, 16 DDI tables;
// every extension may use every route in every mode and sends wrong dialling
// to the next extension.
struct PagesImage {
  PagesImage() {
    theApp().ProfileLevel = 3;
    for (unsigned m = 0; m < 16; ++m) Feed(static_cast<std::uint16_t>(0x27A0 + m), 0x0500, "Mode " + std::to_string(m));
    for (unsigned n = 0; n < 32; ++n) Feed(static_cast<std::uint16_t>(0x2302), static_cast<std::uint16_t>(0x0300 | n), "1");
    for (unsigned n = 1; n <= 16; ++n) Feed(0x3500, static_cast<std::uint16_t>(0x0E00 | n), "Table " + std::to_string(n));
    for (unsigned id = 0; id < 1024; ++id) {
      const auto key = static_cast<std::uint16_t>(0x8000 | id);
      keys.push_back(key);
      Feed(0x101, key, Hex(0x0100 + (id % 16) + ((id / 16) << 8)));
      Feed(0x102, key, std::to_string(2000 + id));
      Feed(0x103, key, "Name " + std::to_string(id));
      for (unsigned m = 0; m < 16; ++m) Feed(static_cast<std::uint16_t>(0x1F0 | m), key, "ffffffff");
      Feed(0x11A, key, "1");
      Feed(0x11B, key, "e01");
      Feed(0x122, key, Hex(0x8000 | ((id + 1) % 1024)));
    }
  }
  ~PagesImage() {
    DataMem().Clear();
    TheConfigImage().Clear();
    theApp().ResetState();
  }
  std::vector<std::uint16_t> keys;
};

// The pages' own opening, as the sheet runs it when the page is first shown.
struct RoutePage : CExtRoute {
  using CExtRoute::CExtRoute;
  void Open() { OnInitDialog(); }
};
struct PoaPage : CExtPoa {
  using CExtPoa::CExtPoa;
  void Open() { OnInitDialog(); }
};
struct TimPage : CExtTim {
  using CExtTim::CExtTim;
  void Open() { OnInitDialog(); }
};

void BM_RoutesPageOpen(benchmark::State& state) {
  PagesImage image;
  RoutePage page(image.keys.front());
  for (auto _ : state) page.Open();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 16 * 32);
}
BENCHMARK(BM_RoutesPageOpen)->Unit(benchmark::kMillisecond);

void BM_PoaPageOpen(benchmark::State& state) {
  PagesImage image;
  const std::vector<std::uint16_t> selected(image.keys.begin(), image.keys.begin() + state.range(0));
  PoaPage page(selected);
  for (auto _ : state) page.Open();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_PoaPageOpen)->Arg(1)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_TimeoutsSave(benchmark::State& state) {
  PagesImage image;
  TimPage page(image.keys);
  page.Open();
  int time = 1000;
  for (auto _ : state) {
    page.SetItemText(CExtTim::IDC_LOCK_TIME, std::to_string(++time));
    page.OnApply();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1024);
  // The last extension holds the last time written.
  const CDataMemRec* last = DataMem().Lookup(0x121, image.keys.back());
  state.counters["lastWritten"] = last ? static_cast<double>(std::stoul(std::string(last->ValueView()), nullptr, 16)) : -1;
}
BENCHMARK(BM_TimeoutsSave)->Unit(benchmark::kMillisecond);

}  // namespace
