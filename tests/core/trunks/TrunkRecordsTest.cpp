// The trunk-line and trunk-number records: key packing by PBX generation, the
// item loaders, free ids, labels, line creation and removal, and the
// references that deletions in other tables clear in the trunk numbers.
#include <gtest/gtest.h>

#include "../../support/RecordsOracle.h"

#include <set>

#include "TrunksTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

#include "rules/ExtensionDelete.h"
#include "rules/NodeDeletions.h"
#include "groups/WorkingModes.h"
#include "image/ConfigImage.h"
#include "rules/TrunkDialogRules.h"
#include "rules/TrunkRules.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"
#include "trunks/TrunkKeyLists.h"

namespace {

class TrunkRecordsTest : public trunkstest::TrunksCoreTest {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    testsupport::ExpectRecordsFollowDataMemory();
    Reset();
  }
  static void Reset() {
    TrunksCoreTest::Reset();
    TheConfigState().PbxGeneration = 6;
  }
  // The stored value without its final NUL (fields joined by "|"), or "<none>".
  static std::string Stored(std::uint16_t token, std::uint16_t id) {
    return testsupport::StoredFieldsWithoutEnd(token, id);
  }
  static CTrunkLineRecords& Lines() { return TheConfigImage().trunkLines; }
  static CTrunkNumberRecords& Numbers() { return TheConfigImage().trunkNumbers; }
};

TEST_F(TrunkRecordsTest, KeysPackNodeAndIdByGenerationAndNeverCollide) {
  struct Case {
    unsigned node, id, generation;
    int key;  // -1: refused
    const char* text;
  } cases[] = {
      {1, 5, 5, 0x4085, "1-5"},
      {1, 5, 6, 0x4205, "1-5"},
      {0, 0, 6, 0x4000, "0-0"},
      {0, 0, 3, 0x4000, "0-0"},      // node 0, id 0 is the same key in either layout
      {2, 7, 6, 0x4407, "2-7"},
      {3, 0, 6, 0x4600, "3-0"},
      {31, 127, 5, 0x4FFF, "31-127"},
      {31, 0, 5, 0x4F80, "31-0"},
      {127, 0, 5, 0x7F80, "127-0"},  // the service node keeps its number: not "31-0"
      {127, 126, 4, 0x7FFE, "127-126"},
      {31, 510, 6, 0x7FFE, "31-510"},
      {31, 511, 6, -1, ""},    // would be 0x7FFF, "none"
      {127, 127, 5, -1, ""},   // 0x7FFF again
      {127, 127, 4, -1, ""},
      {127, 0, 6, -1, ""},     // the service node has no place in the narrower field
      {32, 0, 6, -1, ""},      // would take node 0's key 0x4000
      {33, 5, 5, -1, ""},      // would read back as node 1
      {126, 0, 5, -1, ""},
      {0, 128, 5, -1, ""},     // beyond the node's ids
      {0, 512, 6, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.node << "-" << c.id << " generation " << c.generation);
    const auto key = PackTrunkLineKey(c.node, c.id, c.generation);
    if (c.key < 0) {
      EXPECT_FALSE(key.has_value());
      continue;
    }
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(*key, c.key);
    EXPECT_EQ(FormatCardPort(*key, c.generation), c.text);
    // The new-line dialog reaches the same key from the node and the id it
    // is given (ids up to 127).
    unsigned errorId = 0;
    if (c.id <= 127) {
      EXPECT_EQ(CheckNewTrunkLineKey(c.node, std::to_string(c.id), c.generation, errorId), c.key);
    }
  }
  // Over every node and id of each generation: only nodes 0..31 (and 127 up
  // to generation 5) give keys, each its own, never 0x7FFF; nodes 0..31 read
  // back as themselves.
  for (unsigned generation = 3; generation <= 6; ++generation) {
    SCOPED_TRACE(testing::Message() << "generation " << generation);
    std::set<std::uint16_t> seen;
    for (unsigned node = 0; node <= 130; ++node)
      for (unsigned id = 0; id <= 512; ++id) {
        const auto key = PackTrunkLineKey(node, id, generation);
        if (!key) continue;
        EXPECT_TRUE(node <= 31 || (node == 127 && generation <= 5)) << node;
        EXPECT_NE(*key, 0x7FFF);
        EXPECT_TRUE(seen.insert(*key).second) << node << "-" << id;
        EXPECT_EQ(CardNumberOfKey(*key, generation), node);
        EXPECT_EQ(PortNumberOfKey(*key, generation), id);
      }
    // Only a key with every node bit set reads as the service node; any
    // other key reads its node from the five bits above the id.
    const unsigned shift = generation > 5 ? 9 : 7;
    for (unsigned key = 0x4000; key <= 0x7FFF; ++key) {
      const bool service = generation <= 5 && (key >> 7 & 0x7F) == 0x7F;
      EXPECT_EQ(CardNumberOfKey(static_cast<std::uint16_t>(key), generation), service ? 127 : (key >> shift & 0x1F))
          << key;
    }
  }
  EXPECT_TRUE(PackTrunkLineKey(127, 0, 5).has_value());  // the service node of CNewTkL's list
  unsigned errorId = 0;
  EXPECT_FALSE(CheckNewTrunkLineKey(31, "511", 6, errorId).has_value());
  EXPECT_FALSE(CheckNewTrunkLineKey(32, "1", 6, errorId).has_value());
  EXPECT_FALSE(CheckNewTrunkLineKey(127, "0", 6, errorId).has_value());  // no service node from generation 6
  EXPECT_EQ(errorId, 181u);                                              // Invalid Id!
  EXPECT_EQ(CheckNewTrunkLineKey(2, "7", 6, errorId), 0x4407);
  EXPECT_EQ(CheckNewTrunkLineKey(3, "", 6, errorId), 0x4600);  // no id typed: id 0
  // Without a generation given, a key reads with the configuration's.
  TheConfigState().PbxGeneration = 6;
  EXPECT_EQ(FormatCardPort(0x4205), "1-5");
  TheConfigState().PbxGeneration = 5;
  EXPECT_EQ(FormatCardPort(0x4085), "1-5");
}

