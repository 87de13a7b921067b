// The DDI tables at their largest: 256 tables of 256 entries each. Loading
// their items, refreshing their list and leaves, sorting the list by each
// column, and the extensions' DDI/POA view that names a table for each of
// 1024 extensions. Reports rows (or items) per second. Then the dialogs of
// one full table (its entry list, the automatic generation, the suffix
// renumbering, off line) and the Intercall lists at their largest.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <QHeaderView>

#include "BenchPanes.h"
#include "ddi_lcr/IntercallRecords.h"
#include "ddi_lcr/ui/AutoDDI.h"
#include "ddi_lcr/ui/DDITable.h"
#include "ddi_lcr/ui/ICTbDest.h"
#include "ddi_lcr/ui/ICTbEvt.h"
#include "ddi_lcr/ui/ModDDIE.h"
#include "ddi_lcr/ui/RinumSuf.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/ExtensionViews.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "kit/RecordSheet.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "support/ItemFeed.h"

namespace {

constexpr int kTables = 256;
constexpr int kEntries = 256;
constexpr int kExtensions = 1024;

// Items are fed as a read applies them.
constexpr auto Feed = testsupport::LoadItemValue;

// Every item of the largest DDI tables, and 1024 extensions each naming one.
void LoadDdiTables() {
  char text[96];
  for (int t = 0; t < kTables; ++t) {
    const auto key = static_cast<std::uint16_t>(0x0E00 | t);
    std::snprintf(text, sizeof text, "Table %03d", (t * 37) % kTables);
    Feed(0x3500, key, std::string(text) + '\0');
    std::snprintf(text, sizeof text, "%d", (t * 11) % 1000);
    Feed(0x3501, key, std::string(text) + '\0');
    for (int e = 0; e < kEntries; ++e) {
      const int n = std::snprintf(text, sizeof text, "%03d%c%x%cEntry %d%c9%c0%c0%c0", e, 0, 0x8000 | e, 0, e, 0,
                                  0, 0, 0);
      Feed(static_cast<std::uint16_t>(0x3600 | e), key, std::string(text, static_cast<std::size_t>(n) + 1));
    }
  }
  for (int x = 0; x < kExtensions; ++x) {
    const auto key = static_cast<std::uint16_t>(0x8000 | x);
    std::snprintf(text, sizeof text, "%x", 0x0100 + x % 64);
    Feed(0x0101, key, std::string(text) + '\0');
    Feed(0x0102, key, std::to_string(1000 + x) + '\0');
    std::snprintf(text, sizeof text, "%x", 0x0E00 | (x % kTables));
    Feed(0x011B, key, std::string(text) + '\0');
  }
}

struct LoadedDdi : BenchPanes {
  LoadedDdi() {
    theApp().ProfileLevel = 3;
    MakePanes();
    LoadDdiTables();
    tree->RebuildAll(false);
  }
};

// Applying the 65536 entry items and the table items of a read.
void BM_DdiLoadItems(benchmark::State& state) {
  for (auto _ : state) {
    TheConfigImage().Clear();
    DataMem().Clear();
    LoadDdiTables();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTables * (kEntries + 2));
  TheConfigImage().Clear();
  DataMem().Clear();
}
BENCHMARK(BM_DdiLoadItems)->Unit(benchmark::kMillisecond);

// The tree's refresh of kind 11 after a change: list rows and leaves.
void BM_DdiTreeRefresh(benchmark::State& state) {
  LoadedDdi image;
  for (auto _ : state) image.tree->RefreshTable(TK_DDI, false);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTables);
  state.counters["leaves"] = static_cast<double>(image.tree->Root(TK_DDI).leaves.size());
  state.counters["rows"] = static_cast<double>(image.tab->RowCount());
}
BENCHMARK(BM_DdiTreeRefresh)->Unit(benchmark::kMillisecond);

// A click on a heading: the tables sorted by another column, rows and leaves again.
void BM_DdiSortByColumn(benchmark::State& state) {
  LoadedDdi image;
  CTableModule& module = *image.tree->Module(TK_DDI);
  module.RefreshList(false);
  int column = 1;
  bool ascending = true;
  for (auto _ : state) {
    module.FillRows(column, ascending, true);
    column = column % 3 + 1;
    ascending = !ascending;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTables);
}
BENCHMARK(BM_DdiSortByColumn)->Unit(benchmark::kMillisecond);

// The extensions' DDI/POA view: a table label for each of 1024 extensions.
void BM_ExtensionDdiView(benchmark::State& state) {
  LoadedDdi image;
  CExtensionTable& table = image.tree->extensions;
  table.OnCommand(kViewDdi);
  for (auto _ : state) table.RefreshList(true);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kExtensions);
  state.counters["rows"] = static_cast<double>(image.tab->RowCount());
}
BENCHMARK(BM_ExtensionDdiView)->Unit(benchmark::kMillisecond);

// ---- The dialogs of one full table ----

constexpr std::uint16_t kFullTable = 0x0E00;

