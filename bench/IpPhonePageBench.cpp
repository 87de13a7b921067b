// The IP-phone page of a Snom 720 among 1024 IP-phone extensions: the page
// opened in its sheet (its Snom Vision list runs over every extension) and a
// typed MAC checked against every other phone's. Reports milliseconds per
// opening and check.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "ip/ui/IpPhone.h"
#include "platform/ui/PropertySheet.h"
#include "store/DataMem.h"
#include "support/ItemFeed.h"

namespace {

// Items are fed as a read applies them.
constexpr auto Feed = testsupport::LoadItemText;

std::string Hex(unsigned value, int width = 0) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*x", width, value);
  return text;
}

// 1024 IP phones with their MACs: Snom 720 phones, every eighth a Snom Vision.
struct PhoneImage {
  PhoneImage() {
    for (unsigned id = 0; id < 1024; ++id) {
      const auto key = static_cast<std::uint16_t>(0x8000 | id);
      Feed(0x101, key, "0");
      Feed(0x102, key, std::to_string(2000 + id));
      Feed(0x11D, key, Hex(0xC0A80000u + id) + '\0' + "13c4");
      Feed(0x118, key, id % 8 == 7 ? "34" : "31");
      Feed(0x10B, key, "000413" + Hex(id, 6));
    }
  }
  ~PhoneImage() {
    DataMem().Clear();
    TheConfigImage().ResetState();
  }
};

void BM_IpPhonePageOpenAndCheckMac(benchmark::State& state) {
  PhoneImage image;
  bool refused = true;
  platform::Dialog::SetModalHook<platform::PropertySheet>([&refused](platform::PropertySheet& sheet) {
    platform::PropertyPage* page = sheet.Page(0);
    page->SetItemText(CIpPhone::kMacEdit, "000413fffffe");  // no other phone has it
    refused = !page->OnKillActive();
    return platform::IDCANCEL;
  });
  for (auto _ : state) {
    platform::PropertySheet sheet("bench");
    sheet.AddPage(new CIpPhone(std::vector<std::uint16_t>{0x8000}));
    sheet.DoModal();
  }
  platform::Dialog::SetModalHook<platform::PropertySheet>({});
  if (refused) state.SkipWithError("the MAC was refused");
}
BENCHMARK(BM_IpPhonePageOpenAndCheckMac)->Unit(benchmark::kMillisecond);

}  // namespace
