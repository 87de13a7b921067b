// The equipment as a table of the image: card codes and port items shown
// and forgotten as a read of the stored items shows them, and a new 2CO-FAX
// port's CO settings as a read gives them.
#include <gtest/gtest.h>

#include "../support/StoredRecordRoundTrip.h"
#include "../trunks/TrunksTestSupport.h"
#include "store/ParamSetters.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"

namespace {

using namespace std::string_literals;

class EquipmentRecordsTest : public trunkstest::TrunksCoreTest {
 protected:
  void SetUp() override {
    TrunksCoreTest::SetUp();
    CEquipmentModel& model = Model();
    ParseSystemTypeText(model);
    ASSERT_TRUE(WriteDefaultCardCodes(model, false));
    FeedRaw(TOKEN_CARD_POSITION, 1, std::string{CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, PLUGIN_CO, PLUGIN_2CO_FAX});
    TheConfigImage().FinishLoad();
  }
  static CEquipmentModel& Model() { return TheConfigImage().equipment.model; }
  static const CConfigTable& Equipment(const CConfigImage& image) { return image.equipment; }
};

TEST_F(EquipmentRecordsTest, EachItemIsShownAndForgottenAsAReadOfTheItemsShowsIt) {
  roundtrip::CheckItemCases(
      {
          {"options", TOKEN_PORT_OPTIONS, 0x0101, "105\0"s},
          {"priority", TOKEN_PORT_SYNC_PRIORITY, 0x0108, "3\0"s},
          {"X.25 destination", TOKEN_PORT_X25_DEST, 0x0104, "8001\0"s},
          {"gains", TOKEN_PORT_GAIN_TX, 0x0101, "16\0"s},
          {"receive gain", TOKEN_PORT_GAIN_RX, 0x0101, "7\0"s},
          {"CO settings", TOKEN_PORT_CO_SETTINGS, 0x0108, "1\0" "7\0" "14\0" "1\0" "2\0" "3\0"s},
          {"impedance", TOKEN_PORT_IMPEDANCE, 0x0101, "2\0"s},
          {"line type", TOKEN_PORT_LINE_TYPE, 0x0101, "1\0"s},
          {"flash", TOKEN_PORT_FLASH_MAX, 0x0101, "fa\0"s},
          {"IP address", TOKEN_PORT_IP_ADDRESS, 0x0000, "c0a80002\0"s},
          {"SIP port", TOKEN_PORT_SIP_PORT, 0x0000, "13c5\0"s},
          {"static route", TOKEN_PORT_STATIC_ROUTE + 2, 0x0000, "a000000\0" "c0a80001\0" "ff000000\0" "1\0"s},
          {"local network", TOKEN_PORT_LOCAL_NET + 1, 0x0000, "a000000\0" "ff000000\0"s},
          {"DNS pair", TOKEN_SYSTEM_DNS, ID_SYSTEM, "8080808\0" "8080404\0"s},
      },
      &Equipment);
}

// A new 2CO-FAX plug-in's ports come into being with the type's CO settings;
// a read of the same items, which learns the type after the port's items,
// gives the same.
TEST_F(EquipmentRecordsTest, ANewFaxPortShowsTheCoSettingsAReadGives) {
  // A cabinet without the plug-in, then the plug-in placed as the plug-in
  // dialog places it: its code written, its ports made, their options written.
  FeedRaw(TOKEN_CARD_POSITION, 2, std::string{CARD_PLUG_IN, 1, 1, 1, 1});
  TheConfigImage().FinishLoad();
  ASSERT_TRUE(WriteCardCode(2, CARD_PLUG_IN, 1, 1, 1, PLUGIN_2CO_FAX));
  BuildPortNumbering(Model());
  std::vector<std::uint32_t> faxPorts;
  for (unsigned port = 0; port < 16; ++port) {
    const int type = PlugInPortType(Model(), 2, 3, PLUGIN_2CO_FAX, static_cast<int>(port));
    if (type == PORT_NONE) continue;
    FindOrCreatePortInfo(Model().portList, 2, port, type, true);
    ASSERT_TRUE(SetNumberParam(TOKEN_PORT_OPTIONS, static_cast<std::uint16_t>(0x0200 | port), 1));
    if (type == PORT_CO_FAX) faxPorts.push_back(0x0200 | port);
  }
  ASSERT_FALSE(faxPorts.empty());
  const std::string live = roundtrip::Describe(&Equipment);
  EXPECT_EQ(live, roundtrip::DescribeFresh(&Equipment));
  for (std::uint32_t code : faxPorts) EXPECT_EQ(FindPortInfo(Model().portList, code >> 8, code & 0xFF)->coFilterCoeff[8], 15) << code;
}

}  // namespace
