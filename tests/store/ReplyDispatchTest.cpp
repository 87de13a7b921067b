// The reply dispatcher: which codes are replies, what each reply leaves in
// its flags and buffers, and data items stored in the data memory. Frames are
// fed through the link window's assembler as the link delivers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "store/DataMem.h"
#include "store/ImageHooks.h"
#include "store/PbxFrames.h"
#include "store/PbxLinkWindow.h"
#include "store/PbxReplies.h"
#include "store/PbxStatus.h"
#include "support/AppFixture.h"
#include "support/ConfigFixture.h"
#include "support/ItemFeed.h"
#include "support/StoredItems.h"

// A namespace of its own: the store tests compile in batches, whose
// file-local names must not meet.
namespace reply_dispatch_test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace store;


using testsupport::bytes::Text;

Bytes Frame(std::uint16_t parameter, std::uint16_t code, const Bytes& payload = {}) {
  return BuildReplyFrame(parameter, code, payload.data(), static_cast<std::uint16_t>(payload.size()));
}

void Feed(const Bytes& bytes) { PbxLinkWindow().Feed(bytes.data(), bytes.size()); }

// 8-byte entry of a card port-state list: A (u32), B low (u16), B high, unused.
void PutCardEntry(Bytes& out, std::uint32_t a, std::uint32_t b) {
  const std::uint8_t e[8] = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a >> 8),
                             static_cast<std::uint8_t>(a >> 16), static_cast<std::uint8_t>(a >> 24),
                             static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(b >> 8),
                             static_cast<std::uint8_t>(b >> 16), 0xEE};
  out.insert(out.end(), e, e + 8);
}

// 8-byte entry of a node port-state list.
void PutNodeEntry(Bytes& out, std::uint8_t card, std::uint8_t channel, std::uint8_t flag, std::uint8_t state,
                  std::uint16_t key, std::uint8_t tei, std::uint8_t port) {
  const std::uint8_t e[8] = {card, channel, flag, state, static_cast<std::uint8_t>(key),
                             static_cast<std::uint8_t>(key >> 8), tei, port};
  out.insert(out.end(), e, e + 8);
}

class ReplyDispatchTest : public testsupport::AppFixture {};

TEST_F(ReplyDispatchTest, RepliesSetTheirFlagsAndEveryOtherCodeIsAnItem) {
  struct Case {
    std::uint16_t code;
    bool item;
  };
  const Case cases[] = {
      {0xFF10, false}, {0xFF11, false}, {0xFF12, false}, {0xFF14, false}, {0xFF40, false}, {0xFF4F, false},
      {0xFF17, false}, {0xFF1B, false},  // port states outside diagnostic mode: dropped, not items
      {0xFF15, true},  {0xFF1C, true},  {0xFF3F, true},  {0xFF50, true},  {0x0102, true},  {0x0000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    testsupport::EmptyConfiguration();
    ReplyFlags() = {};
    Feed(Frame(0x8001, c.code, Text("12c")));
    const CDataMemRec* rec = DataMem().Lookup(c.code, 0x8001);
    ASSERT_EQ(rec != nullptr, c.item);
    if (rec) {
      EXPECT_EQ(rec->ValueView(), std::string_view("12c\0", 4));
    }
  }
  ReplyFlags() = {};
  Feed(Frame(0, 0xFF10));
  Feed(Frame(0, 0xFF12));
  Feed(Frame(0, 0xFF14));
  EXPECT_EQ(ReplyFlags().AckReceived, 1);
  EXPECT_EQ(ReplyFlags().ReadReplied, 1);
  EXPECT_EQ(ReplyFlags().SaveEndReplied, 1);
  EXPECT_EQ(ReplyFlags().IdentReplied, 0);
}

TEST_F(ReplyDispatchTest, AnItemReplacesTheStoredOneWithTheSameKey) {
  Feed(Frame(0x8001, 0x0102, Text("Alice")));
  Feed(Frame(0x8001, 0x0102, Text("Bob")));
  Feed(Frame(0x8002, 0x0102, {}));  // an empty value is kept as it came
  EXPECT_EQ(DataMem().Size(), 2u);
  EXPECT_EQ(DataMem().Lookup(0x0102, 0x8001)->ValueView(), std::string_view("Bob\0", 4));
  EXPECT_EQ(DataMem().Lookup(0x0102, 0x8002)->ValueLength(), 0);
}

// Three frames with noise around them, cut in two at every byte: the same
// items and the same read reply whatever the cut.
TEST_F(ReplyDispatchTest, FramesCutAtEveryByteGiveTheSameResult) {
  Bytes stream = {0x00, 0x41};
  for (const Bytes& f : {Frame(0x8001, 0x0102, Text("Alice")), Frame(0x0500, 0x2718, Text("6")),
                         Frame(6, 0xFF12)}) {
    stream.insert(stream.end(), f.begin(), f.end());
    stream.push_back(0x55);  // noise between frames
  }
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    SCOPED_TRACE(cut);
    testsupport::EmptyConfiguration();
    ReplyFlags() = {};
    PbxLinkWindow().ResetAssembler();
    PbxLinkWindow().Feed(stream.data(), cut);
    PbxLinkWindow().Feed(stream.data() + cut, stream.size() - cut);
    ASSERT_EQ(DataMem().Size(), 2u);
    EXPECT_EQ(DataMem().Lookup(0x0102, 0x8001)->ValueView(), std::string_view("Alice\0", 6));
    EXPECT_EQ(ReplyFlags().ReadReplied, 1);
  }
}

