// The phone-box list at a large size: 1024 boxes, each tied to one of the
// 1024 extensions of the largest configuration (ids and extensions in no
// order). Opening sorts and fills the list with each box's extension label;
// a click on a heading sorts it again by the other column.
#include <benchmark/benchmark.h>

#include <QHeaderView>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchPanes.h"
#include "extensions/ui/Telbox.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "platform/ui/ReportList.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "support/ConfigGenerator.h"
#include "support/ItemFeed.h"
#include "system/EquipmentModel.h"

namespace {

struct PhoneBoxImage : BenchPanes {
  PhoneBoxImage() {
    theApp().ProfileLevel = 3;
    MakePanes();
    ParseSystemTypeText(ConfigEquipmentToLoad());  // the definitions
    testsupport::GenerateConfiguration(60000, [](const testsupport::GeneratedItem& item) {
      testsupport::LoadItemValue(item.token, item.id, item.value);
    });
    std::vector<std::uint16_t> extensions;
    for (const auto& ext : TheConfigImage().extensions.Records()) extensions.push_back(ext->key);
    for (std::uint32_t n = 0; n < 1024; ++n) {
      const auto id = static_cast<std::uint16_t>((n * 7919) % 60000);
      const std::uint16_t key = extensions.empty() ? 0x8000 : extensions[(n * 613) % extensions.size()];
      char value[8];
      std::snprintf(value, sizeof value, "%x", key);
      const CDataMemRec& rec = DataMem().Store(0x3801, id, value, std::strlen(value) + 1);
      ApplyConfigRecord(0x3801, id, rec.Value(), rec.ValueLength());
    }
  }
  ~PhoneBoxImage() {
    TheConfigImage().phoneBoxes.ResetSort();
  }
};

void BM_PhoneBoxListOpen(benchmark::State& state) {
  PhoneBoxImage image;
  int rows = 0;
  platform::Dialog::SetModalHook<CTelbox>([&](CTelbox& d) {
    rows = d.List()->RowCount();
    return platform::IDCANCEL;
  });
  for (auto _ : state) OpenPhoneBoxes();
  state.counters["rows"] = rows;
}
BENCHMARK(BM_PhoneBoxListOpen)->Unit(benchmark::kMillisecond);

void BM_PhoneBoxListResort(benchmark::State& state) {
  PhoneBoxImage image;
  int clicks = 0;
  platform::Dialog::SetModalHook<CTelbox>([&](CTelbox& d) {
    d.List()->SelectRowsWithData({d.List()->RowData(5), d.List()->RowData(700)});
    for (auto _ : state) {
      // By extension, then by id: each click a full sort and refill.
      emit d.List()->header()->sectionClicked(++clicks % 2);
    }
    return platform::IDCANCEL;
  });
  OpenPhoneBoxes();
  state.counters["rows"] = 1024;
}
BENCHMARK(BM_PhoneBoxListResort)->Unit(benchmark::kMillisecond);

}  // namespace
