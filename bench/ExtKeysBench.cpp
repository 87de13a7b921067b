// The programmable-keys page with the most keys an extension holds: its key
// list built for 1000 keys of 1, 16 and 256 selected extensions whose keys
// all call other extensions (the common keys compared, every row labelled),
// and the rows relabelled after a change of first key. Reports rows per
// second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "extensions/ExtensionRecords.h"
#include "extensions/ui/ExtKeys.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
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

// 1024 soft-phone extensions ("SU", generic model), 1000 keys each, every
// key calling another extension.
struct KeyImage {
  KeyImage() {
    for (unsigned id = 0; id < 1024; ++id) {
      const auto key = static_cast<std::uint16_t>(0x8000 | id);
      Feed(0x101, key, Hex(0x0100 + (id % 16) + ((id / 16) << 8)));
      Feed(0x102, key, std::to_string(2000 + id));
      Feed(0x111, key, "800000");
      Feed(0x11F, key, std::string("1") + '\0' + "3e8");
      for (unsigned k = 0; k < 1000; ++k) Feed(static_cast<std::uint16_t>(0x800 | k), key, Hex(0x18000u | ((id + k + 1) % 1024)));
    }
  }
  ~KeyImage() {
    DataMem().Clear();
    TheConfigImage().ResetState();
  }
};

void BM_KeysPageBuildList(benchmark::State& state) {
  KeyImage image;
  std::vector<std::uint16_t> keys;
  for (int i = 0; i < state.range(0); ++i) keys.push_back(static_cast<std::uint16_t>(0x8000 | i));
  CExtKeys page(keys);
  for (auto _ : state) page.BuildKeyList({0}, 1);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * page.RowCount());
  state.counters["rows"] = page.RowCount();
}
BENCHMARK(BM_KeysPageBuildList)->Arg(1)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
