/*
 * Checks how a port record gets its values and how the port list, the stored items and the texts
 * shown for a port follow from it. One group of tests calls Init on a loose CPortInfo and then
 * SetParam, since a decoded item is laid over the defaults Init gave. Another group feeds items to
 * the configuration's own list and reads the result back through FindPortInfo and ConfigPortList,
 * which look at that same list. The deletion tests start from stored items and also watch the
 * system record and the link. Item values are hex text, with a NUL closing each field.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include <functional>
#include <string>
#include <vector>

#include "SystemFixture.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "support/FakeLink.h"
#include "support/ItemFeed.h"
#include "rules/PortUsers.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "system/PortLabel.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "system/SystemRecords.h"

namespace systemtest {
namespace {

using testsupport::FakeLink;
using testsupport::Fields;

// Each test starts with the configuration's port list empty, so the tests can state exact list
// sizes and positions after their own items.
class PortInfoTest : public SystemFixture {
 protected:
  void SetUp() override {
    SystemFixture::SetUp();
    // The port functions of the load path are checked on an empty port list
    // with no card.
    ConfigEquipmentToLoad().Clear();
    RecordsLeftApart("the port list is emptied by hand: every configuration of items has the CPU card's ports");
  }
  // Applies one item through the load path of the configuration's port list.
  static void Load(std::uint16_t token, std::uint16_t id, const std::string& value) {
    // The length passed is that of the whole string, so a value made by Text counts its closing
    // NUL, while a bare literal such as "3g7" has none and must be bounded by the length.
    ApplyPortParam(ListToLoad(), token, id, Bytes(value), value.size());
  }
  static CPortList& ListToLoad() { return ConfigEquipmentToLoad().portList; }
};

TEST_F(PortInfoTest, InitGivesEveryDefault) {
  CPortInfo p;
  // Leftovers in a plain field and in two arrays: the zeros checked below then prove that Init
  // overwrites a used record, not just that a new one is blank.
  p.options = 0x77;
  p.routeWan[3] = {1, 5};
  p.localNetMask[7] = 9;
  // The code holds the card in its high byte and the port in its low byte, so 0x0305 is card 3,
  // port 5.
  p.Init(0x0305, false);
  EXPECT_EQ(p.card, 3);
  EXPECT_EQ(p.port, 5);
  EXPECT_EQ(p.code, 0x0305u);
  EXPECT_EQ(p.GetCard(), 3u);
  EXPECT_EQ(p.GetPort(), 5u);
  EXPECT_EQ(p.type, PORT_NONE);
  EXPECT_EQ(p.options, 0u);
  EXPECT_EQ(p.ipAddress, 0xC0A80080u);
  EXPECT_EQ(p.subnetMask, 0xFFFFFF00u);
  EXPECT_EQ(p.gateway, 0xFFFFFFFFu);
  EXPECT_EQ(p.sipPortSet, 0);
  EXPECT_EQ(p.rtpBasePortSet, 0);
  EXPECT_EQ(p.basePort, 40000);
  EXPECT_EQ(p.registerServer, 0xFFFFFFFFu);
  EXPECT_EQ(p.registerPortSet, 0);
  EXPECT_EQ(p.syncPriority, 0);
  EXPECT_EQ(p.gainTx, 25);
  EXPECT_EQ(p.gainRx, 25);
  EXPECT_EQ(p.x25DestSet, 0);
  EXPECT_EQ(p.teletaxFilter, 0);
  EXPECT_EQ(p.coRxGain, 0x14);
  EXPECT_EQ(p.coTxGain, 0x07);
  const std::array<std::uint8_t, 10> coefficients{0, 0, 0, 0, 0, 0, 0, 0, 2, 0xC2};
  EXPECT_EQ(p.coFilterCoeff, coefficients);
  EXPECT_EQ(p.maxRetransmit, 8);
  EXPECT_EQ(p.bcaLineType, 0u);
  EXPECT_EQ(p.impedanceTable, 0);
  EXPECT_EQ(p.flashMaxMs, 120);
  EXPECT_NE(p.dnsPrimary, 0u);
  EXPECT_NE(p.dnsSecondary, 0u);
  for (int i = 0; i < kStaticRouteCount; ++i) {
    // The OR is zero only when destination, mask and gateway are all zero, so one check covers the
    // three.
    EXPECT_EQ(p.routeDest[i] | p.routeMask[i] | p.routeGateway[i], 0u);
    EXPECT_EQ(p.routeWan[i].set, 0);
  }
  for (int i = 0; i < kLocalNetCount; ++i) EXPECT_EQ(p.localNetAddr[i] | p.localNetMask[i], 0u);

  // The same record is initialised again, now with the flag set. Coefficient 8 turns from 2 to 15
  // through the flag alone, as the test gives the record no type, and coefficient 9 stays 0xC2.
  p.Init(0x0402, true);
  EXPECT_EQ(p.coFilterCoeff[8], 15);  // the coefficient of a type 15 port
  EXPECT_EQ(p.coFilterCoeff[9], 0xC2);
}

TEST_F(PortInfoTest, InitTakesTheTypeOfTheListedPortOrOfTheCpuPrimaryRatePorts) {
  CPortList list;
  FindOrCreatePortInfo(list, 1, 4, PORT_CO, false);
  // Port 0/03 lies inside the range 0x0002..0x0005 on purpose: its listed type S0 has to win over
  // the primary-rate type the range would give.
  FindOrCreatePortInfo(list, 0, 3, PORT_S0, false);
  struct Case {
    std::uint16_t code;
    eKPortType before, after;
  } cases[] = {
      {0x0104, PORT_NONE, PORT_CO},   // listed
      {0x0003, PORT_NONE, PORT_S0},   // listed wins over the primary-rate rule
      {0x0002, PORT_NONE, PORT_PRI},  // 0x0002..0x0005 when not listed
      {0x0005, PORT_BCA, PORT_PRI},
      {0x0006, PORT_BCA, PORT_BCA},   // otherwise unchanged
      {0x0001, PORT_NONE, PORT_NONE},
      {0x0502, PORT_NONE, PORT_NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    CPortInfo p;
    // The type is set before Init because Init keeps it when neither rule applies: 0x0006 goes in
    // as PORT_BCA and comes out as PORT_BCA, while 0x0005 is turned into PORT_PRI.
    p.type = c.before;
    p.Init(c.code, false, list);
    EXPECT_EQ(p.type, c.after);
  }
  // Re-initialising the listed record keeps its own type.
  CPortInfo& listed = *FindPortToLoad(list, 1, 4);
  listed.options = 5;
  // The record is itself in the list, so the lookup of 0x0104 meets the record being reset. Its
  // type must survive that, while the options fall from 5 back to 0.
  listed.Init(0x0104, false, list);
  EXPECT_EQ(listed.type, PORT_CO);
  EXPECT_EQ(listed.options, 0u);
}

TEST_F(PortInfoTest, SetParamOfSingleValues) {
  struct Case {
    std::uint16_t token;
    std::string value;
    // Each getter widens its field to 32 bits, so one table can check fields of different widths
    // and show which bits a narrow field keeps.
    std::function<std::uint32_t(const CPortInfo&)> field;
    std::uint32_t expected;
  } cases[] = {
      {0x3301, Text("105"), [](auto& p) { return p.options; }, 0x105},
      {0x3302, Text("1ff"), [](auto& p) { return p.syncPriority; }, 0xFF},  // low byte
      {0x3306, Text("16"), [](auto& p) { return static_cast<std::uint32_t>(p.gainTx); }, 0x16},
      {0x3307, Text("c0a80001"), [](auto& p) { return p.ipAddress; }, 0xC0A80001},
      {0x3308, Text("a000001"), [](auto& p) { return p.registerServer; }, 0x0A000001},
      {0x330A, Text("ffff0000"), [](auto& p) { return p.subnetMask; }, 0xFFFF0000},
      {0x330B, Text("c0a800fe"), [](auto& p) { return p.gateway; }, 0xC0A800FE},
      {0x330F, Text("1f"), [](auto& p) { return static_cast<std::uint32_t>(p.gainRx); }, 0x1F},
      {0x3310, Text("102"), [](auto& p) { return p.impedanceTable; }, 2},  // low byte
      {0x3311, Text("1"), [](auto& p) { return p.bcaLineType; }, 1},
      {0x3312, Text("a"), [](auto& p) { return p.maxRetransmit; }, 10},
      {0x3315, Text("19c40"), [](auto& p) { return p.basePort; }, 0x9C40},  // low 16 bits
      {0x3316, Text("96"), [](auto& p) { return p.flashMaxMs; }, 150},
      {0x3301, "3g7", [](auto& p) { return p.options; }, 3},              // hex digits as far as they go
      {0x3301, "12", [](auto& p) { return p.options; }, 0x12},            // no final NUL: read within length
      {0x3301, "", [](auto& p) { return p.options; }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.token << " '" << c.value << "'");
    CPortInfo p;
    p.Init(0x0100, false);
    p.SetParam(c.token, Bytes(c.value), c.value.size());
    EXPECT_EQ(c.field(p), c.expected);
  }
}

TEST_F(PortInfoTest, SetParamOfOptionalPairsSetsTheirFlag) {
  struct Case {
    std::uint16_t token;
    // The getter copies flag and value together. The flag is what tells a setting that was given
    // from one that was not, whatever its number.
    std::function<CPortOptional(const CPortInfo&)> field;
  } cases[] = {
      {0x3304, [](auto& p) { return CPortOptional{p.x25DestSet, p.x25Dest}; }},
      {0x3309, [](auto& p) { return CPortOptional{p.registerPortSet, p.registerPort}; }},
      {0x330D, [](auto& p) { return CPortOptional{p.sipPortSet, p.sipPort}; }},
      {0x330E, [](auto& p) { return CPortOptional{p.rtpBasePortSet, p.rtpBasePort}; }},
  };
  const std::string value = Text("9c7c");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    CPortInfo p;
    p.Init(0x0100, false);
    // The flag is checked before the item too, so the 1 found afterwards can come only from
    // SetParam.
    EXPECT_EQ(c.field(p).set, 0);
    p.SetParam(c.token, Bytes(value), value.size());
    EXPECT_EQ(c.field(p).set, 1);
    EXPECT_EQ(c.field(p).value, 0x9C7Cu);
  }
}

TEST_F(PortInfoTest, CoSettingsFillTheLeadingFieldsAndTheRestKeepTheirDefaults) {
  CPortInfo p;
  p.Init(0x0100, false);
  const CPortInfo defaults = p;
  // The fields come in the order teletax filter, coTxGain, coRxGain, then ten coefficients, 13 in
  // all. The 14th, ff, would fall beyond the end of coFilterCoeff and must be dropped.
  const std::string all =
      Fields({"7", "9", "1a", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "ff"});  // 14th ignored
  p.SetParam(0x330C, Bytes(all), all.size());
  EXPECT_EQ(p.teletaxFilter, 3);  // 7 & 3
  EXPECT_EQ(p.coTxGain, 9);
  EXPECT_EQ(p.coRxGain, 0x1A);
  const std::array<std::uint8_t, 10> coefficients{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(p.coFilterCoeff, coefficients);

  // The item replaces the settings, as a read of it alone gives them: a
  // single field sets the teletax filter, the rest takes the defaults.
  const std::string one = Fields({"2"});
  p.SetParam(0x330C, Bytes(one), one.size());
  EXPECT_EQ(p.teletaxFilter, 2);
  EXPECT_EQ(p.coTxGain, defaults.coTxGain);
  EXPECT_EQ(p.coRxGain, defaults.coRxGain);
  EXPECT_EQ(p.coFilterCoeff, defaults.coFilterCoeff);

  // An empty value: every default.
  p.SetParam(0x330C, Bytes(all), all.size());
  p.SetParam(0x330C, Bytes(one), 0);
  EXPECT_EQ(p.teletaxFilter, 0);
  EXPECT_EQ(p.coTxGain, defaults.coTxGain);

  // Five fields: two coefficients, the last field lacking its NUL.
  const std::string five = Fields({"1", "2", "3", "40"}) + "41";
  p.SetParam(0x330C, Bytes(five), five.size());
  EXPECT_EQ(p.coFilterCoeff[0], 0x40);
  EXPECT_EQ(p.coFilterCoeff[1], 0x41);
  EXPECT_EQ(p.coFilterCoeff[2], defaults.coFilterCoeff[2]);
  // The default here is 2, so this tells a coefficient put back to its default from one merely
  // zeroed, which coefficient 2, with default 0, can't show.
  EXPECT_EQ(p.coFilterCoeff[8], defaults.coFilterCoeff[8]);
}

TEST_F(PortInfoTest, StaticRoutesAndLocalNetworks) {
  CPortInfo p;
  p.Init(0x0000, false);
  const std::string three = Fields({"a000000", "c0a80001", "ff000000"});
  // The last hex digit of the token is the route's index, so 0x33F3 fills entry 3. The fields are
  // destination, gateway, mask and an optional fourth for routeWan, whose flag stays 0 when the
  // field is absent.
  p.SetParam(0x33F3, Bytes(three), three.size());
  EXPECT_EQ(p.routeDest[3], 0x0A000000u);
  EXPECT_EQ(p.routeGateway[3], 0xC0A80001u);
  EXPECT_EQ(p.routeMask[3], 0xFF000000u);
  EXPECT_EQ(p.routeWan[3].set, 0);

  const std::string four = Fields({"1", "2", "3", "4"});
  p.SetParam(0x33FF, Bytes(four), four.size());
  EXPECT_EQ(p.routeDest[15], 1u);
  EXPECT_EQ(p.routeWan[15].set, 1);
  EXPECT_EQ(p.routeWan[15].value, 4u);

  const std::string net = Fields({"c0a80000", "ffffff00"});
  // Local networks count from 0x33E8, so 0x33EF is entry 7. A value with the address alone leaves
  // the mask at 0.
  p.SetParam(0x33EF, Bytes(net), net.size());
  EXPECT_EQ(p.localNetAddr[7], 0xC0A80000u);
  EXPECT_EQ(p.localNetMask[7], 0xFFFFFF00u);
  const std::string addrOnly = Fields({"a0000"});
  p.SetParam(0x33E8, Bytes(addrOnly), addrOnly.size());
  EXPECT_EQ(p.localNetAddr[0], 0xA0000u);
  EXPECT_EQ(p.localNetMask[0], 0u);
  // Tokens between the two families, and the unused ones, change nothing.
  CPortInfo before = p;
  // 0x33E7 sits just below the first local network token, where an index taken without a lower
  // bound would be -1.
  for (std::uint16_t token : {0x3303, 0x3305, 0x3313, 0x3314, 0x3300, 0x3317, 0x33E7}) {
    p.SetParam(token, Bytes(four), four.size());
  }
  EXPECT_EQ(p.routeDest, before.routeDest);
  EXPECT_EQ(p.options, before.options);
  EXPECT_EQ(p.gainTx, before.gainTx);
}

TEST_F(PortInfoTest, LoadPathCreatesTheRecordWithItsFirstItem) {
  Load(0x3315, 0x0300, Text("9c50"));
  ASSERT_EQ(ConfigPortList().size(), 1u);
  // This pointer is read again after more records have been appended. That works because the list
  // holds its records by pointer, so its growth does not move them.
  const CPortInfo* p = FindPortInfo(3, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->basePort, 0x9C50);
  EXPECT_EQ(p->ipAddress, kDefaultPortIp);
  EXPECT_EQ(p->gainTx, 25);

  Load(0x3301, 0x0300, Text("4"));
  Load(0x3399, 0x0301, Text("1"));  // unknown token: the record still comes into being
  Load(0x3301, 0x0003, Text("8"));  // a CPU primary-rate port gets its type
  ASSERT_EQ(ConfigPortList().size(), 3u);
  EXPECT_EQ(p->options, 4u);
  EXPECT_EQ(p->basePort, 0x9C50);
  EXPECT_EQ(ConfigPortList()[1]->code, 0x0301u);  // the load path appends
  EXPECT_EQ(FindPortInfo(0, 3)->type, PORT_PRI);

  // Every port of the VPN card is the same record.
  Load(0x3301, 0xFB00, Text("1"));
  // Card 0xFB is 251. The items for its ports 0 and 5 land in one record, so the list grows from
  // three to four, and asking for port 9 finds that record as well.
  Load(0x3302, 0xFB05, Text("2"));
  ASSERT_EQ(ConfigPortList().size(), 4u);
  EXPECT_EQ(FindPortInfo(251, 9)->syncPriority, 2);
}

TEST_F(PortInfoTest, FindOrCreateKeepsTheOrderAndTurnsSideSwitchedBasicRatePorts) {
  CPortList list;
  // With the last argument true a new record goes to its place by code: 2/02 is created after 3/00
  // but ends up before it.
  FindOrCreatePortInfo(list, 1, 0, PORT_BCA, true);
  FindOrCreatePortInfo(list, 3, 0, PORT_BCA, true);
  CPortInfo& fax = FindOrCreatePortInfo(list, 2, 2, PORT_CO_FAX, true);
  EXPECT_EQ(fax.coFilterCoeff[8], 15);
  FindOrCreatePortInfo(list, 4, 0, PORT_CO, false);
  FindOrCreatePortInfo(list, 0, 1, PORT_CO, false);  // appended when not sorted
  std::vector<std::uint32_t> codes;
  for (const auto& p : list) codes.push_back(p->code);
  EXPECT_EQ(codes, (std::vector<std::uint32_t>{0x0100, 0x0202, 0x0300, 0x0400, 0x0001}));
  // The append of 0x0001 broke the order, so the list is sorted before the next insertion by code.
  SortPortList(list);
  EXPECT_EQ(list.front()->code, 0x0001u);

  CPortInfo& bri = FindOrCreatePortInfo(list, 1, 8, PORT_T0, true);
  EXPECT_EQ(bri.type, PORT_T0);
  // The option takes effect on the next call for this port: T0 is asked for again, the same record
  // comes back turned to S0, and the list stays at six entries.
  bri.options = PORT_OPT_S0_SIDE;
  CPortInfo& again = FindOrCreatePortInfo(list, 1, 8, PORT_T0, true);
  EXPECT_EQ(&again, &bri);
  EXPECT_EQ(again.type, PORT_S0);
  EXPECT_EQ(list.size(), 6u);
}

TEST_F(PortInfoTest, DeleteParamsRemovesTheMusicSourcesThenThePortItems) {
  auto store = [](std::uint16_t token, std::uint16_t id, const std::string& v) {
    testsupport::LoadItemValue(token, id, v);
  };
  store(0x3301, 0x0102, Text("105"));
  store(0x3306, 0x0102, Text("16"));
  store(0x33F0, 0x0102, Fields({"1", "2", "3"}));
  store(0x3301, 0x0103, Text("105"));     // another port
  store(0x0101, 0x0102, Text("x"));       // another class with the same id
  store(TOKEN_WAIT_MUSIC, ID_SYSTEM, Fields({"1", "102"}));
  // The first field tells a port (1) from a notice (0). Here 102 is a notice's number that happens
  // to equal the port's code, so deleting the port must leave this item alone.
  store(TOKEN_GREETING_MUSIC, ID_SYSTEM, Fields({"0", "102"}));  // a notice, not a port
  // The record keeps the number first and the kind second, the reverse of the item's fields. Index
  // 0 is the wait music, index 1 the greeting.
  ASSERT_EQ(TheConfigImage().system.Record().musicSources[0], (MusicSource{0x0102, 1}));

  CPortInfo p;
  // A loose record is enough: what to delete is found from its code, not from a place in the port
  // list.
  p.Init(0x0102, false);
  EXPECT_TRUE(p.DeleteParams());
  EXPECT_EQ(Stored(0x3301, 0x0102), "<absent>");
  EXPECT_EQ(Stored(0x3306, 0x0102), "<absent>");
  EXPECT_EQ(Stored(0x33F0, 0x0102), "<absent>");
  EXPECT_EQ(Stored(TOKEN_WAIT_MUSIC, ID_SYSTEM), "<absent>");
  EXPECT_NE(Stored(TOKEN_GREETING_MUSIC, ID_SYSTEM), "<absent>");
  EXPECT_NE(Stored(0x3301, 0x0103), "<absent>");
  EXPECT_NE(Stored(0x0101, 0x0102), "<absent>");
  // The system record no longer names the port for the wait music.
  EXPECT_EQ(TheConfigImage().system.Record().musicSources[0], MusicSource{});
  EXPECT_EQ(TheConfigImage().system.Record().musicSources[1], (MusicSource{0x0102, 0}));
}

TEST_F(PortInfoTest, DeleteParamsStopsWhenTheMusicSourceCannotBeCleared) {
  FakeLink link;
  // The link refuses every write, so the first delete sent already fails. The number of sent
  // messages then shows where DeleteParams stopped.
  link.defaultAck = AckResult::NotAcknowledged;
  Prompts().Expect(platform::IDYES);  // stop and be disconnected
  testsupport::LoadItemValue(0x3301, 0x0102, std::string("5", 2));
  testsupport::LoadItemValue(TOKEN_WAIT_MUSIC, ID_SYSTEM, Fields({"1", "102"}));
  ASSERT_EQ(TheConfigImage().system.Record().musicSources[0], (MusicSource{0x0102, 1}));
  CPortInfo p;
  p.Init(0x0102, false);
  EXPECT_FALSE(p.DeleteParams());
  ASSERT_EQ(link.sent.size(), 1u);  // the wait music's delete, nothing after it
  EXPECT_NE(Stored(0x3301, 0x0102), "<absent>");
  // A refused delete leaves the record as it was, still in step with the stored item that names
  // the port.
  EXPECT_EQ(TheConfigImage().system.Record().musicSources[0].port, 0x0102);
}

TEST_F(PortInfoTest, DeleteParamsReportsAFailedDelete) {
  FakeLink link;
  link.defaultAck = AckResult::NotAcknowledged;
  Prompts().Expect(platform::IDYES);  // stop and be disconnected
  testsupport::LoadItemValue(0x3301, 0x0102, std::string("5", 2));
  testsupport::LoadItemValue(0x3302, 0x0102, std::string("1", 2));
  CPortInfo p;
  p.Init(0x0102, false);
  EXPECT_FALSE(p.DeleteParams());
  // No music source names this port, so the one message sent is the delete of its first item, and
  // 0x3302 is not reached.
  EXPECT_EQ(link.sent.size(), 1u);
  EXPECT_NE(Stored(0x3302, 0x0102), "<absent>");  // the later item stays
}

TEST_F(PortInfoTest, DescriptionsByPortType) {
  // Two extensions on the port 3/05, one elsewhere; two trunk lines on the
  // same port, listed by their table in key order.
  testsupport::LoadItems(testsupport::ConfigBuilder()
                             .Extension(0x8002, 0x0305, "202", "")
                             .Extension(0x8001, 0x0305, "201", "")
                             .Extension(0x8003, 0x0306, "203", "")
                             .Number(0x2001, 0x4002, 0x0305)
                             .Number(0x2001, 0x4001, 0x0305)
                             .Items());
  struct Case {
    eKPortType type;
    const char* plain;
    const char* live;  // with destination 0x8001
  } cases[] = {
      {PORT_BCA, "201,202", "201,202/E.201"},
      {PORT_S0, "201,202", ""},
      {PORT_IP, "201,202", ""},
      {PORT_T0, "0-1,0-2", ""},
      {PORT_PRI, "0-1,0-2", ""},
      {PORT_CO, "0-1,0-2", "0-1,0-2/E.201"},
      {PORT_CO_FAX, "0-1,0-2", "0-1,0-2/E.201"},
      {PORT_POPC, "Modem", "Modem/E.201"},
      {PORT_CPU_BCA, "", "/E.201"},
      {PORT_NONE, "", "/E.201"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    CPortInfo p;
    p.Init(0x0305, false);
    p.type = c.type;
    EXPECT_EQ(PortDescription(p).Bytes(), c.plain);
    // 0x7FFF is just below the extension keys, which start at 0x8000, so as a destination it adds
    // nothing and the text equals the plain one.
    EXPECT_EQ(PortDescriptionEx(p, 0x7FFF).Bytes(), c.plain);
    // 0x8001 is extension 201, shown as "/E.201" after the plain text, even when that is empty.
    // For S0, IP, T0 and PRI ports a destination gives an empty text instead.
    EXPECT_EQ(PortDescriptionEx(p, 0x8001).Bytes(), c.live);
  }
}

TEST_F(PortInfoTest, DescriptionsAreEmptyUntilTheTablesAreThere) {
  CPortInfo p;
  p.Init(0x0100, false);
  // One type that lists extensions and one that lists trunk lines are tried, as each reads a
  // different table; this test loads neither.
  p.type = PORT_BCA;
  EXPECT_EQ(PortDescription(p).Bytes(), "");
  p.type = PORT_CO;
  EXPECT_EQ(PortDescription(p).Bytes(), "");
}

TEST_F(PortInfoTest, APortFindsItsRowInAPortListByCode) {
  QComboBox combo;
  // 1/03 is entered twice, at rows 1 and 4, and the search has to return the first.
  FillKeyedRows(combo, {{0x0001, "0/01"}, {0x0103, "1/03"}, {0xFB00, "VPN"}, {0xFEFE, "HDLC"}, {0x0103, "1/03"}});
  struct Case {
    std::uint16_t code;
    int index;
  } cases[] = {{0x0103, 1}, {0xFB00, 2}, {0xFB07, 2}, {0xFEFE, 3}, {0x0001, 0}, {0x0104, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    CPortInfo p;
    p.Init(c.code, false);
    // PortRowCode brings the ports of the VPN card to one key, so 0xFB07 finds row 2, entered as
    // 0xFB00. 0xFEFE keeps its own key, and 0x0104, which has no row, gives -1.
    EXPECT_EQ(FindKeyRow(combo, PortRowCode(static_cast<std::uint16_t>(p.code))), c.index);
  }
  QComboBox empty;
  EXPECT_EQ(FindKeyRow(empty, 0x0103), -1);
}

TEST_F(PortInfoTest, DnsPairGoesToPortZeroOfTheEthernetSlot) {
  const std::string dns = Fields({"8080808", "8080404"});
  SetPortDnsParam(ListToLoad(), 0, Bytes(dns), dns.size());
  const CPortInfo* p = FindPortInfo(0, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->dnsPrimary, 0x08080808u);
  EXPECT_EQ(p->dnsSecondary, 0x08080404u);
  const std::string one = Fields({"1010101"});
  // The second pair has one field: the primary changes and the secondary keeps the value of the
  // earlier item. This differs from 0x330C, where fields left out go back to their defaults.
  SetPortDnsParam(ListToLoad(), 0, Bytes(one), one.size());
  EXPECT_EQ(ConfigPortList().size(), 1u);
  EXPECT_EQ(p->dnsPrimary, 0x01010101u);
  EXPECT_EQ(p->dnsSecondary, 0x08080404u);
}

}  // namespace
}  // namespace systemtest
