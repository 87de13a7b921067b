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
    ParseSystemTypeText(ConfigEquipment());
    ASSERT_TRUE(WriteDefaultCardCodes(ConfigEquipment(), false));
  }
  void TearDown() override { TheConfigImage().ResetState(); }
  static void Port(unsigned card, unsigned port, int type) { FindOrCreatePortInfo(ConfigPortList(), card, port, type, true); }
};

TEST_F(PortLookupsTest, TrunkSidePortsInListOrder) {
  Port(0, 0, PORT_IP);
  Port(1, 0, PORT_BCA);
  Port(1, 4, PORT_T0);
  Port(1, 8, PORT_CO);
  Port(1, 9, PORT_CO_FAX);
  Port(1, 12, PORT_POPC);
  std::vector<std::uint16_t> codes;
  std::vector<int> types;
  for (const PortChoice& choice : TrunkPortChoices()) {
    codes.push_back(choice.code);
    types.push_back(choice.type);
  }
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{0x0000, 0x0104, 0x0108, 0x0109}));
  EXPECT_EQ(types, (std::vector<int>{PORT_IP, PORT_T0, PORT_CO, PORT_CO_FAX}));
  EXPECT_EQ(FirstIpPortRowCode(), std::optional<std::uint16_t>(0x0000));
  ConfigPortList().clear();
  Port(1, 0, PORT_BCA);
  EXPECT_EQ(FirstIpPortRowCode(), std::nullopt);
}

TEST_F(PortLookupsTest, TheIntercallPortAndTheEthernetPortAreShared) {
  Port(0, 0, PORT_IP);
  Port(1, 0, PORT_BCA);
  Port(1, 4, PORT_IP);  // an Ethernet port that is not port 0 is not shared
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