TEST_F(TrunkRecordsTest, AnyLineItemCreatesTheLineAndThePortItemPutsItOnItsPort) {
  FeedNumber(0x2004, 0x4003, 0x0B);
  const CTrunkLine* line = Lines().FindByKey(0x4003);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->port.code, 0u);
  EXPECT_EQ(line->options, 0x0Bu);
  EXPECT_TRUE(line->IsIpLine());
  FeedNumber(0x2001, 0x4003, 0x0201);
  ASSERT_EQ(Lines().Count(), 1u);
  EXPECT_EQ(line->port.code, 0x0201u);
  EXPECT_EQ(line->options, 0x0Bu);  // the port item keeps the options
  EXPECT_EQ(line->FormatName(false), "0-3 (2/01)");
  FeedNumber(0x2007, 0x4003, 0x55);  // a token the line does not know
  EXPECT_EQ(line->options, 0x0Bu);
  EXPECT_FALSE(line->IsOnRemoteNode());
  FeedNumber(0x2001, 0x7E01, 0x0202);  // node 31: the own exchange too
  EXPECT_FALSE(Lines().FindByKey(0x7E01)->IsOnRemoteNode());
  FeedNumber(0x2001, 0x4201, 0x0202);
  EXPECT_TRUE(Lines().FindByKey(0x4201)->IsOnRemoteNode());
}

TEST_F(TrunkRecordsTest, FreeIdOnNodeFollowsTheRunFromZero) {
  struct Case {
    std::vector<unsigned> ids;
    unsigned expected;
  } cases[] = {{{}, 0}, {{1, 2}, 0}, {{0, 1, 3}, 2}, {{0, 1, 2}, 3}};
  auto line = [](unsigned node, unsigned id) { FeedNumber(0x2001, *PackTrunkLineKey(node, id, 6), 0x0201); };
  for (const Case& c : cases) {
    Reset();
    for (unsigned id : c.ids) line(2, id);
    line(3, 0);  // another node
    EXPECT_EQ(Lines().FreeIdOnNode(2), c.expected);
  }
  Reset();
  for (unsigned id = 0; id <= 127; ++id) line(0, id);
  EXPECT_EQ(Lines().FreeIdOnNode(0), 127u);  // all taken: the limit, which creation refuses
}

