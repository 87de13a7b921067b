// Writing the configuration document of a large configuration: 1024
// extensions with their programmable keys (half of them on a Snom 320 with an
// expansion module, half soft phones), groups, directory and every other
// section, each table put into its default order and back. Reports
// extensions per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "document/DocumentWriter.h"
#include "document/ui/DocumentCommand.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "support/ConfigGenerator.h"
#include "support/ItemFeed.h"

namespace {

// Items are fed as a read applies them.
constexpr auto Feed = testsupport::LoadItemText;

void BM_DocumentAllSections(benchmark::State& state) {
  testsupport::GenerateConfiguration(60000, [](const testsupport::GeneratedItem& item) {
    testsupport::LoadItemValue(item.token, item.id, item.value);
  });
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    if (ext->onServicePort) continue;
    if (ext->key % 2) {
      Feed(0x0111, ext->key, "800000");  // soft phone
      continue;
    }
    Feed(0x011D, ext->key, std::string("c0a80a01") + '\0' + "13c4");
    Feed(0x0118, ext->key, "2d");                      // Snom 320
    Feed(0x011F, ext->key, std::string("3") + '\0' + "34");  // 52 keys: one module
  }
  theApp().ProfileLevel = 3;
  theApp().PrintSections = document::kAllDocumentSections;
  theApp().PrintExtension = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = BuildConfigurationDocument();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(TheConfigImage().extensions.Count()));
  state.counters["extensions"] = static_cast<double>(TheConfigImage().extensions.Count());
  state.counters["bytes"] = static_cast<double>(bytes);
  DataMem().Clear();
  TheConfigImage().Clear();
  theApp().ResetState();
}
BENCHMARK(BM_DocumentAllSections)->Unit(benchmark::kMillisecond);

}  // namespace
