// The erase of one extension that holds 1000 programmable keys, off line, in
// a configuration of 200 such extensions (about 200,000 items): every item of
// the extension deleted (and forgotten by its record), what names it
// cleared, the record forgotten last. Reports items deleted per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "image/ConfigImage.h"
#include "rules/ExtensionDelete.h"
#include "store/DataMem.h"
#include "support/ItemFeed.h"

namespace {

constexpr auto Feed = testsupport::LoadItemText;
constexpr unsigned kExtensions = 200, kKeys = 1000;
constexpr std::uint16_t kErased = 0x8000 | 77;

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

// One extension as a read loads it: port, number, options and its keys, each
// calling the first extension (so that no key names the erased one and every
// erase does the same work).
void FeedExtension(unsigned id) {
  const auto key = static_cast<std::uint16_t>(0x8000 | id);
  Feed(0x101, key, Hex(0x0100 + (id % 16) + ((id / 16) << 8)));
  Feed(0x102, key, std::to_string(2000 + id));
  Feed(0x111, key, "800000");
  for (unsigned k = 0; k < kKeys; ++k)
    Feed(static_cast<std::uint16_t>(0x800 | k), key, Hex(0x18000u | 0x8000u));
}

void BM_EraseExtensionWithKeys(benchmark::State& state) {
  DataMem().Clear();
  TheConfigImage().ResetState();
  for (unsigned id = 0; id < kExtensions; ++id) FeedExtension(id);
  const std::size_t before = DataMem().Size();
  std::size_t erased = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!TheConfigImage().extensions.FindByKey(kErased)) FeedExtension(kErased & 0xFF);
    const std::size_t held = DataMem().Size();
    state.ResumeTiming();
    if (!DeleteExtension(TheConfigImage().extensions, kErased)) {
      state.SkipWithError("erase stopped");
      break;
    }
    erased += held - DataMem().Size();
  }
  state.counters["items"] = static_cast<double>(before);
  state.SetItemsProcessed(static_cast<std::int64_t>(erased));
  DataMem().Clear();
  TheConfigImage().ResetState();
}
BENCHMARK(BM_EraseExtensionWithKeys)->Unit(benchmark::kMillisecond);

}  // namespace