TEST_F(TrunkRecordsTest, TheServiceNodeHasItsOwnIdsAndBelongsToTheOwnExchangeAsNodeThirtyOne) {
  TheConfigState().PbxGeneration = 5;
  FeedNumber(0x2001, 0x4F80, 0x0201);  // 31-0
  FeedNumber(0x2001, 0x7F80, 0x0202);  // 127-0
  FeedNumber(0x2001, 0x7F81, 0x0202);  // 127-1
  FeedNumber(0x2001, 0x4085, 0x0203);  // 1-5, a remote node
  FeedNumber(0x3A02, 0x101F, 1);       // a network node numbered 31
  EXPECT_EQ(Lines().Label(0x7F80), "127-0 (2/02)");
  EXPECT_EQ(Lines().Label(0x4F80), "31-0 (2/01)");
  EXPECT_EQ(Lines().FreeIdOnNode(127), 2u);  // never the used id 0 again
  EXPECT_EQ(Lines().FreeIdOnNode(31), 1u);   // the service node's ids are not node 31's
  EXPECT_FALSE(Lines().FindByKey(0x7F80)->IsOnRemoteNode());
  EXPECT_EQ(Lines().AvailableLines({0x7F81}, true, true, false), (std::vector<std::uint16_t>{0x4F80, 0x7F80}));
  // Deleting node 31 takes the own exchange's lines of both numbers, as it
  // always has; the remote line stays.
  NodeObjectsRemoved removed;
  ASSERT_TRUE(DeleteNodeObjects({0x101F}, removed));
  EXPECT_EQ(removed.trunkLines, 3);
  EXPECT_EQ(Lines().Count(), 1u);
  EXPECT_NE(Lines().FindByKey(0x4085), nullptr);
}

TEST_F(TrunkRecordsTest, LinesAtAPortInKeyOrderOrTheFirstInTableOrder) {
  TheConfigState().PbxGeneration = 5;
  FeedNumber(0x2001, 0x4002, 0x0201);
  FeedNumber(0x2001, 0x4001, 0x0201);
  FeedNumber(0x2001, 0x4085, 0x0202);
  FeedNumber(0x2001, 0x4087, 0xFB03);
  FeedNumber(0x2001, 0x4003, 0xFB03);
  FeedNumber(0x2001, 0x4086, 0x0201);
  EXPECT_EQ(Lines().FormatLinesAt(0x0201, true), "16386");
  EXPECT_EQ(Lines().FormatLinesAt(0x0201, false), "0-1,0-2");
  // Node 1's lines carry node 1's port codes: none is on this system's port.
  EXPECT_EQ(Lines().FormatLinesAt(0x0202, false), "");
  EXPECT_EQ(Lines().FormatLinesAt(0x0202, true), "");
  EXPECT_EQ(Lines().FormatLinesAt(0x0203, false), "");
  EXPECT_EQ(Lines().FormatLinesAt(0x0203, true), "");
  EXPECT_EQ(Lines().FormatLinesAt(0xFB00, false), "0-3");  // any port of the VPN card is the VPN port
  EXPECT_EQ(Lines().Label(0x4085), "1-5 (2/02)");
  EXPECT_FALSE(Lines().Label(0x4089).has_value());
}

TEST_F(TrunkRecordsTest, AddLineWritesItsItemsAndJoinsTheNumberAndRouteZero) {
  ASSERT_EQ(CreateTrunkLine(Lines(), 0x4000, 0x0201, false, false, std::nullopt), store::Creation::Created);
  EXPECT_EQ(Stored(0x2001, 0x4000), "201");
  EXPECT_EQ(Stored(0x2004, 0x4000), "<none>");
  EXPECT_EQ(Stored(0x2301, 0x0300), "<none>");  // not assigned

  ASSERT_EQ(CreateTrunkLine(Lines(), 0x4001, 0x0000, false, true, std::nullopt), store::Creation::Created);
  EXPECT_EQ(Stored(0x2001, 0x4001), "0");
  EXPECT_EQ(Stored(0x2004, 0x4001), "b");
  EXPECT_TRUE(Lines().FindByKey(0x4001)->IsIpLine());
  EXPECT_EQ(CreateTrunkLine(Lines(), 0x4001, 0x0000, false, true, std::nullopt), store::Creation::KeyTaken);  // a key is created once

  Feed(0x2102, 0x0200, "0551234");
  ASSERT_EQ(CreateTrunkLine(Lines(), 0x4002, 0x0202, true, false, std::uint16_t{0x0200}), store::Creation::Created);
  ASSERT_EQ(CreateTrunkLine(Lines(), 0x4003, 0x0203, true, false, std::uint16_t{0x0200}), store::Creation::Created);
  EXPECT_EQ(Stored(0x2106, 0x0200), "4002|4003");
  EXPECT_EQ(Numbers().FindByKey(0x0200)->lines, (std::vector<std::uint16_t>{0x4002, 0x4003}));
  EXPECT_EQ(Stored(0x2301, 0x0300), "4002|4003");
  EXPECT_EQ(Lines().Count(), 4u);
}

