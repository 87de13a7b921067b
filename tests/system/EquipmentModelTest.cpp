#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "SystemFixture.h"
#include "image/ConfigImage.h"
#include "system/EquipmentDerive.h"
#include "kit/NexaloApp.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"
#include "support/ItemFeed.h"
#include "rules/PortUsers.h"
#include "store/PbxReplies.h"
#include "system/EquipmentDerive.h"
#include "system/EquipmentModel.h"
#include "system/PortStates.h"

namespace systemtest {
namespace {

using testsupport::FakeLink;

// A link that leaves the first delete of one record's items unacknowledged.
class FailingLink : public FakeLink {
 public:
  std::uint16_t failId = 0;
  bool failed = false;
  AckResult WaitAck() override {
    AckResult result = FakeLink::WaitAck();
    const auto& frame = sent.back();
    const auto code = static_cast<std::uint16_t>(frame[5] << 8 | frame[6]);
    const auto id = static_cast<std::uint16_t>(frame[7] << 8 | frame[8]);
    if (!failed && code == 0xFF03 && id == failId) {
      failed = true;
      return AckResult::NotAcknowledged;
    }
    return result;
  }
};

class EquipmentModelTest : public SystemFixture {
 protected:
  void SetUp() override {
    SystemFixture::SetUp();
    ASSERT_TRUE(WriteDefaultCardCodes(model_, false));
    ParseSystemTypeText(model_);
  }
  // Sets a position's card and plug-ins as item 0x3201 would.
  void SetCard(int position, std::string code) {
    SetEquipmentParam(model_, static_cast<std::uint16_t>(position), TOKEN_CARD_POSITION, Bytes(code), code.size());
  }
  std::vector<std::pair<std::uint32_t, int>> Ports() const {
    std::vector<std::pair<std::uint32_t, int>> out;
    for (const auto& p : model_.portList) out.emplace_back(p->code, p->type);
    return out;
  }

