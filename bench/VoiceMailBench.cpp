// The voice-mail dialog on the largest configuration: 1024 extensions, 256 of
// them assigned to the voice mail. Opening fills both lists and the budget;
// an erase of half the assigned rows moves them back into the available
// list at their places and refills both lists.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchPanes.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ReportList.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "support/ConfigGenerator.h"
#include "support/ItemFeed.h"
#include "system/EquipmentModel.h"
#include "system/ui/VMConfig.h"

namespace {

// Fixture that both benchmarks build once, outside their timed loops. The extensions must be
// loaded before the assignment loop, which walks the image's records.
struct VoiceMailImage : BenchPanes {
  VoiceMailImage() {
    theApp().ProfileLevel = 3;
    MakePanes();
    ParseSystemTypeText(ConfigEquipmentToLoad());  // the definitions
    testsupport::GenerateConfiguration(60000, [](const testsupport::GeneratedItem& item) {
      testsupport::LoadItemValue(item.token, item.id, item.value);
    });
    int assigned = 0;
    for (const auto& ext : TheConfigImage().extensions.Records()) {
      // Once 256 are assigned, the remaining extensions are passed over and stay unassigned.
      if (ext->onServicePort || assigned == 256) continue;
      // Three fields, each closed by a NUL: 4 + 4 + 3 = 11 bytes. The embedded NULs are why the
      // length is passed along with the data.
      const std::string value = std::string("900") + '\0' + "e10" + '\0' + "3c" + '\0';
      // The value goes into the store first, and the image is then updated from the stored record,
      // so the two agree.
      const CDataMemRec& rec = DataMem().Store(0x0116, ext->key, value.data(), value.size());
      ApplyConfigRecord(0x0116, ext->key, rec.Value(), rec.ValueLength());
      ++assigned;
    }
  }
};

void BM_VoiceMailDialogOpen(benchmark::State& state) {
  VoiceMailImage image;
  int rows = 0;
  // The hook stands in for the user inside DoModal, so counting the rows falls within the timed
  // loop.
  platform::Dialog::SetModalHook<CVMConfig>([&](CVMConfig& d) {
    rows = dynamic_cast<platform::ReportList*>(d.Control(CVMConfig::kAssigned))->RowCount() +
           dynamic_cast<platform::ReportList*>(d.Control(CVMConfig::kAvailable))->RowCount();
    return platform::IDCANCEL;
  });
  for (auto _ : state) {
    CVMConfig dialog(0, 1);
    dialog.DoModal();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_VoiceMailDialogOpen)->Unit(benchmark::kMillisecond);

// Relies on a cancelled dialog leaving the configuration alone, so that the next iteration starts
// from the same assigned rows.
void BM_VoiceMailDialogErase(benchmark::State& state) {
  VoiceMailImage image;
  for (auto _ : state) {
    state.PauseTiming();
    CVMConfig dialog(0, 1);
    platform::Dialog::SetModalHook<CVMConfig>([&](CVMConfig& d) {
      // Every other assigned row.
      platform::ReportList* assigned = dynamic_cast<platform::ReportList*>(d.Control(CVMConfig::kAssigned));
      std::vector<std::int64_t> half;
      // Row data is collected before anything is selected; 256 rows give rows 0, 2, up to 254,
      // which is 128 entries.
      for (int row = 0; row < assigned->RowCount(); row += 2) half.push_back(assigned->RowData(row));
      assigned->SelectRowsWithData(half);
      state.ResumeTiming();
      d.PressButton(CVMConfig::kErase);
      state.PauseTiming();
      return platform::IDCANCEL;
    });
    dialog.DoModal();
    // The timer must be running again when the iteration ends, because the next one begins by
    // pausing it.
    state.ResumeTiming();
  }
}
BENCHMARK(BM_VoiceMailDialogErase)->Unit(benchmark::kMillisecond);

}  // namespace
