// The equipment as a table of the image: card codes and port items shown
// and forgotten as a read of the stored items shows them, and a new 2CO-FAX
// port's CO settings as a read gives them.
#include <gtest/gtest.h>

#include <array>

#include "../support/StoredRecordRoundTrip.h"
#include "../trunks/TrunksTestSupport.h"
#include "extensions/Extension.h"
#include "store/ParamSetters.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "system/SystemRecords.h"

namespace {

using namespace std::string_literals;

class EquipmentRecordsTest : public trunkstest::TrunksCoreTest {
 protected:
  void SetUp() override {
    TrunksCoreTest::SetUp();
    CEquipmentModel& model = TheConfigImage().equipment.ModelToLoad();  // the definitions
    ParseSystemTypeText(model);
    ASSERT_TRUE(WriteDefaultCardCodes(model, false));
    FeedRaw(TOKEN_CARD_POSITION, 1, std::string{CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, PLUGIN_CO, PLUGIN_2CO_FAX});
    TheConfigImage().FinishLoad();
  }
  static const CEquipmentModel& Model() { return TheConfigImage().equipment.model; }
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
          {"options turning a basic-rate port to the extension side", TOKEN_PORT_OPTIONS, 0x0106, "400\0"s},
          {"cards per unit", TOKEN_CARDS_PER_UNIT, 0, "2\0"s},
      },
      &Equipment);
}

// A new 2CO-FAX plug-in's ports come into being with the type's CO settings;
// a read of the same items, which learns the type after the port's items,
// gives the same.
TEST_F(EquipmentRecordsTest, ANewFaxPortShowsTheCoSettingsAReadGives) {
  // A cabinet without the plug-in, then the plug-in placed as the plug-in
  // dialog places it: its code written (which lists its ports), their
  // options written.
  FeedRaw(TOKEN_CARD_POSITION, 2, std::string{CARD_PLUG_IN, 1, 1, 1, 1});
  TheConfigImage().FinishLoad();
  ASSERT_TRUE(WriteCardCode(2, CARD_PLUG_IN, 1, 1, 1, PLUGIN_2CO_FAX));
  std::vector<std::uint32_t> faxPorts;
  for (unsigned port = 0; port < 16; ++port) {
    const int type = PlugInPortType(Model(), 2, 3, PLUGIN_2CO_FAX, static_cast<int>(port));
    if (type == PORT_NONE) continue;
    ASSERT_NE(FindPortInfo(Model().portList, 2, port), nullptr) << port;
    ASSERT_TRUE(SetNumberParam(TOKEN_PORT_OPTIONS, static_cast<std::uint16_t>(0x0200 | port), 1));
    if (type == PORT_CO_FAX) faxPorts.push_back(0x0200 | port);
  }
  ASSERT_FALSE(faxPorts.empty());
  const std::string live = roundtrip::Describe(&Equipment);
  EXPECT_EQ(live, roundtrip::DescribeFresh(&Equipment));
  for (std::uint32_t code : faxPorts) EXPECT_EQ(FindPortInfo(Model().portList, code >> 8, code & 0xFF)->coFilterCoeff[8], 15) << code;
}