  CEquipmentModel model_;
};

TEST_F(EquipmentModelTest, NumberingOfTheCpuCard) {
  BuildPortNumbering(model_);
  // Module 1 holds port 0, module 2 port 1, module 3 ports 2..5.
  EXPECT_EQ(model_.plugInPortIndex[0][0][0], 0);
  EXPECT_EQ(model_.plugInPortIndex[0][1][1], 0);
  for (int port = 2; port <= 5; ++port) {
    SCOPED_TRACE(port);
    EXPECT_EQ(model_.plugInPortIndex[0][port][2], port - 2);
    EXPECT_EQ(model_.plugInPortIndex[0][port][0], -1);
    EXPECT_EQ(model_.directPortIndex[0][port], -1);
  }
  EXPECT_EQ(model_.plugInPortIndex[0][6][2], -1);
  // An empty slot has no ports.
  for (const auto& row : model_.plugInPortIndex[1])
    for (int index : row) EXPECT_EQ(index, -1);
}

TEST_F(EquipmentModelTest, NumberingOfAPlugInCard) {
  SetCard(5, "\x03\x01\x02\x01\x01");  // 4BCA in module 2
  BuildPortNumbering(model_);
  for (int port = 0; port < 16; ++port) {
    SCOPED_TRACE(port);
    const int module = port / 4;
    for (int m = 0; m < 4; ++m) EXPECT_EQ(model_.plugInPortIndex[5][port][m], m == module ? port % 4 : -1);
    EXPECT_EQ(model_.directPortIndex[5][port], -1);
  }
}

TEST_F(EquipmentModelTest, OwnPortsAreNumberedOnlyBeforeAnyModulePort) {
  // The CPU card in position 0 numbers module ports first: the POPC card in
  // position 1 gets no direct index.
  SetCard(1, "\x04\x01\x01\x01\x01");
  BuildPortNumbering(model_);
  EXPECT_EQ(model_.directPortIndex[1][0], -1);
  // Without a card in position 0 it does.
  SetCard(0, "\x01\x01\x01\x01\x01");
  BuildPortNumbering(model_);
  EXPECT_EQ(model_.directPortIndex[1][0], 0);
  BuildCardPortList(model_);
  EXPECT_EQ(Ports(), (std::vector<std::pair<std::uint32_t, int>>{{0x0100, PORT_VM}}));
}

TEST_F(EquipmentModelTest, CardTypesOutOfTheTablesHaveNoPorts) {
  SetCard(1, "\x05\x02\x02\x02\x02");  // card type 5 does not exist
  SetCard(2, "\x03\x0c\xff\x02\x00");  // plug-in types 12 and 255 do not exist
  SetCard(3, "\xff\x01\x01\x01\x01");
  BuildPortNumbering(model_);
  BuildCardPortList(model_);
  for (const auto& row : model_.plugInPortIndex[1])
    for (int index : row) EXPECT_EQ(index, -1);
  std::vector<std::pair<std::uint32_t, int>> expected{{0x0000, PORT_IP}, {0x0001, PORT_CPU_BCA}};
  for (unsigned port = 8; port < 12; ++port) expected.emplace_back(0x0200 | port, PORT_BCA);
  EXPECT_EQ(Ports(), expected);
}

TEST_F(EquipmentModelTest, PortListOfTheCpuCard) {
  BuildCardPortList(model_);
  EXPECT_EQ(Ports(), (std::vector<std::pair<std::uint32_t, int>>{{0x0000, PORT_IP}, {0x0001, PORT_CPU_BCA}}));
  // A primary-rate plug-in in module 3 adds port 2.
  model_.portList.clear();
  SetCard(0, "\x02\x01\x01\x0b\x01");
  BuildPortNumbering(model_);
  BuildCardPortList(model_);
  EXPECT_EQ(Ports(), (std::vector<std::pair<std::uint32_t, int>>{
                         {0x0000, PORT_IP}, {0x0001, PORT_CPU_BCA}, {0x0002, PORT_PRI}}));
  // The CPU card of an expansion unit gets the plug-in's ports instead.
  SetCard(4, "\x02\x01\x01\x0a\x01");
  BuildPortNumbering(model_);
  BuildCardPortList(model_);
  EXPECT_EQ(Ports(), (std::vector<std::pair<std::uint32_t, int>>{{0x0000, PORT_IP},
                                                                  {0x0001, PORT_CPU_BCA},
                                                                  {0x0002, PORT_PRI},
                                                                  {0x0402, PORT_PRI},
                                                                  {0x0403, PORT_PRI}}));
}

TEST_F(EquipmentModelTest, PortListOfAPlugInCard) {
  // Items loaded before the list is built: the record keeps its settings and
  // its place after sorting; a T0 port on the S0 side becomes type 4.
  const std::string options = Text("405");
  ApplyPortParam(model_.portList, 0x3301, 0x010A, Bytes(options), options.size());
  const std::string gain = Text("10");
  ApplyPortParam(model_.portList, 0x3306, 0x0102, Bytes(gain), gain.size());
  SetCard(1, "\x03\x02\x09\x04\x07");  // 4BCA, 2CO-FAX, ISDN-BRI, CO-MDM
  BuildPortNumbering(model_);
  BuildCardPortList(model_);
  EXPECT_EQ(Ports(), (std::vector<std::pair<std::uint32_t, int>>{
                         {0x0000, PORT_IP},
                         {0x0001, PORT_CPU_BCA},
                         {0x0100, PORT_BCA},
                         {0x0101, PORT_BCA},
                         {0x0102, PORT_BCA},
                         {0x0103, PORT_BCA},
                         {0x0104, PORT_CO},
                         {0x0106, PORT_CO_FAX},
                         {0x0108, PORT_T0},
                         {0x010A, PORT_S0},
                         {0x010C, PORT_CO},
                         {0x010D, PORT_POPC},
                     }));
  EXPECT_EQ(FindPortInfo(model_.portList, 1, 2)->gainTx, 0x10);
  EXPECT_EQ(FindPortInfo(model_.portList, 1, 6)->coFilterCoeff[8], 15);
  EXPECT_EQ(FindPortInfo(model_.portList, 1, 4)->coFilterCoeff[8], 2);
  // Building again adds nothing.
  BuildCardPortList(model_);
  EXPECT_EQ(model_.portList.size(), 12u);
}

TEST_F(EquipmentModelTest, CardCodeItems) {
  // Five bytes, a short value (missing bytes 0), ids beyond the 64 positions.
  SetCard(5, std::string("\x03\x02\x01\x04\x01\0", 6));
  EXPECT_EQ(model_.cardType[5], 3);
  EXPECT_EQ(model_.plugInType[5], (std::array<std::int32_t, 4>{2, 1, 4, 1}));
  SetCard(6, "\x03\x02");
  EXPECT_EQ(model_.cardType[6], 3);
  EXPECT_EQ(model_.plugInType[6], (std::array<std::int32_t, 4>{2, 0, 0, 0}));
  SetCard(7, "");
  EXPECT_EQ(model_.cardType[7], 0);
  const auto before = model_.cardType;
  SetCard(64, "\x03\x02\x02\x02\x02");
  SetCard(0xFFFF, "\x03\x02\x02\x02\x02");
  EXPECT_EQ(model_.cardType, before);
}

TEST_F(EquipmentModelTest, CardsPerUnitItem) {
  struct Case {
    const char* value;
    int cards;
  } cases[] = {{"6", 4}, {"4", 4}, {"3", 3}, {"1", 1}, {"0", 0}, {"ffffffff", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string v = Text(c.value);
    SetEquipmentParam(model_, 0, TOKEN_CARDS_PER_UNIT, Bytes(v), v.size());
    EXPECT_EQ(model_.cardsPerUnit[6], c.cards);
  }
  EXPECT_EQ(model_.cardsPerUnit[7], 2);  // other system types keep theirs
  systemType_ = 11;
  const std::string v = Text("2");
  SetEquipmentParam(model_, 0, TOKEN_CARDS_PER_UNIT, Bytes(v), v.size());
  EXPECT_EQ(model_.cardsPerUnit[11], 2);
  systemType_ = 40;  // no such type: nothing changes
  SetEquipmentParam(model_, 0, TOKEN_CARDS_PER_UNIT, Bytes(v), v.size());
  EXPECT_EQ(model_.cardsPerUnit[11], 2);
}

TEST_F(EquipmentModelTest, DefaultCardCodesAreWrittenAsItems) {
  SetCard(1, "\x03\x02\x02\x02\x02");
  EXPECT_TRUE(WriteDefaultCardCodes(model_, false));
  EXPECT_EQ(DataMem().Size(), 0u);
  EXPECT_EQ(model_.cardType[1], CARD_NONE);

  theApp().ModifiedOffline = 0;
  EXPECT_TRUE(WriteDefaultCardCodes(model_, true));
  EXPECT_EQ(DataMem().Size(), 64u);
  for (int pos = 0; pos < 64; ++pos) {
    SCOPED_TRACE(pos);
    EXPECT_EQ(Stored(TOKEN_CARD_POSITION, static_cast<std::uint16_t>(pos)),
              std::string(pos % 4 == 0 ? "\x02" : "\x01") + std::string("\x01\x01\x01\x01\0", 5));
    EXPECT_EQ(model_.cardType[pos], pos % 4 == 0 ? 2 : 1);
    EXPECT_EQ(model_.plugInType[pos], (std::array<std::int32_t, 4>{1, 1, 1, 1}));
  }
  EXPECT_EQ(theApp().ModifiedOffline, 1);
}

TEST_F(EquipmentModelTest, DefaultCardCodesStopAtTheFirstFailedWrite) {
  FakeLink link;
  link.acks = {AckResult::Acknowledged, AckResult::Acknowledged, AckResult::NotAcknowledged};
  Prompts().Expect(platform::IDYES);  // stop and be disconnected
  EXPECT_FALSE(WriteDefaultCardCodes(model_, true));
  EXPECT_EQ(link.sent.size(), 3u);
  EXPECT_EQ(Stored(TOKEN_CARD_POSITION, 3), "<absent>");
}

TEST_F(EquipmentModelTest, CardCodeIsStoredAndReadBackByteForByte) {
  EXPECT_TRUE(WriteCardCode(5, 3, 2, 1, 4, 1));
  const CDataMemRec* rec = DataMem().Lookup(TOKEN_CARD_POSITION, 5);
  ASSERT_NE(rec, nullptr);
  const std::vector<std::uint8_t> file(rec->Bytes(), rec->Bytes() + rec->Size());
  EXPECT_EQ(file, (std::vector<std::uint8_t>{0x40, 0x0A, 0x00, 0x05, 0x00, 0x01, 0x32, 3, 2, 1, 4, 1, 0}));
  CEquipmentModel other;
  SetEquipmentParam(other, 5, TOKEN_CARD_POSITION, rec->Value(), rec->ValueLength());
  EXPECT_EQ(other.cardType[5], 3);
  EXPECT_EQ(other.plugInType[5], (std::array<std::int32_t, 4>{2, 1, 4, 1}));

  // A zero type cannot travel in a text: it goes as 1, which is empty too.
  EXPECT_TRUE(WriteCardCode(6, 3, 0, 2, 0, 1));
  EXPECT_EQ(Stored(TOKEN_CARD_POSITION, 6), std::string("\x03\x01\x02\x01\x01\0", 6));
  EXPECT_FALSE(WriteCardCode(64, 3, 1, 1, 1, 1));
  EXPECT_FALSE(WriteCardCode(-1, 3, 1, 1, 1, 1));
  EXPECT_EQ(Stored(TOKEN_CARD_POSITION, 64), "<absent>");
}

// The PBX's equipment reply as the link hands it on, then taken by the model.
void DetectEquipment(CEquipmentModel& model, const std::uint8_t* payload, std::size_t length) {
  store::ApplyEquipmentBlock({0x0006, store::REPLY_READ_EQUIPMENT, payload, static_cast<std::uint16_t>(length)});
  TakeReportedEquipment(model);
}

TEST_F(EquipmentModelTest, DetectedEquipmentFromTheReply) {
  std::vector<std::uint8_t> payload(70 * 5, 0);  // more than 64 entries
  for (std::size_t i = 0; i < 70; ++i) {
    payload[i * 5] = static_cast<std::uint8_t>(i == 0 ? 9 : 3);
    for (int m = 1; m <= 4; ++m) payload[i * 5 + m] = static_cast<std::uint8_t>(m + 1);
  }
  model_.detectedCardType.fill(77);
  DetectEquipment(model_, payload.data(), payload.size());
  EXPECT_EQ(store::PbxReportedEquipment().systemType, 9);
  for (int pos = 0; pos < 64; ++pos) {
    SCOPED_TRACE(pos);
    if (pos % 4 == 0) {  // positions of the CPU cards are not taken
      EXPECT_EQ(model_.detectedCardType[pos], CARD_CPU);
      EXPECT_EQ(model_.detectedPlugInType[pos], (std::array<std::int32_t, 4>{1, 1, 1, 1}));
    } else {
      EXPECT_EQ(model_.detectedCardType[pos], 3);
      EXPECT_EQ(model_.detectedPlugInType[pos], (std::array<std::int32_t, 4>{2, 3, 4, 5}));
    }
  }
}

TEST_F(EquipmentModelTest, ShortEquipmentRepliesTakeWholeEntriesOnly) {
  const std::uint8_t payload[] = {6, 1, 1, 1, 1, 3, 8, 8, 8, 8, 3, 2};  // two entries and two stray bytes
  DetectEquipment(model_, payload, sizeof payload);
  EXPECT_EQ(store::PbxReportedEquipment().systemType, 6);
  EXPECT_EQ(model_.detectedCardType[1], 3);
  EXPECT_EQ(model_.detectedPlugInType[1], (std::array<std::int32_t, 4>{8, 8, 8, 8}));
  EXPECT_EQ(model_.detectedCardType[2], CARD_NONE);

  // Less than one entry: the tables are reset and nothing else happens.
  store::PbxReportedEquipment().systemType = -1;
  DetectEquipment(model_, payload, 4);
  EXPECT_EQ(store::PbxReportedEquipment().systemType, -1);
  EXPECT_EQ(model_.detectedCardType[1], CARD_NONE);
  DetectEquipment(model_, nullptr, 0);
  EXPECT_EQ(model_.detectedCardType[0], CARD_CPU);
}

TEST_F(EquipmentModelTest, PrimaryRatePortsGetThePointToPointBit) {
  // The configuration's ports, from card codes and port items: the CPU
  // card's primary-rate port 0/02 without the bit, a plug-in's primary-rate
  // ports with it, and a CO port without it.
  testsupport::LoadItems(testsupport::ConfigBuilder()
                             .Card(0, CARD_CPU, 1, 1, PLUGIN_1PRI, 1)
                             .Card(1, CARD_PLUG_IN, PLUGIN_2PRI, PLUGIN_CO, 1, 1)
                             .Items());
  TheConfigImage().FinishLoad();
  const CEquipmentModel& model = ConfigEquipment();
  std::vector<std::uint16_t> others;
  std::uint16_t co = 0;
  for (const auto& port : model.portList) {
    if (port->type == PORT_PRI && port->code != 0x0002) others.push_back(static_cast<std::uint16_t>(port->code));
    if (port->type == PORT_CO && !co) co = static_cast<std::uint16_t>(port->code);
  }
  ASSERT_EQ(FindPortInfo(0, 2)->type, PORT_PRI);
  ASSERT_FALSE(others.empty());
  ASSERT_NE(co, 0);
  testsupport::LoadItemValue(0x3301, 0x0002, Text("8"));
  for (std::uint16_t code : others) testsupport::LoadItemValue(0x3301, code, Text("c"));
  MarkWrites();
  EXPECT_TRUE(SetOptionBit4OnType7Ports(model));
  EXPECT_EQ(FindPortInfo(0, 2)->options, 0xCu);  // the write's apply
  EXPECT_EQ(Stored(0x3301, 0x0002), Text("c"));
  // Only that port is written: the others already had it, a CO port needs none.
  EXPECT_EQ(Written().size(), 1u);
  EXPECT_EQ(Stored(0x3301, co), "<absent>");
}

TEST_F(EquipmentModelTest, RebuildAfterLoad) {
  SetCard(0, "\x02\x01\x01\x05\x01");
  const std::string options = Text("8");
  ApplyPortParam(model_.portList, 0x3301, 0x0002, Bytes(options), options.size());
  EXPECT_TRUE(RebuildEquipmentAfterLoad(model_));
  EXPECT_EQ(Ports(), (std::vector<std::pair<std::uint32_t, int>>{
                         {0x0000, PORT_IP}, {0x0001, PORT_CPU_BCA}, {0x0002, PORT_PRI}}));
  EXPECT_EQ(Stored(0x3301, 0x0002), Text("c"));
}

TEST_F(EquipmentModelTest, RemovingAPlugInDeletesEveryExtensionAndLineOnItsPorts) {
  SetCard(1, "\x03\x02\x04\x01\x01");  // 4BCA, ISDN-BRI
  BuildPortNumbering(model_);
  BuildCardPortList(model_);
  for (std::uint16_t code : {0x0104, 0x0106, 0x0100}) testsupport::LoadItemValue(0x3301, code, std::string("4", 2));
  // Two extensions on the basic-rate port 1/04 (extension side), a trunk
  // line on 1/06, and an extension on the analogue module whose key calls
  // the first of them.
  testsupport::ConfigBuilder items;
  items.Extension(0x8010, 0x0104, "310", "Bri A")
      .Extension(0x8011, 0x0104, "311", "Bri B")
      .Extension(0x8012, 0x0100, "312", "Analogue")
      .ProgrammableKey(0x8012, 0, 1, 0x8010)
      .Number(0x2001, 0x4001, 0x0106);
  testsupport::LoadItems(items.Items());
  auto& image = TheConfigImage();
  ASSERT_NE(image.trunkLines.FindByKey(0x4001), nullptr);

  EXPECT_TRUE(ErasePlugInPorts(model_, 1, CARD_PLUG_IN, 1, PLUGIN_ISDN_BRI));
  // Every extension on the port goes, not only the first listed.
  EXPECT_EQ(image.extensions.FindByKey(0x8010), nullptr);
  EXPECT_EQ(image.extensions.FindByKey(0x8011), nullptr);
  EXPECT_EQ(Stored(0x0102, 0x8011), "<absent>");
  EXPECT_EQ(image.trunkLines.FindByKey(0x4001), nullptr);
  EXPECT_EQ(Stored(0x2001, 0x4001), "<absent>");
  // The key that called a deleted extension is cleared.
  const CExtension* kept = image.extensions.FindByKey(0x8012);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->keys[0], -1);
  EXPECT_EQ(Stored(0x0800, 0x8012), "<absent>");
  EXPECT_EQ(Stored(0x3301, 0x0104), "<absent>");
  EXPECT_EQ(Stored(0x3301, 0x0106), "<absent>");
  // While the card code still holds the plug-in its ports stay listed, back
  // to their defaults, as a read of the stored items lists them; the card
  // code without it takes them out.
  const CPortInfo* emptied = FindPortInfo(model_.portList, 1, 4);
  ASSERT_NE(emptied, nullptr);
  EXPECT_EQ(emptied->options, 0u);
  SetCard(1, "\x03\x02\x01\x01\x01");
  DeriveEquipment(model_);
  EXPECT_EQ(FindPortInfo(model_.portList, 1, 4), nullptr);
  EXPECT_EQ(FindPortInfo(model_.portList, 1, 6), nullptr);
  // The other module keeps its ports and items.
  EXPECT_NE(FindPortInfo(model_.portList, 1, 0), nullptr);
  EXPECT_NE(Stored(0x3301, 0x0100), "<absent>");
  EXPECT_EQ(model_.portList.size(), 6u);
}

TEST_F(EquipmentModelTest, RemovingAPlugInStopsAtTheFirstFailure) {
  SetCard(1, "\x03\x02\x01\x01\x01");
  BuildPortNumbering(model_);
  BuildCardPortList(model_);
  testsupport::ConfigBuilder items;
  items.Extension(0x8020, 0x0100, "320", "").Extension(0x8021, 0x0101, "321", "").Extension(0x8022, 0x0103, "322", "");
  testsupport::LoadItems(items.Items());
  // While connected, the first delete of the second extension's items is
  // not acknowledged and the user chooses to disconnect.
  FailingLink link;
  link.failId = 0x8021;
  Prompts().Expect(platform::IDYES, "Record erase failed");
  EXPECT_FALSE(ErasePlugInPorts(model_, 1, CARD_PLUG_IN, 0, PLUGIN_4BCA));
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8020), nullptr);  // done before the failure
  EXPECT_NE(TheConfigImage().extensions.FindByKey(0x8021), nullptr);
  EXPECT_NE(FindPortInfo(model_.portList, 1, 1), nullptr);
  EXPECT_NE(FindPortInfo(model_.portList, 1, 3), nullptr);
}

