// An ISDN basic-rate port switched from the extension side back to the trunk
// side, its side having come from the PBX (another user's switch announced
// while the program was connected): the port goes to the trunk side and
// takes its trunk lines.
#include <gtest/gtest.h>

#include "CreationCases.h"
#include "equipment/ui/ConfT0.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "image/ConfigImage.h"
#include "support/ConfigGenerator.h"
#include "system/PortInfo.h"
#include "trunks/TrunkLineRecords.h"

namespace linktest::isdn_trunk_side {
namespace {

using pbx_text::Shown;
using testsupport::Bytes;

constexpr std::uint16_t kPort = 0x0104;

class IsdnTrunkSideTest : public creations::CreationRoadTest {
 protected:
  // Card 1 with 4BCA and ISDN-BRI, port 1/04 stored on the trunk side.
  void SeedCard() {
    testsupport::ConfigBuilder b;
    b.Card(1, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, 1, 1);
    for (const auto& item : b.Items()) fake_.SetItem(item.token, item.id, Bytes(item.value.begin(), item.value.end()));
    fake_.SetEquipment({{office::kSystemType, 0, 0, 0, 0}, {CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, 1, 1}});
    fake_.SetTextItem(TOKEN_PORT_OPTIONS, kPort, "4");
  }
  void SwitchToTrunkSide() {
    Prompts().AllowAny();
    creations::NewIn<CConfT0>([] { OpenPortDialog(1, kPort & 0xFF); })([](platform::Dialog& d) {
      d.PressButton(CConfT0::kT0);
      d.PressButton(platform::IDOK);
    });
    platform::DrainPostedMessages();
  }
};

TEST_F(IsdnTrunkSideTest, APortTheOtherUserPutOnTheExtensionSideTakesTrunkLines) {
  SeedCard();
  ConnectAndRead();
  Announce({TOKEN_PORT_OPTIONS, kPort, "404|"});
  const CPortInfo* port = FindPortInfo(1, 4);
  ASSERT_NE(port, nullptr);
  ASSERT_EQ(port->type, PORT_S0);
  SwitchToTrunkSide();
  EXPECT_EQ(Shown(fake_.Item(TOKEN_PORT_OPTIONS, kPort)), "4|") << "the PBX";
  port = FindPortInfo(1, 4);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->type, PORT_T0);
  int lines = 0;
  for (const auto& item : fake_.Items())
    if (item.token == 0x2001 && Shown(item.value) == "104|") ++lines;
  EXPECT_EQ(lines, 2) << "trunk lines on the port the PBX holds";
}

}  // namespace
}  // namespace linktest::isdn_trunk_side