// The entry list opened on 256 entries (filled and drawn once).
void BM_DdiEntryListOpen(benchmark::State& state) {
  LoadedDdi image;
  int rows = 0;
  platform::Dialog::SetModalHook<CDDITable>([&](CDDITable& d) {
    rows = d.List()->RowCount();
    return platform::IDCANCEL;
  });
  for (auto _ : state) CDDITable(kFullTable).DoModal();
  platform::Dialog::ClearModalHooks();
  state.counters["rows"] = rows;
}
BENCHMARK(BM_DdiEntryListOpen)->Unit(benchmark::kMillisecond);

// A click on each of the eight headings in turn, two entries selected.
void BM_DdiEntryListResort(benchmark::State& state) {
  LoadedDdi image;
  int clicks = 0;
  platform::Dialog::SetModalHook<CDDITable>([&](CDDITable& d) {
    d.List()->SelectRowsWithData({5, 200});
    for (auto _ : state) emit d.List()->header()->sectionClicked(++clicks % 8);
    return platform::IDCANCEL;
  });
  CDDITable(kFullTable).DoModal();
  platform::Dialog::ClearModalHooks();
}
BENCHMARK(BM_DdiEntryListResort)->Unit(benchmark::kMillisecond);

// One entry saved in the entry dialog, with the list's refill.
void BM_DdiEntrySaveAndRefill(benchmark::State& state) {
  LoadedDdi image;
  platform::Dialog::SetModalHook<CModDDIE>([&](CModDDIE& d) {
    d.SetItemText(CModDDIE::kNameEdit, "Entry " + std::to_string(state.iterations()));
    d.PressButton(platform::IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CDDITable>([&](CDDITable& d) {
    d.List()->SelectRowsWithData({7});
    for (auto _ : state) d.PressButton(CDDITable::kModifyButton);
    return platform::IDCANCEL;
  });
  CDDITable(kFullTable).DoModal();
  platform::Dialog::ClearModalHooks();
}
BENCHMARK(BM_DdiEntrySaveAndRefill)->Unit(benchmark::kMillisecond);

// "Delete table" on the full table, then 256 entries generated from the
// first 256 extensions (four digits: no duplicates), the list refilled.
void BM_DdiAutoGenerate(benchmark::State& state) {
  LoadedDdi image;
  platform::Dialog::SetModalHook<CAutoDDI>([&](CAutoDDI& d) {
    auto* assigned = d.ControlAs<platform::ListBox>(CAutoDDI::kAssignedList);
    for (int row = kEntries; row < assigned->GetCount(); ++row) assigned->SetSel(row, true);
    d.PressButton(CAutoDDI::kRemoveButton);
    d.PressButton(CAutoDDI::kDeleteRadio);
    d.SetItemText(CAutoDDI::kDigitsEdit, "4");
    d.PressButton(platform::IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CDDITable>([&](CDDITable& d) {
    for (auto _ : state) d.PressButton(CDDITable::kAutoButton);
    state.counters["rows"] = d.List()->RowCount();
    return platform::IDCANCEL;
  });
  CDDITable(kFullTable).DoModal();
  platform::Dialog::ClearModalHooks();
}
BENCHMARK(BM_DdiAutoGenerate)->Unit(benchmark::kMillisecond);

// "Update table" on a table of 128 generated entries: 128 more from the next
// 128 extensions, the kept entries planned around, the list refilled. (Each
// round first makes the 128 entries again with "Delete table", untimed.)
void BM_DdiAutoUpdate(benchmark::State& state) {
  LoadedDdi image;
  constexpr int kHalf = kEntries / 2;
  bool update = false;
  platform::Dialog::SetModalHook<CAutoDDI>([&](CAutoDDI& d) {
    auto* assigned = d.ControlAs<platform::ListBox>(CAutoDDI::kAssignedList);
    const int first = update ? kHalf : 0;
    for (int row = 0; row < assigned->GetCount(); ++row) assigned->SetSel(row, row < first || row >= first + kHalf);
    d.PressButton(CAutoDDI::kRemoveButton);
    d.PressButton(update ? CAutoDDI::kUpdateRadio : CAutoDDI::kDeleteRadio);
    d.SetItemText(CAutoDDI::kDigitsEdit, "4");
    d.PressButton(platform::IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CDDITable>([&](CDDITable& d) {
    for (auto _ : state) {
      state.PauseTiming();
      update = false;
      d.PressButton(CDDITable::kAutoButton);
      update = true;
      state.ResumeTiming();
      d.PressButton(CDDITable::kAutoButton);
    }
    state.counters["rows"] = d.List()->RowCount();
    return platform::IDCANCEL;
  });
  CDDITable(kFullTable).DoModal();
  platform::Dialog::ClearModalHooks();
}
BENCHMARK(BM_DdiAutoUpdate)->Unit(benchmark::kMillisecond);

// The 256 entries renumbered from a starting suffix, the list refilled.
void BM_DdiRenumberSuffixes(benchmark::State& state) {
  LoadedDdi image;
  int start = 1000;
  platform::Dialog::SetModalHook<CRinumSuf>([&](CRinumSuf& d) {
    d.SetItemText(CRinumSuf::kStartEdit, std::to_string(start += kEntries));
    d.PressButton(platform::IDOK);
    return d.result();
  });
  platform::Dialog::SetModalHook<CDDITable>([&](CDDITable& d) {
    for (auto _ : state) {
      d.List()->selectAll();
      d.PressButton(CDDITable::kRenumberButton);
    }
    return platform::IDCANCEL;
  });
  CDDITable(kFullTable).DoModal();
  platform::Dialog::ClearModalHooks();
}
BENCHMARK(BM_DdiRenumberSuffixes)->Unit(benchmark::kMillisecond);

// ---- Intercall ----

constexpr int kEvents = 10000;
constexpr int kChannels = 1024;
constexpr int kDestinations = 16384;

// 10000 events; 1024 extensions, each on its own channel, of company 0 with
// 16 working modes; 16384 destinations, 16 per mode on channel 0.
struct LoadedIntercall : BenchPanes {
  LoadedIntercall() {
    theApp().ProfileLevel = 3;
    theApp().IntercallEnabled = 1;
    MakePanes();
    TheConfigImage().intercall.Clear();
    for (int e = 0; e < kEvents; ++e) Feed(0x6001, static_cast<std::uint16_t>(e), "Event " + std::to_string(kEvents - e) + '\0');
    char text[64];
    for (int x = 0; x < kChannels; ++x) {
      const auto key = static_cast<std::uint16_t>(0x8000 | x);
      std::snprintf(text, sizeof text, "%x", 0x0100 + x % 64);
      Feed(0x0101, key, std::string(text) + '\0');
      Feed(0x0102, key, std::to_string(1000 + x) + '\0');
      std::snprintf(text, sizeof text, "%x", x);
      Feed(0x0432, key, std::string(text) + '\0');
    }
    for (int m = 0; m < 16; ++m) Feed(static_cast<std::uint16_t>(0x27A0 + m), 0x0500, "Mode " + std::to_string(m) + '\0');
    for (int d = 0; d < kDestinations; ++d) {
      const int n = std::snprintf(text, sizeof text, "%x%c%x%c%x", d % kChannels, 0, d % kEvents, 0, 0x8000 | (d % kChannels));
      Feed(static_cast<std::uint16_t>(0x6010 | (d % 16)), static_cast<std::uint16_t>(d), std::string(text, static_cast<std::size_t>(n) + 1));
    }
    tree->RebuildAll(false);
  }
};

// The events list opened on 10000 events, then sorted by each column.
void BM_IntercallEventsOpen(benchmark::State& state) {
  LoadedIntercall image;
  platform::Dialog::SetModalHook<CICTbEvt>([](CICTbEvt&) { return platform::IDCANCEL; });
  for (auto _ : state) CICTbEvt().DoModal();
  platform::Dialog::ClearModalHooks();
  state.counters["rows"] = kEvents;
}
BENCHMARK(BM_IntercallEventsOpen)->Unit(benchmark::kMillisecond);

void BM_IntercallEventsResort(benchmark::State& state) {
  LoadedIntercall image;
  int clicks = 0;
  platform::Dialog::SetModalHook<CICTbEvt>([&](CICTbEvt& d) {
    for (auto _ : state) emit d.List()->header()->sectionClicked(++clicks % 2);
    return platform::IDCANCEL;
  });
  CICTbEvt().DoModal();
  platform::Dialog::ClearModalHooks();
}
BENCHMARK(BM_IntercallEventsResort)->Unit(benchmark::kMillisecond);

// The destination sheet of 1024 channels opened (its first page shown).
void BM_IntercallDestSheetOpen(benchmark::State& state) {
  LoadedIntercall image;
  int pages = 0;
  platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet& sheet) {
    pages = sheet.PageCount();
    return platform::IDCANCEL;
  });
  for (auto _ : state) OpenIntercallDestTables();
  platform::Dialog::ClearModalHooks();
  state.counters["pages"] = pages;
}
BENCHMARK(BM_IntercallDestSheetOpen)->Unit(benchmark::kMillisecond);

// Another working mode chosen on a page, among 16384 destinations.
void BM_IntercallDestModeSwitch(benchmark::State& state) {
  LoadedIntercall image;
  int mode = 0;
  platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet& sheet) {
    sheet.SetActivePage(0);
    auto& page = *static_cast<CICTbDest*>(sheet.Page(0));
    for (auto _ : state) {
      page.ModeList()->SelectOnly(++mode % 16);
      emit page.ModeList()->selectNotice();
    }
    state.counters["rows"] = page.List()->RowCount();
    return platform::IDCANCEL;
  });
  OpenIntercallDestTables();
  platform::Dialog::ClearModalHooks();
}
BENCHMARK(BM_IntercallDestModeSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
