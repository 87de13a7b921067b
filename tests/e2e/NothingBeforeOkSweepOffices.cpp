#include "NothingBeforeOkSweepOffices.h"

#include <cstdio>
#include <string>

namespace linktest {

std::vector<testsupport::ConfigItem> PhonesOfEveryVendor() {
  struct Phone {
    int model;
    const char* number;
    const char* name;
  };
  // Aastra 6731I, Grandstream GXP2010, Cisco SPA303, Polycom SPIP 450,
  // Snom 300, Thomson ST2022.
  constexpr Phone kPhones[] = {{26, "211", "Aastra"},  {7, "212", "Grandstream"}, {41, "213", "Linksys"},
                               {23, "214", "Polycom"}, {16, "215", "Snom"},       {2, "216", "Thomson"}};
  testsupport::ConfigBuilder b;
  std::uint16_t key = 0x8010;
  for (const Phone& phone : kPhones) {
    char address[32];
    std::snprintf(address, sizeof address,
                  "c0a800%02x\x7f"
                  "13c4",
                  0x30 + (key - 0x8010));
    b.Extension(key, static_cast<std::uint16_t>(0x0110 + (key - 0x8010)), phone.number, phone.name)
        .Text(0x011D, key, address)
        .Number(0x0118, key, static_cast<std::uint32_t>(phone.model));
    ++key;
  }
  b.Number(0x3801, 1, 0x8000);  // a phone box of the reception
  return b.Items();
}

std::vector<testsupport::ConfigItem> CarrierWithIsdnAndCo() {
  testsupport::ConfigBuilder b;
  const auto& c = kCarrierWithIsdnAndCo;
  b.Card(1, c[0], c[1], c[2], c[3], c[4]);
  return b.Items();
}

}  // namespace linktest
