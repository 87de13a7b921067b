// The port look-ups that fill the port combos of the trunk-line dialogs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "rules/PortLookups.h"
#include "ui_helpers/ValueFormat.h"

namespace {

class PortLookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataMem().Clear();
    ResetConfigState();
    TheConfigImage().ResetState();
  }
  void TearDown() override { TheConfigImage().ResetState(); }
  // The ports come from card codes, written off line (stored and applied).
  static void Card(int position, int type, int p1 = 1, int p2 = 1, int p3 = 1, int p4 = 1) {
    ASSERT_TRUE(WriteCardCode(position, type, p1, p2, p3, p4));
  }
  // A plug-in card at position 1 with an analogue, a basic-rate, a CO and a
  // 2CO-FAX module.
  static void Cabinet() { Card(1, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, PLUGIN_CO, PLUGIN_2CO_FAX); }
};

TEST_F(PortLookupsTest, TrunkSidePortsInListOrder) {
  Cabinet();  // with the CPU card of position 0 and its Ethernet port
  ASSERT_EQ(FindPortInfo(1, 0)->type, PORT_BCA);  // an analogue port, not a trunk
  std::vector<std::uint16_t> codes;
  std::vector<int> types;
  for (const PortChoice& choice : TrunkPortChoices()) {
    codes.push_back(choice.code);
    types.push_back(choice.type);
  }
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{0x0000, 0x0104, 0x0106, 0x0108, 0x010C, 0x010E}));
  EXPECT_EQ(types, (std::vector<int>{PORT_IP, PORT_T0, PORT_T0, PORT_CO, PORT_CO, PORT_CO_FAX}));
  EXPECT_EQ(FirstIpPortRowCode(), std::optional<std::uint16_t>(0x0000));
  Card(0, CARD_NONE);  // no CPU card: no Ethernet port
  ASSERT_NE(FindPortInfo(1, 0), nullptr);
  EXPECT_EQ(FirstIpPortRowCode(), std::nullopt);
}

TEST_F(PortLookupsTest, TheIntercallPortAndTheEthernetPortAreShared) {
  Cabinet();
  struct Case {
    std::uint16_t code;
    bool shared;
  } cases[] = {{PORT_CODE_INTERCALL, true}, {0x0000, true},  {0x0100, false}, {0x0104, false},
               {0x0200, false},             {0xFB00, false}, {PORT_CODE_AUDIO, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(IsReservedPort(c.code), c.shared);
  }
}

TEST_F(PortLookupsTest, PortKeysAndSystemTypes) {
  // A port code holds the card in its high byte, the port in its low byte.
  EXPECT_EQ(HighByte(0xFEFC), 0xFEu);
  EXPECT_EQ(LowByte(0xFEFC), 0xFCu);
  for (int type : {10, 11, 12}) {
    ASSERT_TRUE(SetNumberParam(TOKEN_SYSTEM_TYPE, ID_SYSTEM, static_cast<std::uint32_t>(type)));
    EXPECT_TRUE(IsSystemType10_12());
  }
  ASSERT_TRUE(SetNumberParam(TOKEN_SYSTEM_TYPE, ID_SYSTEM, 9));
  EXPECT_FALSE(IsSystemType10_12());
}

}  // namespace