TEST_F(EquipmentModelTest, RemovingAPlugInRefusesPositionsOutsideTheModel) {
  SetCard(1, "\x03\x02\x01\x01\x01");
  BuildPortNumbering(model_);
  BuildCardPortList(model_);
  const std::size_t ports = model_.portList.size();
  EXPECT_FALSE(ErasePlugInPorts(model_, 64, CARD_PLUG_IN, 0, PLUGIN_4BCA));
  EXPECT_FALSE(ErasePlugInPorts(model_, 1, CARD_PLUG_IN, 4, PLUGIN_4BCA));
  EXPECT_FALSE(ErasePlugInPorts(model_, 1, CARD_PLUG_IN, -1, PLUGIN_4BCA));
  // An unknown plug-in type has no ports.
  EXPECT_TRUE(ErasePlugInPorts(model_, 1, CARD_PLUG_IN, 0, 12));
  EXPECT_TRUE(ErasePlugInPorts(model_, 1, CARD_PLUG_IN, 0, -3));
  EXPECT_EQ(model_.portList.size(), ports);
}

TEST_F(EquipmentModelTest, EthernetSlotAndBasePort) {
  EXPECT_EQ(GetEthernetSlot(model_), 0);
  EXPECT_EQ(GetEthernetBasePort(model_), 40000u);
  SetCard(0, "\x01\x01\x01\x01\x01");
  SetCard(2, "\x02\x01\x01\x01\x01");
  EXPECT_EQ(GetEthernetSlot(model_), 2);
  const std::string base = Text("9c54");
  ApplyPortParam(model_.portList, 0x3315, 0x0200, Bytes(base), base.size());
  EXPECT_EQ(GetEthernetBasePort(model_), 0x9C54u);
  systemType_ = 7;  // two cards per unit: no CPU card among them
  EXPECT_EQ(GetEthernetSlot(model_), 2);
  SetCard(2, "\x01\x01\x01\x01\x01");
  systemType_ = 6;
  EXPECT_EQ(GetEthernetSlot(model_), 4);
  EXPECT_EQ(GetEthernetBasePort(model_), 40000u);
}

TEST_F(EquipmentModelTest, DispatcherEntryAppliesToTheConfiguration) {
  // Each item stored and applied as a read does: the equipment's entry takes
  // it, and the derive step that follows makes the card's ports.
  const std::string code("\x03\x08\x01\x01\x01", 6);
  testsupport::LoadItemValue(TOKEN_CARD_POSITION, 9, code);
  EXPECT_EQ(ConfigEquipment().plugInType[9][0], PLUGIN_CO);
  const std::string options = Text("1");
  testsupport::LoadItemValue(0x3301, 0x0904, options);
  EXPECT_EQ(FindPortInfo(9, 4)->options, 1u);
  EXPECT_FALSE(ApplyEquipmentItem(0x2701, 0x0500, Bytes(options), options.size()));
}

}  // namespace
}  // namespace systemtest