TEST_F(TrunkRecordsTest, RemoveLineDeletesItsItemsAndLeavesTheNumbersLists) {
  FeedNumber(0x2001, 0x4001, 0x0201);
  FeedNumber(0x2004, 0x4001, 0x10);
  FeedNumber(0x2009, 0x4001, 0x1);  // any other item of the class with its id
  FeedNumber(0x2001, 0x4002, 0x0202);
  Feed(0x2106, 0x0200, "4001\x7f" "4002");
  Feed(0x2106, 0x0201, "4001");
  Feed(0x2106, 0x0202, "4002");

  ASSERT_TRUE(EraseTrunkLine(Lines(), 0x4001));
  EXPECT_EQ(Lines().FindByKey(0x4001), nullptr);
  for (std::uint16_t token : {0x2001, 0x2004, 0x2009}) EXPECT_EQ(Stored(token, 0x4001), "<none>");
  EXPECT_EQ(Stored(0x2001, 0x4002), "202");
  EXPECT_EQ(Stored(0x2106, 0x0200), "4002");
  EXPECT_EQ(Stored(0x2106, 0x0201), "");  // an emptied list stays as the empty text
  EXPECT_EQ(Stored(0x2106, 0x0202), "4002");
  EXPECT_EQ(Numbers().FindByKey(0x0200)->lines, (std::vector<std::uint16_t>{0x4002}));
  EXPECT_TRUE(Numbers().FindByKey(0x0201)->lines.empty());
}

TEST_F(TrunkRecordsTest, TrunkNumberItemsFillTheirFields) {
  Feed(0x2102, 0x0203, "0551234");
  Feed(0x2104, 0x0203, std::string(40, 'n'));
  Feed(0x2105, 0x0203, "Main line");
  Feed(0x2106, 0x0203, "4001\x7f" "4001\x7f" "4002");
  Feed(0x2106, 0x0203, "4003\x7f" "4001\x7f\x7f" "4004");  // a second item replaces, up to the first empty field
  FeedNumber(0x2103, 0x0203, 0x802);
  FeedNumber(0x2113, 0x0203, 2);
  FeedNumber(0x21E1, 0x0203, 0x8001);
  FeedNumber(0x21F1, 0x0203, 0x0305);
  FeedNumber(0x2141, 0x0203, 3000);
  FeedNumber(0x2162, 0x0203, 0x76);
  FeedNumber(0x215F, 0x0203, 0x2001);  // mode 15
  const CTrunkNumber* tn = Numbers().FindByKey(0x0203);
  ASSERT_NE(tn, nullptr);
  EXPECT_EQ(tn->Number(), 3u);
  EXPECT_EQ(tn->number, "0551234");
  EXPECT_EQ(tn->name.Bytes(), std::string(32, 'n'));
  EXPECT_EQ(tn->lines, (std::vector<std::uint16_t>{0x4003, 0x4001}));
  EXPECT_EQ(tn->options, 0x802u);
  EXPECT_EQ(tn->company, 2);
  EXPECT_EQ(tn->dest[TDC_DESTINATION][1], 0x8001);
  EXPECT_EQ(tn->greetings[1], 0x0305);
  EXPECT_EQ(tn->timeoutEntry[1].set, 1);
  EXPECT_EQ(tn->timeoutEntry[1].value, 3000);
  EXPECT_EQ(tn->timeoutEntry[0].set, 0);
  EXPECT_EQ(tn->dest[TDC_MAX_DURATION][2], 0x76);
  EXPECT_EQ(tn->dest[TDC_ND][15], 0x2001);
  EXPECT_EQ(tn->FormatName().Bytes(), "3-0551234 (Main line)");
  // Without the SIP items: ports 5060, duration 300, not an IP number.
  EXPECT_EQ(tn->proxyPort, 5060);
  EXPECT_EQ(tn->registerPort, 5060);
  EXPECT_EQ(tn->duration, 300u);
  EXPECT_EQ(tn->ipNumber, 0);
  Feed(0x210F, 0x0203, "sip.example.net");
  EXPECT_EQ(tn->ipNumber, 1);
  EXPECT_EQ(Numbers().Label(0x0203), "3-0551234 (Main line)");
  EXPECT_EQ(Numbers().NumberText(0x0203), "0551234");
  EXPECT_FALSE(Numbers().Label(0x0204).has_value());
}

