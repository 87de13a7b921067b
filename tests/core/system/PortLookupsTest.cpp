// The port look-ups that fill the port combos of the extension and
// trunk-line dialogs, and the reserved labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "system/PortLookups.h"

namespace {

class PortLookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataMem().Clear();
    ResetConfigState();
    TheConfigImage().ResetState();
    ParseSystemTypeText(ConfigEquipment());
    WriteDefaultCardCodes(ConfigEquipment(), false);
  }
  void TearDown() override { TheConfigImage().ResetState(); }
  static void Port(unsigned card, unsigned port, int type) { FindOrCreatePortInfo(ConfigPortList(), card, port, type, true); }
  struct Collected {
    std::vector<std::string> labels;
    std::vector<eKPortType> types;
  };
  static Collected Extensions(bool service, bool vpn, bool intercall, int otherNodes) {
    Collected c;
    CollectExtensionPortLabels(service, vpn, intercall, otherNodes, c.labels, c.types);
    return c;
  }
};

TEST_F(PortLookupsTest, ExtensionPortsOfAnEmptyEquipment) {
  Collected c = Extensions(false, false, false, 0);
  EXPECT_EQ(c.labels, std::vector<std::string>{"AUDIO"});
  EXPECT_EQ(c.types, std::vector<eKPortType>{PORT_S0});
  c = Extensions(true, true, true, 0);  // VPN only with another node
  EXPECT_EQ(c.labels, (std::vector<std::string>{"HDLC", "PPPOE", "TEST", "AUDIO", "INTERCALL"}));
  EXPECT_EQ(c.types.back(), PORT_INTERCALL);
  c = Extensions(false, true, false, 1);
  EXPECT_EQ(c.labels, (std::vector<std::string>{"AUDIO", "VPN"}));
  EXPECT_EQ(c.types.back(), PORT_POPC);
}

TEST_F(PortLookupsTest, ListedPortsByTheirSide) {
  Port(0, 0, PORT_IP);
  Port(1, 0, PORT_BCA);
  Port(1, 4, PORT_T0);
  Port(1, 8, PORT_CO);
  Port(1, 9, PORT_CO_FAX);
  Port(1, 12, PORT_POPC);
  Collected ext = Extensions(false, false, false, 0);
  EXPECT_EQ(ext.labels, (std::vector<std::string>{"0/00", "1/00", "AUDIO"}));
  Collected trunk;
  CollectTrunkPortLabels(trunk.labels, trunk.types);
  EXPECT_EQ(trunk.labels, (std::vector<std::string>{"0/00", "1/04", "1/08", "1/09"}));
  EXPECT_EQ(trunk.types, (std::vector<eKPortType>{PORT_IP, PORT_T0, PORT_CO, PORT_CO_FAX}));
  const std::vector<std::string> combo{"1/00", "0/00"};
  EXPECT_EQ(FindType9PortInLabels(combo), 1);
  EXPECT_EQ(FindType9PortInLabels(std::vector<std::string>{"1/00"}), -1);
}

TEST_F(PortLookupsTest, ReservedLabelsAndKeys) {
  TheConfigImage().system.record.systemType = 6;
  EXPECT_TRUE(IsReservedPortLabel("INTERCALL"));
  EXPECT_TRUE(IsReservedPortLabel("0/00"));  // port 0 of the CPU card position
  EXPECT_FALSE(IsReservedPortLabel("0/01"));
  ConfigEquipment().cardType[0] = CARD_NONE;
  ConfigEquipment().cardType[1] = CARD_CPU;
  EXPECT_TRUE(IsReservedPortLabel("1/00"));
  EXPECT_FALSE(IsReservedPortLabel("0/00"));
  unsigned card = 0, port = 0;
  SplitPortKey(0xFEFC, card, port);
  EXPECT_EQ(card, 0xFEu);
  EXPECT_EQ(port, 0xFCu);
  for (int type : {10, 11, 12}) {
    TheConfigImage().system.record.systemType = type;
    EXPECT_TRUE(IsSystemType10_12());
  }
  TheConfigImage().system.record.systemType = 9;
  EXPECT_FALSE(IsSystemType10_12());
}

}  // namespace
