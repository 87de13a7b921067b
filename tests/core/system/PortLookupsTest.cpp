// The port look-ups that fill the port combos of the trunk-line dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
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
    WriteDefaultCardCodes(ConfigEquipment(), false);
  }
  void TearDown() override { TheConfigImage().ResetState(); }
  static void Port(unsigned card, unsigned port, int type) { FindOrCreatePortInfo(ConfigPortList(), card, port, type, true); }
  struct Collected {
    std::vector<std::string> labels;
    std::vector<eKPortType> types;
  };
};

TEST_F(PortLookupsTest, TrunkSidePortsInListOrder) {
  Port(0, 0, PORT_IP);
  Port(1, 0, PORT_BCA);
  Port(1, 4, PORT_T0);
  Port(1, 8, PORT_CO);
  Port(1, 9, PORT_CO_FAX);
  Port(1, 12, PORT_POPC);
  Collected trunk;
  CollectTrunkPortLabels(trunk.labels, trunk.types);
  EXPECT_EQ(trunk.labels, (std::vector<std::string>{"0/00", "1/04", "1/08", "1/09"}));
  EXPECT_EQ(trunk.types, (std::vector<eKPortType>{PORT_IP, PORT_T0, PORT_CO, PORT_CO_FAX}));
  const std::vector<std::string> combo{"1/00", "0/00"};
  EXPECT_EQ(FindType9PortInLabels(combo), 1);
  EXPECT_EQ(FindType9PortInLabels(std::vector<std::string>{"1/00"}), -1);
}

TEST_F(PortLookupsTest, PortKeysAndSystemTypes) {
  // A port code holds the card in its high byte, the port in its low byte.
  EXPECT_EQ(HighByte(0xFEFC), 0xFEu);
  EXPECT_EQ(LowByte(0xFEFC), 0xFCu);
  for (int type : {10, 11, 12}) {
    TheConfigImage().system.record.systemType = type;
    EXPECT_TRUE(IsSystemType10_12());
  }
  TheConfigImage().system.record.systemType = 9;
  EXPECT_FALSE(IsSystemType10_12());
}

}  // namespace