TEST_F(TrunkRecordsTest, PoaAndDdiItemsShareOneFieldTheStoredDdiTableWins) {
  FeedNumber(0x2172, 0x0200, 0x8003);
  EXPECT_EQ(Numbers().FindByKey(0x0200)->dest[TDC_DDI_POA][2], 0x8003);
  FeedNumber(0x21B2, 0x0200, 0x0E05);
  FeedNumber(0x2172, 0x0200, 0x8004);  // as a read, which comes to 0x21B2 last
  EXPECT_EQ(Numbers().FindByKey(0x0200)->dest[TDC_DDI_POA][2], 0x0E05);
  FeedNumber(0x21B2, 0x0200, 0x0E01);
  EXPECT_EQ(Numbers().FindByKey(0x0200)->dest[TDC_DDI_POA][2], 0x0E01);
}

TEST_F(TrunkRecordsTest, KeyListsReadAndWriteAsStored) {
  const std::string stored("4001\0" "4001\0" "4002\0", 15);
  EXPECT_EQ(ParseKeyList(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size()),
            (std::vector<std::uint16_t>{0x4001, 0x4002}));
  const std::string emptyFirst("\0" "4001\0", 6);
  EXPECT_TRUE(ParseKeyList(reinterpret_cast<const std::uint8_t*>(emptyFirst.data()), emptyFirst.size()).empty());
  EXPECT_EQ(KeyListText({0x4001, 0x4a02}), "4001\x7f" "4a02");
  EXPECT_EQ(KeyListText({}), "");
}

TEST_F(TrunkRecordsTest, FreeKeyFollowsTheRunFromNumberZero) {
  EXPECT_EQ(Numbers().FreeKey(), 0x0200);
  auto number = [](unsigned n) { Feed(0x2102, static_cast<std::uint16_t>(0x0200 | n), std::to_string(500 + n)); };
  for (unsigned n : {0u, 1u, 3u}) number(n);
  EXPECT_EQ(Numbers().FreeKey(), 0x0202);
  Reset();
  for (unsigned n = 0; n <= 255; ++n) number(n);
  EXPECT_EQ(Numbers().FreeKey(), 0x02FF);
}

TEST_F(TrunkRecordsTest, AddNumberWritesItsTextsAndDefaultsForTheModesOfCompanyZero) {
  SetModes(0, 2);
  FeedNumber(0x2AF0, 0x0600, 0x8001);  // operator of mode 0; mode 1 has none
  FeedNumber(0x0101, 0x8005, 0xFEFE);          // an extension on the HDLC port
  Feed(0x0102, 0x8005, "4999");
  ASSERT_TRUE(Numbers().Add(0x0204, PbxText::Stored("0551234"), PbxText::Stored("Main"), PbxText::Stored("Head office")));
  EXPECT_EQ(Stored(0x2106, 0x0204), "");
  EXPECT_EQ(Stored(0x2102, 0x0204), "0551234");
  EXPECT_EQ(Stored(0x2104, 0x0204), "Main");
  EXPECT_EQ(Stored(0x2105, 0x0204), "Head office");
  EXPECT_EQ(Stored(0x2103, 0x0204), "2");
  EXPECT_EQ(Stored(0x2113, 0x0204), "0");
  EXPECT_EQ(Stored(0x21E0, 0x0204), "8001");
  EXPECT_EQ(Stored(0x21E1, 0x0204), "0");  // written also when there is no operator
  EXPECT_EQ(Stored(0x21E2, 0x0204), "<none>");
  EXPECT_EQ(Stored(0x21A0, 0x0204), "8005");
  EXPECT_EQ(Stored(0x21A1, 0x0204), "8005");
  const CTrunkNumber* tn = Numbers().FindByKey(0x0204);
  ASSERT_NE(tn, nullptr);
  EXPECT_EQ(tn->options, 2u);
  EXPECT_EQ(tn->dest[TDC_DESTINATION][0], 0x8001);
  EXPECT_EQ(tn->dest[TDC_DATA_64K][1], 0x8005);
  EXPECT_FALSE(Numbers().Add(0x0204, PbxText::Stored("1"), {}, {}));  // a key is created once

  ASSERT_TRUE(Numbers().DeleteRecord(0x0204));
  EXPECT_EQ(Numbers().FindByKey(0x0204), nullptr);
  DataMem().ForEach([](const CDataMemRec& rec) {
    EXPECT_FALSE((rec.Token() & 0xFF00) == 0x2100 && rec.Id() == 0x0204) << std::hex << rec.Token();
  });
}