TEST_F(ReplyDispatchTest, EquipmentReplyFillsAtMost64PositionsAndSetsTheGeneration) {
  Bytes payload;
  for (int i = 0; i < 70; ++i) {
    const std::uint8_t e[5] = {static_cast<std::uint8_t>(10 + i), 3, 4, 5, 6};
    payload.insert(payload.end(), e, e + 5);
  }
  Feed(Frame(0x0105, 0xFF13, payload));
  const ReportedEquipment& eq = PbxReportedEquipment();
  EXPECT_EQ(theApp().PbxGeneration, 5u);
  EXPECT_EQ(ReplyFlags().ReadReplied, 1);
  EXPECT_EQ(eq.systemType, 10);           // entry 0
  EXPECT_EQ(eq.cardType[1], 11);
  EXPECT_EQ(eq.cardType[63], 73);
  EXPECT_EQ(eq.plugInType[63][3], 6);
  EXPECT_EQ(eq.cardType[4], 2);           // first of a group of four: reset, not taken
  EXPECT_EQ(eq.plugInType[4][0], 1);
  EXPECT_EQ(ApplyEquipmentBlock({0x0105, 0xFF13, payload.data(), static_cast<std::uint16_t>(payload.size())}), 64u);

  // No entries: every position back to empty, the system type kept.
  Feed(Frame(0x0006, 0xFF13));
  EXPECT_EQ(theApp().PbxGeneration, 6u);
  EXPECT_EQ(eq.systemType, 10);
  EXPECT_EQ(eq.cardType[1], 1);
  EXPECT_EQ(eq.cardType[8], 2);
  EXPECT_EQ(eq.plugInType[1][2], 1);
}

TEST_F(ReplyDispatchTest, CardPortStatesInDiagnosticMode) {
  theApp().DiagnosticMode = 1;
  Bytes two;
  PutCardEntry(two, 5, 0x011234);
  PutCardEntry(two, 0xFFFFFFFF, 0);
  Feed(Frame(7, 0xFF17, two));
  EXPECT_EQ(CardPortStates().received[7], 1);
  EXPECT_EQ(CardPortStates().text[7], "70196\x7F" "5\x7F" "0\x7F" "4294967295");

  Feed(Frame(0xFC, 0xFF17, two));  // the node's card list is text 64
  EXPECT_EQ(CardPortStates().received[64], 1);
  EXPECT_FALSE(CardPortStates().text[64].empty());

  Feed(Frame(65, 0xFF17, two));  // no such position: dropped
  for (int i = 0; i < 64; ++i)
    if (i != 7) {
      EXPECT_EQ(CardPortStates().received[i], 0) << i;
    }
  EXPECT_TRUE(DataMem().Empty());

  // A long list stays within 999 characters and ends with a whole entry.
  Bytes many;
  for (int i = 0; i < 200; ++i) PutCardEntry(many, 1000000 + i, 0x0FFFFF);
  Feed(Frame(7, 0xFF17, many));
  const std::string& text = CardPortStates().text[7];
  EXPECT_LE(text.size(), kCardPortTextMax);
  EXPECT_EQ(text.size(), 991u);  // 62 entries of 15 characters and their separators
  EXPECT_EQ(text.substr(text.rfind('\x7F') - 7), "1048575\x7F" + std::to_string(1000000 + 61));
}

