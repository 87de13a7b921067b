/*
 * Builds small sets of PBX records for tests to start from. Two functions collect records in a
 * ConfigBuilder and return them; the two seeders write straight into the FakePbx they are given,
 * under keys that do not overlap, so one fake can take both.
 */
#include "NothingBeforeOkSweepOffices.h"

#include <cstdio>
#include <string>

#include "support/StoredItems.h"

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
    // The literal is split after \x7f because a hex escape takes in every hex digit that follows
    // and would swallow 13c4. The last byte follows the key: 0x8010 gives 30, 0x8015 gives 35.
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

void SeedTrunksCompanyAndNode(testsupport::FakePbx& fake) {
  fake.SetTextItem(0x2001, 0x4000, "0");
  fake.SetTextItem(0x2001, 0x4001, "0");
  fake.SetTextItem(0x2302, 0x0300, "1");
  // Names the two items seeded above by their ids in hex, 4001 first.
  fake.SetItem(0x2301, 0x0300, testsupport::bytes::Fields({"4001", "4000"}));
  fake.SetTextItem(0x2C01, 0x0800, "5");
  fake.SetTextItem(0x7001, 2, "Annex");
  fake.SetTextItem(0x3903, 0x1005, "Branch");
  fake.SetTextItem(0x3904, 0x1005, "300");
  fake.SetTextItem(0x3C01, 0x1301, "c0a80005");
  fake.SetTextItem(0x3C02, 0x1301, "a");
  fake.SetTextItem(0x3C03, 0x1301, "North");
}

void SeedIpTrunkNumberWithALine(testsupport::FakePbx& fake) {
  fake.SetTextItem(0x2107, 0x0210, "a000001");
  fake.SetTextItem(0x2001, 0x4002, "0");
  // The text must match the id seeded just above, 0x4002.
  fake.SetTextItem(0x2106, 0x0210, "4002");
}

}  // namespace linktest
