#include "TrunkTableFixture.h"

#include "groups/ui/CpChoo.h"
#include "platform/ui/Dialog.h"
#include "platform/Messages.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "system/PortTypes.h"

namespace trunktest {

std::vector<testsupport::ConfigItem> TrunkItems() {
  testsupport::ConfigBuilder b;
  b.Text(0x7001, 0, "Head office").Text(0x7001, 1, "Branch");
  // The ports the lines use come from the cards: a 2PRI plug-in makes 2/00
  // and 2/01 primary rate, a basic-rate plug-in 3/00 and 3/02 trunk side.
  b.Card(2, CARD_PLUG_IN, PLUGIN_2PRI).Card(3, CARD_PLUG_IN, PLUGIN_ISDN_BRI);
  b.Extension(0x8001, 0x0101, "201", "Anna").Extension(0x8002, 0x0102, "202", "");
  // Extension 201 has keys on trunk line 0-1 and on trunk number 1.
  b.Text(0x011F, 0x8001, "1\x7f" "4").ProgrammableKey(0x8001, 0, 1, 0x4001).ProgrammableKey(0x8001, 1, 1, 0x0201);
  // Trunk lines, the port item of one of them after its options.
  b.Number(0x2001, 0x4002, 0x0201)
      .Number(0x2004, 0x4001, 0x20)
      .Number(0x2001, 0x4001, 0x0201)
      .Number(0x2001, 0x4203, 0x0300)
      .Number(0x2001, 0x4004, 0x0000)
      .Number(0x2004, 0x4004, 0x0B);
  // 0x0200: company 0, two lines, destinations of several kinds.
  b.Text(0x2102, 0x0200, "0551234")
      .Text(0x2105, 0x0200, "Main")
      .Text(0x2106, 0x0200, "4001\x7f" "4002")
      .Number(0x2103, 0x0200, 0x802)
      .Number(0x2113, 0x0200, 0)
      .Number(0x21E0, 0x0200, 0x8001)
      .Number(0x21E1, 0x0200, 0x2003)
      .Number(0x21B0, 0x0200, 0x0E05)
      .Number(0x21D0, 0x0200, 0x0301);
  // 0x0201: company 1.
  b.Text(0x2102, 0x0201, "0559999")
      .Text(0x2104, 0x0201, "Sales")
      .Number(0x2103, 0x0201, 0x005)
      .Number(0x2113, 0x0201, 1)
      .Number(0x21F0, 0x0201, 0x0300)
      .Number(0x2141, 0x0201, 3000);
  // 0x0203: an IP number of company 0.
  b.Text(0x2102, 0x0203, "voip")
      .Number(0x2107, 0x0203, 0x0A000001)
      .Number(0x2108, 0x0203, 5061)
      .Text(0x210B, 0x0203, "acc")
      .Text(0x2110, 0x0203, "reg.example.net")
      .Number(0x2103, 0x0203, 0x818)
      .Number(0x2113, 0x0203, 0)
      .Number(0x2161, 0x0203, 118);
  return b.Items();
}

void TrunkTableFixture::BeforeLoad() {
  // The company choice of the per-mode views is closed: the current company stays.
  platform::Dialog::SetModalHook<CCpChoo>([](CCpChoo&) { return platform::IDCANCEL; });
  theApp().PbxGeneration = 6;
  theApp().ProfileLevel = 1;
  testsupport::LoadWorkingModes(0, {"Day", "Night"});
  testsupport::LoadWorkingModes(1, {"B0", "B1", "B2"});
}

void TrunkTableFixture::TearDown() {
  platform::Dialog::SetModalHook<CCpChoo>(nullptr);
  ModuleFixture::TearDown();
}

CTrunkLineTable& TrunkTableFixture::Lines() const { return *ConfigTrunkLineTable(); }
CTrunkNumberTable& TrunkTableFixture::Numbers() const { return *ConfigTrunkNumberTable(); }

void TrunkTableFixture::Select(int kind, const std::vector<std::uint16_t>& keys) {
  for (auto& leaf : tree->Root(kind).leaves) {
    leaf->selected = 0;
    for (std::uint16_t key : keys)
      if (leaf->key == key) leaf->selected = 1;
  }
  if (kind == TK_TRUNK_LINES)
    Lines().UpdateMenus();
  else
    Numbers().UpdateMenus();
}

void TrunkTableFixture::ShowView(unsigned viewCommand) {
  Numbers().OnCommand(viewCommand);
  platform::DrainPostedMessages();
}

std::vector<std::uint32_t> TrunkTableFixture::LeafKeys(int kind) const {
  std::vector<std::uint32_t> keys;
  for (const auto& leaf : tree->Root(kind).leaves) keys.push_back(leaf->key);
  return keys;
}

void TrunkTableFixture::SortBy(int column) {
  tree->SortShownTable(column);
  platform::DrainPostedMessages();
}

}  // namespace trunktest