TEST_F(ReplyDispatchTest, NodePortStatesGoToTheListTheFirstEntryNames) {
  theApp().DiagnosticMode = 1;
  // A CPU card at position 2, cards of type 5 everywhere else, as a read gives them.
  testsupport::ConfigBuilder cards;
  for (std::uint16_t position = 0; position < store::kCardPositions; ++position)
    cards.Card(position, position == 2 ? 2 : 5, 1, 1, 1, 1);
  testsupport::LoadItems(cards.Items());
  TheConfigImage().FinishLoad();
  NodePortStateTexts& states = NodePortStates();

  Bytes one;
  PutNodeEntry(one, 3, 1, 0, 2, 0x8001, 0, 5);
  Feed(Frame(0, 0xFF1B, one));
  EXPECT_EQ(states.defaultList, "32769\x7F" "3\x7F" "33554693");
  EXPECT_EQ(states.defaultReceived, 1);
  EXPECT_EQ(states.otherReceived, 0);

  struct Case {
    std::uint8_t card, channel;
    std::string NodePortStateTexts::*list;
    int subUnit;  // -1: not a sub-unit list
  };
  const Case cases[] = {
      {2, 0, &NodePortStateTexts::t2List, -1},
      {2, 3, nullptr, 1},
      {2, 5, nullptr, 3},
      {2, 6, &NodePortStateTexts::defaultList, -1},
      {3, 0, &NodePortStateTexts::defaultList, -1},  // not a CPU card
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.card) << "/" << int(c.channel));
    states = {};
    Bytes list;
    PutNodeEntry(list, c.card, c.channel, 1, 1, 0x0203, 1, 0);
    PutNodeEntry(list, 70, 0, 0, 0, 0, 0, 0);  // no such card position: skipped
    Feed(Frame(0, 0xFF1B, list));
    const std::string& text = c.subUnit >= 0 ? states.subUnitList[c.subUnit] : states.*(c.list);
    EXPECT_EQ(text, "66051\x7F" + std::to_string(c.card) + "\x7F" + std::to_string(1 << 24 | 1 << 16 | c.channel << 8));
    const bool isDefault = c.list == &NodePortStateTexts::defaultList;
    EXPECT_EQ(states.defaultReceived, isDefault ? 1 : 0);
    EXPECT_EQ(states.otherReceived, isDefault ? 0 : 1);
  }

  // No entries: both lists count as received.
  states = {};
  Feed(Frame(0, 0xFF1B));
  EXPECT_EQ(states.defaultReceived, 1);
  EXPECT_EQ(states.otherReceived, 1);

  // The default list stays within 5000 characters.
  Bytes many;
  for (int i = 0; i < 400; ++i) PutNodeEntry(many, 3, 1, 2, 3, 0xFFFF, 0xFF, 9);
  Feed(Frame(0, 0xFF1B, many));
  EXPECT_LE(states.defaultList.size(), kNodeListTextMax);
  EXPECT_GT(states.defaultList.size(), 4900u);
}

TEST_F(ReplyDispatchTest, SlotKindIsTheConfiguredCardOfThePosition) {
  testsupport::LoadItemValue(TOKEN_CARD_POSITION, 4, {2, 5, 1, 1, 1});
  testsupport::LoadItemValue(TOKEN_CARD_POSITION, 5, {});
  EXPECT_EQ(GetSlotKind(4), 2);
  EXPECT_EQ(GetSlotKind(5), 0);  // an empty code: no card type
  EXPECT_EQ(GetSlotKind(6), 1);  // no code: the empty position
  EXPECT_EQ(GetSlotKind(64), 0);
  EXPECT_EQ(GetSlotKind(-1), 0);
}

TEST_F(ReplyDispatchTest, NodeDataOnlyForTheNodeAskedFor) {
  theApp().NodeDataReply.awaitedNode = 3;
  Feed(Frame(4, 0xFF19, Text("other")));
  EXPECT_EQ(theApp().NodeDataReply.replied, 0);
  EXPECT_TRUE(DataMem().Empty());

  Bytes big(150, 'n');
  Feed(Frame(3, 0xFF19, big));
  EXPECT_EQ(theApp().NodeDataReply.replied, 1);
  EXPECT_EQ(theApp().NodeDataReply.length, 101);
  EXPECT_EQ(theApp().NodeDataReply.data[100], 'n');
}

TEST_F(ReplyDispatchTest, PingReplyFillsTheRecordOfItsAddress) {
  CPingInfo& known = theApp().PingRecords.emplace_back();
  known.address = 0xC0A80001;
  known.state = 1;
  Bytes payload = Text("c0a80001");
  Bytes result(120, 'r');
  payload.insert(payload.end(), result.begin(), result.end());
  Feed(Frame(3, 0xFF1A, payload));
  EXPECT_EQ(known.state, 0);
  EXPECT_EQ(known.replyLength, 103);
  EXPECT_EQ(known.replyText.substr(0, 9), std::string("c0a80001\0", 9));

  Feed(Frame(3, 0xFF1A, Text("c0a80002")));  // nobody pinged it
  EXPECT_EQ(theApp().PingRecords.size(), 1u);
  EXPECT_TRUE(DataMem().Empty());
}

TEST_F(ReplyDispatchTest, StatusAndIdentificationAreKeptWithinTheirBuffers) {
  int refreshed = 0;
  PbxReplyHooks().refreshStatus = [&] { ++refreshed; };
  Feed(Frame(0, 0xFF16, Bytes{'1', '8', 0, 'c', '1', 'f', 0, '1', '7', '3', 'b', 0, '1', 'e', 0, '2', 0}));
  EXPECT_EQ(theApp().StatusReplied, 1);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(ThePbxStatusBlock().Field(1), "c1f");
  EXPECT_EQ(ThePbxStatusBlock().Field(4), "2");

  Feed(Frame(0, 0xFF16, Bytes(300, '7')));
  EXPECT_EQ(ThePbxStatusBlock().Length(), PbxStatusBlock::kSize);

  Feed(Frame(0, 0xFF18, Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ")));
  EXPECT_EQ(ReplyFlags().IdentReplied, 1);
  EXPECT_EQ(IdentText(), "ABCDEFGHIJKLMNOPQRS");
  Feed(Frame(0, 0xFF18, Text("short")));
  EXPECT_EQ(IdentText(), "short");
}

}  // namespace
}  // namespace reply_dispatch_test
