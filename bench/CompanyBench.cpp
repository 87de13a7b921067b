// The company dialogs at a large size: a configuration of 1024 extensions
// and 256 groups. The "Operator" page opens and switches the selected modes
// between an extension and a group (each switch fills the list with every
// extension or group); "Ri-Number" checks the whole new plan against every
// extension, group and service and writes its 93 items off line; the mode
// list of 16 modes and a holidays list of 256 dates are opened and filled.
#include <benchmark/benchmark.h>

#include <QListWidget>
#include <memory>
#include <string>

#include "BenchPanes.h"
#include "groups/HolidayRecords.h"
#include "groups/ui/CompanySheet.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/HolTab.h"
#include "groups/ui/MFList.h"
#include "groups/ui/Operat.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "kit/Tab.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ReportList.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "support/ConfigGenerator.h"
#include "support/ItemFeed.h"
#include "system/ui/RinumNpl.h"

namespace {

// Items are fed as a read applies them.
constexpr auto Feed = testsupport::LoadItemText;

constexpr int kBenchGroups = 256;

struct CompanyImage : BenchPanes {
  CompanyImage() {
    theApp().ProfileLevel = 3;
    theApp().PbxGeneration = 6;
    MakePanes();
    const auto apply = [](const testsupport::GeneratedItem& item) {
      testsupport::LoadItemValue(item.token, item.id, item.value);
    };
    testsupport::GenerateConfiguration(60000, apply);
    testsupport::GenerateCompanyTables(apply);
    for (int g = 0; g < kBenchGroups; ++g) {
      const auto code = static_cast<std::uint16_t>(0x2000 | g);
      Feed(0x2401, code, std::to_string(7000 + (g * 37) % kBenchGroups));
      Feed(0x2402, code, "Group " + std::to_string(g));
    }
    // 256 holidays, every id taken, dates in no order.
    for (int n = 0; n < kMaxHolidays; ++n) {
      char value[8];
      std::snprintf(value, sizeof value, "%x", (1 + (n * 7) % 12) << 8 | (1 + (n * 13) % 28));
      Feed(TOKEN_HOLIDAY, static_cast<std::uint16_t>(kHolidayIdBase + n), value);
    }
    tree->RebuildAll(false);
  }
};

void BM_OperatorPageOpen(benchmark::State& state) {
  CompanyImage image;
  platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet&) { return platform::IDCANCEL; });
  for (auto _ : state) RunCompanySheet(0, kCmdCompanyOperator);
}
BENCHMARK(BM_OperatorPageOpen)->Unit(benchmark::kMillisecond);

// Every mode selected, switched to the extensions, then to the groups.
void BM_OperatorPageSwitch(benchmark::State& state) {
  CompanyImage image;
  platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet& sheet) {
    auto* page = static_cast<COperat*>(sheet.Page(0));
    auto* list = page->ControlAs<platform::ListBox>(COperat::kModeList);
    for (int row = 0; row < list->GetCount(); ++row) list->item(row)->setSelected(true);
    for (auto _ : state) {
      page->PressButton(COperat::kExtRadio);
      page->PressButton(COperat::kGroupRadio);
    }
    return platform::IDCANCEL;
  });
  RunCompanySheet(0, kCmdCompanyOperator);
}
BENCHMARK(BM_OperatorPageSwitch)->Unit(benchmark::kMillisecond);

// "8" to "8": every code checked against every number and code, 93 writes.
void BM_RenumberWholePlan(benchmark::State& state) {
  CompanyImage image;
  int result = 0;
  platform::Dialog::SetModalHook<CRinumNpl>([&](CRinumNpl& d) {
    d.SetItemText(CRinumNpl::kOldPrefixEdit, "8");
    d.SetItemText(CRinumNpl::kNewPrefixEdit, "8");
    d.PressButton(platform::IDOK);
    result = d.result();
    return platform::IDCANCEL;
  });
  for (auto _ : state) {
    CRinumNpl dialog;
    dialog.DoModal();
  }
  state.counters["written"] = result == platform::IDOK ? 1 : 0;
}
BENCHMARK(BM_RenumberWholePlan)->Unit(benchmark::kMillisecond);

void BM_ModeListOpen(benchmark::State& state) {
  CompanyImage image;
  int rows = 0;
  platform::Dialog::SetModalHook<CMFList>([&](CMFList& d) {
    rows = d.List()->RowCount();
    return platform::IDCANCEL;
  });
  for (auto _ : state) {
    CMFList dialog(0);
    dialog.DoModal();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_ModeListOpen)->Unit(benchmark::kMillisecond);

void BM_HolidayListOpen(benchmark::State& state) {
  CompanyImage image;
  int rows = 0;
  platform::Dialog::SetModalHook<CHolTab>([&](CHolTab& d) {
    rows = d.List()->RowCount();
    return platform::IDCANCEL;
  });
  for (auto _ : state) {
    CHolTab dialog;
    dialog.DoModal();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_HolidayListOpen)->Unit(benchmark::kMillisecond);

}  // namespace