// The HDLC port's extensions are meant in ascending numeric order: 99 comes
// before 100 and 0100, whatever their order in the table.
TEST_F(TrunkRecordsTest, TheDataDestinationIsTheNumericallyFirstExtensionOnTheHdlcPort) {
  SetModes(0, 2);
  struct Extension {
    std::uint16_t key;
    const char* number;
  };
  for (const Extension& e : {Extension{0x8005, "100"}, Extension{0x8006, "99"}, Extension{0x8007, "0100"}}) {
    FeedNumber(0x0101, e.key, 0xFEFE);
    Feed(0x0102, e.key, e.number);
  }
  EXPECT_EQ(TheConfigImage().extensions.ListOnPort(0xFEFE), "99,0100,100");
  ASSERT_TRUE(Numbers().Add(0x0204, PbxText::Stored("0551234"), PbxText::Stored("Main"), {}));
  EXPECT_EQ(Stored(0x21A0, 0x0204), "8006");
  EXPECT_EQ(Stored(0x21A1, 0x0204), "8006");
}

// Two numbers of company 1 (three modes) and one of a company that does not
// exist, each pointing at extension 0x8001 in several places.
class TrunkCascadeTest : public TrunkRecordsTest {
 protected:
  void SetUp() override {
    TrunkRecordsTest::SetUp();
    SetModes(0, 1);
    SetModes(1, 3);
    for (std::uint16_t key : {0x0200, 0x0201, 0x0202}) {
      FeedNumber(0x2113, key, key == 0x0202 ? 9 : 1);
      for (int m : {0, 2, 5}) {
        for (std::uint16_t base : {0x21E0, 0x2170, 0x21C0, 0x21D0, 0x2190, 0x21A0, 0x2180, 0x2150})
          FeedNumber(static_cast<std::uint16_t>(base | m), key, 0x8001);
        FeedNumber(static_cast<std::uint16_t>(0x21F0 | m), key, 0x0102);
        FeedNumber(static_cast<std::uint16_t>(0x2140 | m), key, 5000);
        FeedNumber(static_cast<std::uint16_t>(0x2160 | m), key, 0x76);
      }
    }
    FeedNumber(0x21E1, 0x0200, 0x8002);  // another extension stays
  }
};

TEST_F(TrunkCascadeTest, AnErasedExtensionLeavesEveryDestinationOfTheModesOfEachCompany) {
  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x8001));
  const CTrunkNumber& tn = *Numbers().FindByKey(0x0200);
  for (int m : {0, 2}) {
    SCOPED_TRACE(m);
    for (int c = 0; c <= TDC_ND; ++c) EXPECT_EQ(tn.dest[static_cast<std::size_t>(c)][static_cast<std::size_t>(m)], 0);
    for (std::uint16_t base : {0x21E0, 0x2170, 0x21C0, 0x21D0, 0x2190, 0x21A0, 0x2180, 0x2150})
      EXPECT_EQ(Stored(static_cast<std::uint16_t>(base | m), 0x0200), "<none>");
    EXPECT_EQ(Stored(static_cast<std::uint16_t>(0x21F0 | m), 0x0200), "102");  // greetings stay
    EXPECT_EQ(Stored(static_cast<std::uint16_t>(0x2140 | m), 0x0200), "1388");
    EXPECT_EQ(Stored(static_cast<std::uint16_t>(0x2160 | m), 0x0200), "76");
  }
  EXPECT_EQ(tn.dest[TDC_DESTINATION][1], 0x8002);
  // Mode 5 is not a mode of company 1: left as it is.
  EXPECT_EQ(tn.dest[TDC_DESTINATION][5], 0x8001);
  EXPECT_EQ(Stored(0x21E5, 0x0200), "8001");
  // A number whose company does not exist is looked at in all sixteen modes.
  const CTrunkNumber& orphan = *Numbers().FindByKey(0x0202);
  EXPECT_EQ(orphan.dest[TDC_DESTINATION][5], 0);
  EXPECT_EQ(Stored(0x21E5, 0x0202), "<none>");
}

