// The equipment view of the largest cabinet (six positions, every module
// with ports, long label lists under the CPU card): a full repaint into an
// image as the screen mapping draws it, and the hit test of a click.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdio>
#include <string>

#include "extensions/Extension.h"
#include "kit/NexaloApp.h"
#include "shell/MainWindow.h"
#include "shell/NexaloView.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"
#include "rules/EquipmentLabels.h"
#include "rules/EquipmentLayout.h"
#include "support/SystemRecordByHand.h"
#include "system/EquipmentDerive.h"

namespace {

void Apply(std::uint16_t token, std::uint16_t id, const std::string& value) {
  const CDataMemRec& rec = DataMem().Store(token, id, value.c_str(), value.size() + 1);
  ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
}

std::string Hex(unsigned v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%x", v);
  return buf;
}

// Six positions (system type 2): the CPU card, then five plug-in cards full
// of 4BCA modules, an extension on every analogue port, 60 IP extensions and
// 20 trunk lines on the Ethernet port.
struct LargestCabinet {
  // The main window as start-up assembles it (with a new configuration),
  // whose equipment view then shows the cabinet loaded below.
  LargestCabinet() : window(AssembleMainWindow()), view(window.equipment) {
    theApp().ProfileLevel = 3;
    TheConfigImage().ResetState();
    DataMem().Clear();
    CEquipmentModel& model = ConfigEquipmentToLoad();  // a model given whole, as a load gives it
    ParseSystemTypeText(model);
    // Neither call can be refused: nothing is sent, or the bench has no link.
    static_cast<void>(WriteDefaultCardCodes(model, false));
    // Below 6, which no item gives (a loader reads it as 9): set by hand.
    testsupport::SystemRecordByHand::Record().systemType = 2;
    for (int p = 1; p < 6; ++p) {
      model.cardType[static_cast<std::size_t>(p)] = CARD_PLUG_IN;
      model.plugInType[static_cast<std::size_t>(p)] = {PLUGIN_4BCA, PLUGIN_4BCA, PLUGIN_4BCA, PLUGIN_4BCA};
    }
    static_cast<void>(RebuildEquipmentAfterLoad(model));
    unsigned id = 0;
    for (int p = 1; p < 6; ++p)
      for (int port = 0; port < 16; ++port) {
        const auto key = static_cast<std::uint16_t>(0x8000 | id);
        Apply(0x0101, key, Hex(static_cast<unsigned>(p << 8 | port)));
        Apply(0x0102, key, std::to_string(200 + id));
        ++id;
      }
    for (int i = 0; i < 60; ++i, ++id) {
      const auto key = static_cast<std::uint16_t>(0x8000 | id);
      Apply(0x0101, key, "0");
      Apply(0x0102, key, std::to_string(200 + id));
      Apply(0x011D, key, "c0a80015\x7f" "13c4");
    }
    for (unsigned n = 0; n < 20; ++n) Apply(0x2001, static_cast<std::uint16_t>(0x4000 | n), "0");
    RebuildEquipmentLabels(TheEquipmentLabels(), 0, false);
    view->resize(820, 900);
  }
  MainWindowParts window;
  CNexaloView* view;  // the window's equipment pane
};


void BM_EquipmentFullRepaint(benchmark::State& state) {
  // Each benchmark its own: the run puts the program back to its start
  // between benchmarks, windows and configuration included.
  const LargestCabinet cabinet;
  CNexaloView& view = *cabinet.view;
  const double scale = view.logicalDpiX() / 100.0;
  QImage image(static_cast<int>(790 * scale), static_cast<int>(1700 * scale), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.scale(scale, scale);
    view.Draw(painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EquipmentFullRepaint)->Unit(benchmark::kMillisecond);

void BM_EquipmentHitTest(benchmark::State& state) {
  // Each benchmark its own: the run puts the program back to its start
  // between benchmarks, windows and configuration included.
  const LargestCabinet cabinet;
  CNexaloView& view = *cabinet.view;
  const EquipmentLayout layout = view.CurrentLayout();
  const EquipRect& port = layout.Card(5)->port[15];
  const int x = (port.left + port.right) / 2;
  const int y = (port.top + port.bottom) / 2;
  for (auto _ : state) {
    // As a click does it: the layout of the moment, then the search.
    const EquipmentLayout now = view.CurrentLayout();
    benchmark::DoNotOptimize(ResolveClick(now, ConfigEquipment(), {}, x, y));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EquipmentHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