// Card codes written one after the other: after each, the ports, their
// types and their numbering are those a read of the stored items gives (a
// smaller card or plug-in loses the ports it no longer has, a new one gains
// its own, a deleted code leaves the position's default).
TEST_F(EquipmentRecordsTest, CardCodeChangesLeaveThePortsAReadGives) {
  struct Step {
    const char* what;
    std::array<int, 5> code;  // card, then the four plug-ins; 0: delete the item
  };
  const Step steps[] = {
      {"a full plug-in card", {CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, PLUGIN_CO, PLUGIN_2CO_FAX}},
      {"smaller plug-ins", {CARD_PLUG_IN, PLUGIN_CO, 1, PLUGIN_2CO_FAX, 1}},
      {"a basic-rate plug-in where a CO one was", {CARD_PLUG_IN, PLUGIN_ISDN_BRI, 1, PLUGIN_2CO_FAX, 1}},
      {"no card", {CARD_NONE, 1, 1, 1, 1}},
      {"a plug-in card again", {CARD_PLUG_IN, PLUGIN_2CO_FAX, PLUGIN_4BCA, 1, 1}},
      {"the code deleted", {0, 0, 0, 0, 0}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const auto& c = step.code;
    if (c[0] == 0)
      ASSERT_TRUE(DeleteParam(TOKEN_CARD_POSITION, 2));
    else
      ASSERT_TRUE(WriteCardCode(2, c[0], c[1], c[2], c[3], c[4]));
    const std::string live = roundtrip::Describe(&Equipment);
    const auto direct = Model().directPortIndex;
    const auto modules = Model().plugInPortIndex;
    EXPECT_EQ(live, roundtrip::DescribeFresh(&Equipment));
    EXPECT_EQ(direct, Model().directPortIndex);
    EXPECT_EQ(modules, Model().plugInPortIndex);
  }
}

// The ports follow the definitions too: with the card codes unchanged, a
// plug-in type given other port types or fewer ports makes those at the next
// derive, and a card placed again makes the ports of the definitions in force.
TEST_F(EquipmentRecordsTest, PortsFollowTheDefinitionsUnderUnchangedCardCodes) {
  CEquipmentModel& model = TheConfigImage().equipment.ModelToLoad();  // definitions, which no item feeds
  auto typeAt = [](unsigned port) {
    const CPortInfo* rec = FindPortInfo(Model().portList, 2, port);
    return rec ? static_cast<int>(rec->type) : -1;
  };
  model.plugInPortTypes[3] = {PORT_BCA, PORT_CO};
  model.plugInPortCount[3] = 2;
  ASSERT_TRUE(WriteCardCode(2, CARD_PLUG_IN, 3, 1, 1, 1));
  EXPECT_EQ(typeAt(0), PORT_BCA);
  EXPECT_EQ(typeAt(1), PORT_CO);

  model.plugInPortTypes[3] = {PORT_CO, PORT_BCA};
  TheConfigImage().FinishLoad();
  EXPECT_EQ(typeAt(0), PORT_CO);
  EXPECT_EQ(typeAt(1), PORT_BCA);

  model.plugInPortCount[3] = 1;
  TheConfigImage().FinishLoad();
  EXPECT_EQ(typeAt(0), PORT_CO);
  EXPECT_EQ(typeAt(1), -1);

  // Away and back: the card's ports as the definitions now give them.
  ASSERT_TRUE(WriteCardCode(2, CARD_NONE, 1, 1, 1, 1));
  EXPECT_EQ(typeAt(0), -1);
  model.plugInPortTypes[3] = {PORT_BCA, PORT_CO};
  model.plugInPortCount[3] = 2;
  ASSERT_TRUE(WriteCardCode(2, CARD_PLUG_IN, 3, 1, 1, 1));
  EXPECT_EQ(typeAt(0), PORT_BCA);
  EXPECT_EQ(typeAt(1), PORT_CO);
}

// A port that its card no longer makes stays while items are stored for it,
// as a read keeps it, and goes with its last item.
TEST_F(EquipmentRecordsTest, APortLeftWithoutItsCardGoesWithItsLastItem) {
  ASSERT_TRUE(SetNumberParam(TOKEN_PORT_GAIN_TX, 0x0109, 3));
  ASSERT_TRUE(WriteCardCode(1, CARD_NONE, 1, 1, 1, 1));
  ASSERT_NE(FindPortInfo(Model().portList, 1, 9), nullptr);
  EXPECT_EQ(FindPortInfo(Model().portList, 1, 8), nullptr);
  EXPECT_EQ(roundtrip::Describe(&Equipment), roundtrip::DescribeFresh(&Equipment));
  ASSERT_TRUE(DeleteParam(TOKEN_PORT_GAIN_TX, 0x0109));
  EXPECT_EQ(FindPortInfo(Model().portList, 1, 9), nullptr);
  EXPECT_EQ(roundtrip::Describe(&Equipment), roundtrip::DescribeFresh(&Equipment));
}

// A page holds its port across its writes; a card code the PBX announces
// meanwhile may take the port out of the list, but the port held stays
// whole until the configuration is loaded or freed.
TEST_F(EquipmentRecordsTest, APortTakenOutOfTheListStaysWholeForWhoHoldsIt) {
  const CPortInfo* held = FindPortInfo(Model().portList, 1, 0);
  ASSERT_NE(held, nullptr);
  FeedRaw(TOKEN_CARD_POSITION, 1, std::string{CARD_NONE, 1, 1, 1, 1});
  EXPECT_EQ(FindPortInfo(Model().portList, 1, 0), nullptr);
  EXPECT_EQ(held->code, 0x0100u);
  EXPECT_EQ(held->type, PORT_BCA);
}

// The cards per unit follow the system type: an item stored under one type
// counts for the type a later item sets, as a read of both gives.
TEST_F(EquipmentRecordsTest, CardsPerUnitFollowTheSystemType) {
  ASSERT_TRUE(SetNumberParam(TOKEN_CARDS_PER_UNIT, 0, 2));
  ASSERT_TRUE(SetNumberParam(TOKEN_SYSTEM_TYPE, ID_SYSTEM, 9));
  EXPECT_EQ(Model().cardsPerUnit[9], 2);
  EXPECT_EQ(Model().cardsPerUnit[6], 4);
  const std::string live = roundtrip::Describe(&Equipment);
  EXPECT_EQ(live, roundtrip::DescribeFresh(&Equipment));
}

}  // namespace

namespace {

// An extension on a basic-rate port knows the port's side: turned to the
// extension side by its options item, or back, the extension shows what a
// read of the stored items shows.
TEST_F(EquipmentRecordsTest, AnExtensionFollowsItsPortTurningSides) {
  const roundtrip::TablePick extensions = [](const CConfigImage& image) -> const CConfigTable& {
    return image.extensions;
  };
  Feed(TOKEN_EXT_PORT, 0x8010, "104");
  ASSERT_TRUE(SetNumberParam(TOKEN_PORT_OPTIONS, 0x0104, PORT_OPT_S0_SIDE));
  EXPECT_EQ(roundtrip::Describe(extensions), roundtrip::DescribeFresh(extensions));
  ASSERT_TRUE(DeleteParam(TOKEN_PORT_OPTIONS, 0x0104));
  EXPECT_EQ(roundtrip::Describe(extensions), roundtrip::DescribeFresh(extensions));
}

}  // namespace
