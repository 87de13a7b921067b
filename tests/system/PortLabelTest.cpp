/*
 * Checks how a card and port pair becomes a label, a packed code and the port of its row, and how
 * port types are classified. Each label case runs on the pair and on its code, so both forms must
 * agree. Ports of card 251, the VPN card, share one label and one row.
 */
#include <gtest/gtest.h>

#include "SystemFixture.h"
#include "system/PortLabel.h"
#include "system/PortTypes.h"

namespace systemtest {
namespace {

using PortLabelTest = SystemFixture;

TEST_F(PortLabelTest, LabelsOfCardPortsAndVirtualPortsAndTheRowOfEachPort) {
  struct Case {
    unsigned card, port;
    const char* label;
    unsigned rowCard, rowPort;  // the port of the row that stands for it
  } cases[] = {
      {3, 5, "3/05", 3, 5},
      {0, 0, "0/00", 0, 0},
      {63, 15, "63/15", 63, 15},
      {0, 6, "INTERCALL", 0, 6},
      {0xFE, 0xF7, "AUDIO", 0xFE, 0xF7},
      {0xFE, 0xF8, "TEST", 0xFE, 0xF8},
      {0xFE, 0xFC, "PPPOE", 0xFE, 0xFC},
      {0xFE, 0xFE, "HDLC", 0xFE, 0xFE},
      {251, 0, "VPN", 251, 0},
      {251, 7, "VPN", 251, 0},  // every port of the VPN card is the one VPN port
      {0xFE, 0xF9, "254/249", 0xFE, 0xF9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(FormatPortLabel(c.card, c.port), c.label);
    const std::uint16_t code = MakePortCode(c.card, c.port);
    EXPECT_EQ(FormatPortLabel(code), c.label);
    EXPECT_EQ(PortRowCode(code), MakePortCode(c.rowCard, c.rowPort));
  }
}

TEST_F(PortLabelTest, LabelIntoSmallBufferIsCut) {
  char buffer[4];
  FormatPortLabel(12, 3, buffer, sizeof buffer);
  // The size counts the terminating null, so four bytes hold three characters of "12/03".
  EXPECT_STREQ(buffer, "12/");
}

TEST_F(PortLabelTest, VpnPortsAreOneAndTheSame) {
  EXPECT_TRUE(IsSamePort(251, 0, 251, 9));
  EXPECT_TRUE(IsSamePort(3, 5, 3, 5));
  EXPECT_FALSE(IsSamePort(3, 5, 3, 6));
  EXPECT_FALSE(IsSamePort(250, 1, 251, 1));
  // The high byte of the key is the card: 0xFB is 251, while 0x0305 is card 3, port 5.
  EXPECT_TRUE(IsVpnPortKey(0xFB03));
  EXPECT_FALSE(IsVpnPortKey(0x0305));
}

TEST(PortTypes, SidesAndNames) {
  for (int t = 0; t < kPortTypeCount; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(IsPortType1_4_9(t), t == 1 || t == 4 || t == 9);
    EXPECT_EQ(IsPortType3_5_7_15(t), t == 3 || t == 5 || t == 7 || t == 15);
  }
  EXPECT_EQ(EffectivePortType(PORT_T0, PORT_OPT_S0_SIDE), PORT_S0);
  EXPECT_EQ(EffectivePortType(PORT_T0, 0), PORT_T0);
  // The option bit alone does not make a port S0: a CO port keeps its type.
  EXPECT_EQ(EffectivePortType(PORT_CO, PORT_OPT_S0_SIDE), PORT_CO);
}

}  // namespace
}  // namespace systemtest