TEST_F(TrunkCascadeTest, ADeletedExtensionGoesThroughTheImageIntoTheTrunkNumbers) {
  FeedNumber(0x0101, 0x8001, 0x0101);
  Feed(0x0102, 0x8001, "201");
  ASSERT_TRUE(DeleteExtension(TheConfigImage().extensions, 0x8001));
  EXPECT_EQ(Numbers().FindByKey(0x0201)->dest[TDC_BUSY][2], 0);
  EXPECT_EQ(Stored(0x21D2, 0x0201), "<none>");
}

TEST_F(TrunkCascadeTest, AGroupAndADdiTableAreClearedToo) {
  FeedNumber(0x21C1, 0x0201, 0x2003);
  FeedNumber(0x21B1, 0x0201, 0x0E04);
  FeedNumber(0x21B2, 0x0200, 0x0E04);
  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x2003));
  EXPECT_EQ(Numbers().FindByKey(0x0201)->dest[TDC_MISSED][1], 0);
  EXPECT_EQ(Stored(0x21C1, 0x0201), "<none>");
  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x0E04));
  EXPECT_EQ(Numbers().FindByKey(0x0201)->dest[TDC_DDI_POA][1], 0);
  EXPECT_EQ(Stored(0x21B1, 0x0201), "<none>");
  EXPECT_EQ(Stored(0x21B2, 0x0200), "<none>");
  // A POA extension in that slot is never taken for the table; the slot
  // shows it once the table's item is gone, as a read does.
  EXPECT_EQ(Stored(0x2170, 0x0200), "8001");
  EXPECT_EQ(Numbers().FindByKey(0x0200)->dest[TDC_DDI_POA][2], 0x8001);
  // A route key names nothing the trunk numbers hold.
  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x0301));
  EXPECT_EQ(Stored(0x21E0, 0x0200), "8001");
}

TEST_F(TrunkCascadeTest, ADeletedWorkingModeClearsThatModeOfTheCompanysNumbers) {
  ASSERT_TRUE(Numbers().DeleteWorkingModeReferences(1, 2));
  for (std::uint16_t key : {0x0200, 0x0201}) {
    SCOPED_TRACE(key);
    const CTrunkNumber& tn = *Numbers().FindByKey(key);
    for (int c = 0; c <= TDC_ND; ++c) EXPECT_EQ(tn.dest[static_cast<std::size_t>(c)][2], 0);
    EXPECT_EQ(tn.greetings[2], 0);
    EXPECT_EQ(tn.timeoutEntry[2].set, 0);
    for (std::uint16_t base : {0x2170, 0x21E0, 0x2150, 0x2180, 0x2190, 0x21A0, 0x21B0, 0x21C0, 0x21D0, 0x21F0, 0x2140})
      EXPECT_EQ(Stored(static_cast<std::uint16_t>(base | 2), key), "<none>");
    EXPECT_EQ(Stored(0x21E0, key), "8001");  // other modes stay
    EXPECT_EQ(tn.dest[TDC_DESTINATION][0], 0x8001);
  }
  // Another company's number keeps its mode 2.
  EXPECT_EQ(Stored(0x21E2, 0x0202), "8001");
  EXPECT_EQ(Numbers().FindByKey(0x0202)->greetings[2], 0x0102);
}

TEST_F(TrunkCascadeTest, AnErasedCompanyMovesItsNumbersToCompanyZero) {
  ASSERT_TRUE(Numbers().DeleteCompanyReferences(1));
  EXPECT_EQ(Numbers().FindByKey(0x0200)->company, 0);
  EXPECT_EQ(Numbers().FindByKey(0x0201)->company, 0);
  EXPECT_EQ(Stored(0x2113, 0x0200), "0");
  EXPECT_EQ(Stored(0x2113, 0x0201), "0");
  EXPECT_EQ(Numbers().FindByKey(0x0202)->company, 9);
  EXPECT_EQ(Stored(0x2113, 0x0202), "9");
}

}  // namespace
