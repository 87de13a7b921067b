// The System node at a large size, off line, in the configuration of 1024
// extensions: "Hotel" to "Business" on the identification page (two option
// items rewritten per extension), a system type change from 6 to 13 with
// every module of positions 1 to 3 holding a 4BCA with its extensions, and
// the error-message dialog with 1000 messages (opened; 500 erased).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "BenchPanes.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "kit/Tab.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/ui/ReportList.h"
#include "rules/PlugInPorts.h"
#include "rules/PortUsers.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "support/ConfigGenerator.h"
#include "support/ItemFeed.h"
#include "system/EquipmentModel.h"
#include "system/PortTypes.h"
#include "system/ui/ErrorMsg.h"
#include "system/ui/SysType.h"
#include "system/ui/SystemId.h"
#include "system/ui/SystemSheets.h"

namespace {

// Items are fed as a read applies them.
constexpr auto Apply = testsupport::LoadItemValue;

void LoadSystemNumber(std::uint16_t token, std::uint32_t value) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(token, ID_SYSTEM, value).Items());
}

struct SystemImage : BenchPanes {
  SystemImage() {
    theApp().ProfileLevel = 3;
    MakePanes();
    ParseSystemTypeText(ConfigEquipmentToLoad());  // the definitions
    testsupport::GenerateConfiguration(60000, [](const testsupport::GeneratedItem& item) {
      testsupport::LoadItemValue(item.token, item.id, item.value);
    });
    TheConfigImage().FinishLoad();
  }
  ~SystemImage() {
    platform::Dialog::ClearModalHooks();
    platform::DrainPostedMessages();
  }
};

void BM_HotelToBusiness(benchmark::State& state) {
  SystemImage image;
  platform::Dialog::SetModalHook<CRecordSheet>([](platform::PropertySheet& sheet) {
    for (int i = 0; i < sheet.PageCount(); ++i)
      if (auto* page = dynamic_cast<CSystemId*>(sheet.Page(i))) {
        sheet.SetActivePage(i);
        page->PressButton(CSystemId::IDC_BUSINESS);
      }
    sheet.PressButton(platform::IDOK);
    return sheet.result();
  });
  for (auto _ : state) {
    LoadSystemNumber(TOKEN_SYSTEM_OPTIONS2, TheConfigImage().system.Record().options2 | 0x8);
    OpenSystemParametersSheet();
  }
  state.counters["extensions"] = static_cast<double>(TheConfigImage().extensions.Records().size());
}
BENCHMARK(BM_HotelToBusiness)->Unit(benchmark::kMillisecond);

void BM_SystemTypeSixToThirteen(benchmark::State& state) {
  SystemImage image;
  CConfigImage& config = TheConfigImage();
  platform::Dialog::SetModalHook<CRecordSheet>([](platform::PropertySheet& sheet) {
    auto* page = dynamic_cast<CSysType*>(sheet.Page(0));
    if (page) page->PressButton(CSysType::RadioOf(13));
    sheet.PressButton(platform::IDOK);
    return sheet.result();
  });
  // The generated configuration leaves new ports nothing: its extensions
  // take every id of node 0, and with the numbering plan's codes they begin
  // or are begun by every other number. Those sitting on the ports of
  // positions 1 to 3 go before the first iteration (its type change would
  // erase them with the ports): their ids and numbers (from the default base)
  // serve the ports' extensions, and every iteration does the same work.
  for (unsigned position = 1; position <= 3; ++position)
    for (unsigned port = 0; port < kPortsPerCard; ++port)
      if (!DeletePortUsers(PORT_BCA, position, port)) {
        state.SkipWithError("the extensions on the cards' ports were not erased");
        return;
      }
  std::size_t erased = 0;  // extensions the last change erased
  // The cards of type 6 with their ports and extensions; what failed, if any.
  const auto setUp = [&config]() -> const char* {
    // Type 6 with its own count of cards: the change to 13 writes the
    // count of 13, which would otherwise stay the unit's.
    LoadSystemNumber(TOKEN_SYSTEM_TYPE, 6);
    const CEquipmentModel& model = config.equipment.model;
    testsupport::LoadItems(
        testsupport::ConfigBuilder().Number(TOKEN_CARDS_PER_UNIT, 0, model.definedCardsPerUnit[6]).Items());
    for (int position = 1; position <= 3; ++position) {
      // The card code lists the ports (off line it is stored and applied).
      if (!WriteCardCode(position, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_4BCA, PLUGIN_4BCA, PLUGIN_4BCA))
        return "the card code was not written";
      for (int module = 0; module < kModulesPerCard; ++module) {
        PortCreation made;
        if (!CreatePlugInPorts(model, position, module, PLUGIN_4BCA, kDefaultAnalogueBase, kDefaultS0Base, made))
          return "the plug-in ports were not all created";
      }
    }
    return nullptr;
  };
  for (auto _ : state) {
    state.PauseTiming();
    if (const char* failed = setUp()) {
      state.SkipWithError(failed);  // stops the benchmark: no timing is resumed
      break;
    }
    const std::size_t before = config.extensions.Records().size();
    state.ResumeTiming();
    OpenSystemParametersSheet();
    state.PauseTiming();
    platform::DrainPostedMessages();
    erased = before - config.extensions.Records().size();
    state.ResumeTiming();
  }
  state.counters["erased"] = static_cast<double>(erased);
}
BENCHMARK(BM_SystemTypeSixToThirteen)->Unit(benchmark::kMillisecond);

void LoadErrorMessages() {
  for (std::uint16_t n = 1; n <= 1000; ++n) Apply(0x5001, n, "Card " + std::to_string(n % 16) + " reset" + '\0');
}

void BM_ErrorMessagesOpen(benchmark::State& state) {
  SystemImage image;
  LoadErrorMessages();
  int rows = 0;
  platform::Dialog::SetModalHook<CErrorMsg>([&](CErrorMsg& d) {
    rows = d.List()->RowCount();
    return platform::IDCANCEL;
  });
  for (auto _ : state) OpenErrorMessages();
  state.counters["rows"] = rows;
}
BENCHMARK(BM_ErrorMessagesOpen)->Unit(benchmark::kMillisecond);

// The user agrees to every question.
struct YesPrompter : platform::Prompter {
  int Show(const std::string&, const std::string&, unsigned) override { return platform::IDYES; }
};

void BM_ErrorMessagesErase500(benchmark::State& state) {
  SystemImage image;
  YesPrompter yes;
  platform::Prompter* previous = platform::CurrentPrompter();
  platform::SetPrompter(&yes);
  platform::Dialog::SetModalHook<CErrorMsg>([&](CErrorMsg& d) {
    for (int row = 0; row < d.List()->RowCount(); row += 2) d.List()->topLevelItem(row)->setSelected(true);
    state.ResumeTiming();
    d.PressButton(CErrorMsg::IDC_ERASE);
    state.PauseTiming();
    return platform::IDCANCEL;
  });
  for (auto _ : state) {
    state.PauseTiming();
    LoadErrorMessages();
    OpenErrorMessages();
    state.ResumeTiming();
  }
  platform::SetPrompter(previous);
}
BENCHMARK(BM_ErrorMessagesErase500)->Unit(benchmark::kMillisecond);

}  // namespace
