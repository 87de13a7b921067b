// A Snom provisioning file of 10000 bytes (32 columns, 16 model groups) read
// into columns and then into each group's entries and offered versions, as a
// vendor page does after its download.
#include <benchmark/benchmark.h>

#include <string>

#include "ip/ProvisioningCsv.h"

namespace {

// Rows of 16 (label, file) pairs until the file holds 10000 bytes.
std::string SnomFile() {
  std::string file = "header\r\n";
  for (int row = 0; file.size() < kCsvMaxBytes; ++row) {
    std::string line;
    for (int g = 0; g < 16; ++g)
      line += "8.7." + std::to_string(row) + "." + std::to_string(g) + ";snom/fw" + std::to_string(g) + "-" +
              std::to_string(row) + ".bin;";
    file += line + "\r\n";
  }
  return file.substr(0, kCsvMaxBytes);
}

void BM_SnomFileIntoGroups(benchmark::State& state) {
  const std::string file = SnomFile();
  std::size_t offered = 0;
  for (auto _ : state) {
    CsvColumns columns;
    ParseCsvTable(file, columns);
    for (std::size_t g = 0; g < 16; ++g) {
      IpPhoneTemplateList entries;
      offered += AppendGroupEntries(columns, 2 * g, EntryLayout::B, entries).size();
    }
  }
  benchmark::DoNotOptimize(offered);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_SnomFileIntoGroups)->Unit(benchmark::kMicrosecond);

}  // namespace
