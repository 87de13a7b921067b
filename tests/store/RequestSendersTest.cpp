// The request senders end to end against the fake PBX over loopback, and the
// store's item setters over the real programming link.
#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "connection/LinkState.h"
#include "image/ConfigImage.h"
#include "platform/Messages.h"
#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/PbxFrames.h"
#include "store/PbxLinkWindow.h"
#include "store/PbxReplies.h"
#include "store/PbxRequests.h"
#include "store/PbxStatus.h"
#include "store/ProgrammingLink.h"
#include "store/ReplyWait.h"
#include "support/AppFixture.h"
#include "support/ConfigGenerator.h"
#include "support/ConfigFixture.h"
#include "support/FakePbx.h"
#include "support/ItemFeed.h"
#include "support/StoredItems.h"

// A namespace of its own: the store tests compile in batches, whose
// file-local names must not meet.
namespace request_senders_test {
namespace {

using namespace std::chrono_literals;
using namespace store;
using testsupport::Bytes;
using testsupport::FakePbx;
using testsupport::PumpUntil;


using testsupport::bytes::Text;

// Gives the value held in the data memory, or the two bytes EE EE when there is no item. An item
// stored with an empty value comes back as an empty vector, so a comparison can tell the two
// apart.
Bytes Stored(std::uint16_t token, std::uint16_t id) {
  const CDataMemRec* rec = DataMem().Lookup(token, id);
  return rec ? Bytes(rec->Value(), rec->Value() + rec->ValueLength()) : Bytes{0xEE, 0xEE};
}

// Each test gets its own fake PBX, connected over loopback before the body runs. The link, the
// data memory and the reply flags are process-wide, so the tests reach them through accessors and
// the fixture puts the link back afterwards.
class RequestSendersTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    InstallProgrammingLink();
    ASSERT_TRUE(testsupport::ConnectProgrammingSocket(fake_, &PbxLinkWindow()));
    // The client side can finish connecting before the fake has accepted, so this waits for the
    // fake's side too. Otherwise a test that drops the client at once could find none.
    ASSERT_TRUE(fake_.WaitUntil([&] { return fake_.ClientConnected(); }, 5s));
    // 6 lies in the accepted range of 3 to 6. Tests that need another generation set it themselves
    // or let a read replace it.
    theApp().PbxGeneration = 6;
  }
  void TearDown() override {
    // The links are closed while fake_ still exists, because gtest destroys the fixture's members
    // only after TearDown has returned.
    connection::ResetLinks();
    SetPbxLink(nullptr);
    AppFixture::TearDown();
  }
  // The requests the fake has received once `count` have arrived.
  std::vector<testsupport::FakeRequest> Received(std::size_t count) {
    // An EXPECT is used because ASSERT macros can't be used in a function that returns a value. On
    // a time-out the list is simply shorter, so callers assert its size before indexing it.
    EXPECT_TRUE(fake_.WaitForRequests(count, 3s));
    return fake_.Requests();
  }
  // A CPU card at every position, as a read gives it.
  static void LoadCpuCards() {
    // Card type 2 is the CPU card. The node port-state tests need it because entries of a CPU card
    // can go to sub-unit lists, while those of other cards go to the default list.
    testsupport::ConfigBuilder cards;
    for (std::uint16_t position = 0; position < store::kCardPositions; ++position) cards.Card(position, 2, 1, 1, 1, 1);
    testsupport::LoadItems(cards.Items());
    TheConfigImage().FinishLoad();
  }

  FakePbx fake_;
};

// A read in mode 0 sends three requests in a fixed order, 0xFF01, 0xFF07 and 0xFF08, and must
// release the link lock when it ends.
TEST_F(RequestSendersTest, FullReadStoresEveryItemAndEndsWithTheEquipment) {
  // Differs from the 6 given by SetUp, so finding 5 after the read shows that the read itself set
  // the generation.
  fake_.SetGeneration(5);
  // Entry 0 carries the system type in its first byte, here 7. Entry 1 describes card position 1,
  // whose card type is 3.
  fake_.SetEquipment({{7, 0, 0, 0, 0}, {3, 4, 1, 1, 1}});
  std::size_t generated = 0;
  testsupport::GenerateConfiguration(3000, [&](const testsupport::GeneratedItem& item) {
    fake_.SetItem(item.token, item.id, Bytes(item.value.begin(), item.value.end()));
    ++generated;
  });
  ASSERT_TRUE(ReadPbxConfiguration(0));

  // The fake's own list is the reference, not the generated count, since it also contains the
  // generation item.
  std::vector<testsupport::FakeItem> items = fake_.Items();
  ASSERT_EQ(DataMem().Size(), items.size());
  for (const auto& item : items) ASSERT_EQ(Stored(item.token, item.id), item.value) << item.token << "/" << item.id;
  EXPECT_EQ(theApp().PbxGeneration, 5u);
  EXPECT_EQ(PbxReportedEquipment().systemType, 7);
  EXPECT_EQ(PbxReportedEquipment().cardType[1], 3);
  std::vector<std::uint16_t> codes;
  for (const auto& r : fake_.Requests()) codes.push_back(r.code);
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{0xFF01, 0xFF07, 0xFF08}));
  EXPECT_FALSE(theApp().LinkLock.IsAcquired());
  EXPECT_GE(generated, 3000u);
}

// Noise before every frame and every frame one byte per send.
TEST_F(RequestSendersTest, ReadOfItemsAloneSurvivesNoiseAndSplitFrames) {
  for (int i = 0; i < 40; ++i) fake_.SetTextItem(0x2D01, static_cast<std::uint16_t>(i), "entry " + std::to_string(i));
  fake_.SetNoise(true);
  fake_.SetSplitFrames(true);
  // Mode 1 sends the single request 0xFF07, where mode 0 sends three, and must recognise the end
  // of the read without equipment data.
  fake_.SetReadEndsWithEquipment(false);
  ASSERT_TRUE(ReadPbxConfiguration(1));
  EXPECT_EQ(DataMem().Size(), 41u);  // and the generation item
  EXPECT_EQ(Stored(0x2D01, 39), Text("entry 39"));
  ASSERT_EQ(fake_.RequestCount(), 1u);
  EXPECT_EQ(fake_.Requests()[0].code, 0xFF07);
}

// The fake has more than 12 items to send, so a count of 12 shows that the items delivered before
// the drop stay in the data memory. A partial read does not count as an offline change, and the
// lock is released on failure too.
TEST_F(RequestSendersTest, ALinkLostInTheMiddleOfAReadFailsAndKeepsWhatWasRead) {
  for (int i = 0; i < 20; ++i) fake_.SetTextItem(0x0102, static_cast<std::uint16_t>(0x8000 + i), "x");
  fake_.DropLinkAfterItems(12);
  // The answer has to be queued before the call, because the message is shown while
  // ReadPbxConfiguration is still running.
  Prompts().Expect(platform::IDOK, "Connection to pabx hang up during configuration's reading!");
  EXPECT_FALSE(ReadPbxConfiguration(0));
  EXPECT_EQ(DataMem().Size(), 12u);
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_FALSE(theApp().LinkLock.IsAcquired());
  EXPECT_TRUE(Prompts().AllAnswered());
}

// With no link at the start the read only returns false. The hang-up message belongs to a link
// lost during a read.
TEST_F(RequestSendersTest, ARefusedReadShowsNothing) {
  connection::Disconnect();
  EXPECT_FALSE(ReadPbxConfiguration(0));
  EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(RequestSendersTest, ConfigVersionIsTheLowByteOfTheGenerationItem) {
  struct Case {
    const char* value;  // null: no item
    unsigned generation;
    bool online;
  };
  // Values are hexadecimal text: "106" is 0x106, whose low byte is 6, and "ff03" gives 3. Only 3
  // to 6 count as on line, so 2 and 7 mark both edges, and a missing item gives generation 0.
  const Case cases[] = {{"106", 6, true}, {"3", 3, true},  {"6", 6, true}, {"7", 7, false},
                        {"2", 2, false},  {"ff03", 3, true}, {nullptr, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "absent");
    // Without this the "absent" case would still find the item of the case before it.
    DataMem().Clear();
    if (c.value) DataMem().Store(TOKEN_PBX_GENERATION, ID_SYSTEM, c.value, std::strlen(c.value) + 1);
    // No case expects 99, so an output left unwritten would show, even where 0 is expected.
    unsigned generation = 99;
    EXPECT_EQ(CheckConfigVersion(generation), c.online);
    EXPECT_EQ(generation, c.generation);
  }
}

TEST_F(RequestSendersTest, AGenerationOutside3To6GoesOffLineKeepingTheConfiguration) {
  for (unsigned generation : {7u, 2u}) {
    SCOPED_TRACE(generation);
    // Each round ends disconnected, so the next one needs a fresh connection. The wait that
    // follows keeps the old client from being taken for the new one.
    connection::ResetLinks();
    ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 5s));
    ASSERT_TRUE(testsupport::ConnectProgrammingSocket(fake_, &PbxLinkWindow()));
    DataMem().Clear();
    fake_.SetGeneration(generation);
    fake_.SetTextItem(0x0102, 0x8001, "Alice");
    // The read succeeds whatever the generation is. Refusing it is left to
    // CheckPbxGenerationOnline, which is why the items are already stored when the link is
    // dropped.
    ASSERT_TRUE(ReadPbxConfiguration(0));
    char number[8];
    // The generation is padded to three digits, so 7 is shown as "(007)".
    std::snprintf(number, sizeof number, "(%03u)", generation);
    Prompts().Expect(platform::IDOK, std::string(number) + "\ndoesn't fall between");
    EXPECT_FALSE(CheckPbxGenerationOnline());
    EXPECT_EQ(theApp().PbxGeneration, generation);
    EXPECT_FALSE(connection::IsConnected());
    EXPECT_EQ(Stored(0x0102, 0x8001), Text("Alice"));
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_NE(Prompts().Shown()[0].text.find("(003...006)"), std::string::npos);
    // Each round expects exactly one message, so those of the round before must go.
    Prompts().ClearShown();
  }
  // In range: stays on line, nothing shown.
  DataMem().Store(TOKEN_PBX_GENERATION, ID_SYSTEM, "4", 2);
  EXPECT_TRUE(CheckPbxGenerationOnline());
  EXPECT_EQ(theApp().PbxGeneration, 4u);
}

// The store's setters over the programming link: what the PBX acknowledges
// is what it holds.
TEST_F(RequestSendersTest, WritesAndDeletesReachThePbx) {
  // Numbers travel as lower-case hexadecimal text with a closing zero: 300 is 0x12C, stored as
  // "12c".
  EXPECT_TRUE(SetNumberParam(0x0101, 0x8001, 300));
  EXPECT_EQ(fake_.Item(0x0101, 0x8001), Text("12c"));
  // The 0x7F separator becomes a zero byte, and one more zero closes the text. The literal is
  // split because "\x7Fb" would take the b as a further hex digit.
  EXPECT_TRUE(SetTextParam(0x0102, 0x8001, PbxText::Stored(std::string("a\x7F" "b"))));
  EXPECT_EQ(fake_.Item(0x0102, 0x8001), (Bytes{'a', 0, 'b', 0}));
  EXPECT_TRUE(DeleteParam(0x0101, 0x8001));
  EXPECT_FALSE(fake_.Item(0x0101, 0x8001).has_value());
  EXPECT_EQ(DataMem().Lookup(0x0101, 0x8001), nullptr);
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_FALSE(theApp().LinkLock.IsAcquired());

  // Of the three calls only the two setters use 0xFF02; the delete goes out under another code.
  // The item's id travels in arg1 and its token in arg2.
  const auto writes = fake_.RequestsWithCode(0xFF02);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].arg1, 0x8001);
  EXPECT_EQ(writes[0].arg2, 0x0101);
}

// The answer decides the result: IDNO makes the setter return true although nothing was
// acknowledged, and IDYES runs LinkLostHook once and makes the call return false.
TEST_F(RequestSendersTest, AnUnacknowledgedWriteAsksWhetherToStop) {
  fake_.SetAcknowledge(false);
  fake_.SetSilencePassesAtOnce(true);  // each wait ends without taking its time
  int lost = 0;
  // The hook does the disconnecting here, so the closed link checked at the end also shows that
  // the hook ran.
  LinkLostHook() = [&] {
    ++lost;
    connection::Disconnect();
  };
  Prompts().Expect(platform::IDNO, "Record saving failed!");
  EXPECT_TRUE(SetNumberParam(0x0101, 0x8001, 1));  // carry on
  EXPECT_EQ(lost, 0);
  Prompts().Expect(platform::IDYES, "Record erase failed");
  EXPECT_FALSE(DeleteParam(0x0101, 0x8001));  // stop and be disconnected
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_TRUE(Prompts().AllAnswered());
}

// Unlike silence on a live link, a link that drops during the wait raises no prompt. The setter
// returns true, the value stays in the data memory and ModifiedOffline is set.
TEST_F(RequestSendersTest, AWriteWhoseLinkIsLostIsKeptForLaterWithoutAQuestion) {
  fake_.SetAcknowledge(false);
  QObject context;
  // The timer fires from the event loop that runs while the setter waits. Tying it to context
  // cancels it if the test leaves before the 100 ms are over.
  QTimer::singleShot(100, &context, [this] { fake_.DropClient(); });
  EXPECT_TRUE(SetNumberParam(0x0101, 0x8001, 7));
  EXPECT_EQ(theApp().ModifiedOffline, 1);
  EXPECT_EQ(Stored(0x0101, 0x8001), Text("7"));
  EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(RequestSendersTest, SaveAnnouncementsByPartFlags) {
  struct Case {
    unsigned flags;
    std::uint16_t code;
  };
  // Bit 0 decides first: 0x07 gives the same code as 0x01. Without it, 0x06 and 0x04 differ only
  // in bit 1 and get different codes, and no flags at all count as 0x01.
  const Case cases[] = {{0x01, 0xFF04}, {0x06, 0xFF0A}, {0x04, 0xFF10}, {0x00, 0xFF04}, {0x07, 0xFF04}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    fake_.ClearRequests();
    // Set beforehand so that the 0 checked below must come from StartPbxSave. A flag left from an
    // earlier reply would look like the answer to this save.
    ReplyFlags().ReadReplied = 1;
    EXPECT_TRUE(StartPbxSave(c.flags));
    EXPECT_EQ(ReplyFlags().ReadReplied, 0);
    auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, c.code);
    EXPECT_EQ(requests[0].parameter, 0);
  }
  // A PBX of generation 1 does not acknowledge: nothing awaited.
  fake_.SetAcknowledge(false);
  theApp().PbxGeneration = 1;
  EXPECT_TRUE(StartPbxSave(1));
  EXPECT_FALSE(theApp().LinkLock.IsAcquired());
  // Refused while another reply is awaited: a failure, not a success.
  theApp().LinkLock.Acquire();
  // The test holds the lock itself, which stands for another request still waiting for its reply.
  EXPECT_FALSE(StartPbxSave(1));
  theApp().LinkLock.Release();
}

TEST_F(RequestSendersTest, TableResetRunsTheReloadItsFlagsAskFor) {
  std::vector<int> reloads;
  PbxRequestHooks().runReload = [&](int mode) { reloads.push_back(mode); };
  struct Case {
    std::uint16_t flags;
    std::vector<int> reloads;
  };
  // Bit 0 asks for reload mode 0 and bit 3 for mode 1. With both set, as in 0x09, only mode 0
  // runs; 0x14 has neither bit, so nothing is reloaded.
  const Case cases[] = {{0x14, {}}, {0x09, {0}}, {0x08, {1}}, {0x01, {0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    reloads.clear();
    fake_.ClearRequests();
    EXPECT_TRUE(SendTableReset(c.flags));
    EXPECT_EQ(reloads, c.reloads);
    auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, 0xFF22);
    EXPECT_EQ(requests[0].parameter, c.flags);
    EXPECT_FALSE(theApp().LinkLock.IsAcquired());
  }
  // Not sent: no reload either.
  connection::Disconnect();
  reloads.clear();
  EXPECT_FALSE(SendTableReset(0x01));
  EXPECT_TRUE(reloads.empty());
}

TEST_F(RequestSendersTest, RequestsWithoutReplyHaveTheirExactBytes) {
  ASSERT_TRUE(SendPbxDateTime("18\x7F" "c1f\x7F" "173b\x7F" "1e"));
  ASSERT_TRUE(NotifyPbxTableChanged(0x400, 0x8001));
  ASSERT_TRUE(SendDiagnosticStart());
  // These calls return without waiting for an answer, so the test has to wait until the fake has
  // received all three before looking at them.
  auto requests = Received(3);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].code, 0xFF0F);
  EXPECT_EQ(requests[0].payload, (Bytes{'1', '8', 0, 'c', '1', 'f', 0, '1', '7', '3', 'b', 0, '1', 'e', 0}));
  EXPECT_EQ(requests[1].code, 0xFF0D);
  EXPECT_EQ(requests[1].parameter, 0x400);
  EXPECT_EQ(requests[1].arg1, 0x8001);
  EXPECT_EQ(requests[1].arg2, 0);
  EXPECT_EQ(requests[2].code, 0xFF28);
  EXPECT_EQ(requests[2].parameter, 31);
  EXPECT_FALSE(theApp().LinkLock.IsAcquired());

  connection::Disconnect();
  EXPECT_FALSE(NotifyPbxTableChanged(1, 0));
  EXPECT_FALSE(SendPbxDateTime("18"));
}

TEST_F(RequestSendersTest, IdentificationStatusAndNodeDataReachTheirBuffers) {
  fake_.SetIdentification("NX-5000 REV 12 SERIAL 99");
  std::string ident = "old";
  ASSERT_TRUE(ReadPbxIdentification(ident, 100));
  // The kept identification holds 19 characters however large the caller's limit is. With a limit
  // of 6, as below, 5 characters are returned, leaving room for the closing zero.
  EXPECT_EQ(ident, "NX-5000 REV 12 SERI");
  ASSERT_TRUE(ReadPbxIdentification(ident, 6));
  EXPECT_EQ(ident, "NX-50");

  fake_.SetStatus({'1', '9', 0, '1', '0', '2', 0, 'c', '0', 0, '0', 0, '3', 0});
  Bytes keepAlive = BuildRequest(nullptr, 0, 0, CMD_KEEP_ALIVE);
  ASSERT_TRUE(SendLocked(keepAlive.data(), keepAlive.size(), 0));
  // The status arrives as a separate reply after the send has returned, so events must be pumped
  // until it has been handled.
  ASSERT_TRUE(PumpUntil([] { return theApp().StatusReplied == 1; }, 3s));
  EXPECT_EQ(ThePbxStatusBlock().Field(0), "19");
}

TEST_F(RequestSendersTest, NodeDataIsKeptForTheNodeAskedFor) {
  fake_.SetNodeData(3, Text("node three"));
  ASSERT_TRUE(RequestNodeData(3));
  std::uint8_t out[200];
  // The length counts the closing zero: 10 characters and one zero make 11. For a node that was
  // not asked for, the result is 0 and the buffer is made an empty string.
  EXPECT_EQ(GetNodeDataReply(3, out, sizeof out), 11);
  EXPECT_STREQ(reinterpret_cast<const char*>(out), "node three");
  EXPECT_EQ(GetNodeDataReply(4, out, sizeof out), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(GetNodeDataReply(3, out, 4), 4);  // never past the caller's buffer
}

TEST_F(RequestSendersTest, PingsAreSentAtOnceAndAnsweredLater) {
  theApp().NodeDataReply.awaitedNode = 3;
  fake_.SetPingResult("12");
  const std::uint32_t addresses[] = {0xC0A80001, 0x0A000002};
  PingAddresses(3, addresses, 2, 1000);
  EXPECT_FALSE(theApp().LinkLock.IsAcquired());
  // Still 1, meaning sent, because no events have been pumped since the call and no reply can have
  // been handled. An answer turns it to 0.
  EXPECT_EQ(GetPingState(3, 0xC0A80001), 1);
  ASSERT_TRUE(PumpUntil([] { return GetPingState(3, 0xC0A80001) == 0 && GetPingState(3, 0x0A000002) == 0; }, 3s));
  std::string text;
  int length = 0;
  GetPingReplyText(3, 0xC0A80001, text, length);
  // The reply repeats the address as eight hex digits and a zero, 9 bytes, then "12" and its zero,
  // 3 more. The literal is split because "\012" would be read as one octal escape.
  EXPECT_EQ(text, std::string("c0a80001\0" "12\0", 12));
  EXPECT_EQ(length, 12);
  EXPECT_EQ(GetPingState(4, 0xC0A80001), 1);  // another node: not answered for it
  GetPingReplyText(4, 0xC0A80001, text, length);
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(length, 0);

  auto requests = fake_.RequestsWithCode(0xFF26);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].parameter, 3);
  EXPECT_EQ(requests[0].payload, Text("c0a80001"));

  // A second ping of the same address reuses its record, back to "sent".
  PingAddresses(3, addresses, 1, 1000);
  EXPECT_EQ(theApp().PingRecords.size(), 2u);
  EXPECT_EQ(GetPingState(3, 0xC0A80001), 1);
  ASSERT_TRUE(PumpUntil([] { return GetPingState(3, 0xC0A80001) == 0; }, 3s));
}

TEST_F(RequestSendersTest, PortStatesOfACardAndOfANode) {
  theApp().DiagnosticMode = 1;
  std::vector<int> redrawn, polled;
  int watched = 0;
  PbxRequestHooks().redrawCard = [&](int position) { redrawn.push_back(position); };
  // Packs both arguments into one number, so flag 1 with sub-unit 2 is recorded as 12.
  PbxRequestHooks().markPolledUnit = [&](int flag, int subUnit) { polled.push_back(flag * 10 + subUnit); };
  PbxRequestHooks().endPortWatch = [&] { ++watched; };
  LoadCpuCards();

  // One 8-byte entry, low byte first: the first value is 5 and the second 0x011234, which is
  // 70196. The text puts the second value before the first.
  fake_.SetCardPortStates(5, {5, 0, 0, 0, 0x34, 0x12, 0x01, 0});
  CardPortStates().text[5] = "stale";
  ASSERT_TRUE(RequestPortState(5));
  EXPECT_EQ(CardPortStates().text[5], "70196\x7F" "5");
  EXPECT_EQ(redrawn, std::vector<int>{5});
  EXPECT_FALSE(RequestPortState(64));  // no such position: nothing sent
  EXPECT_TRUE(fake_.RequestsWithCode(0xFF27).size() == 1);

  // The key 0x8001 gives 32769, then comes card 3, then a packed number: state 2 << 24, channel 1
  // << 8 and port 5 make 33554693. Channel 1 belongs to the default list even on a CPU card.
  const Bytes defaultList = {3, 1, 0, 2, 0x01, 0x80, 0, 5};
  // Channels 3, 4 and 5 of a CPU card map to sub-unit lists 1, 2 and 3. Here state 1 << 24 and
  // channel 4 << 8 make 16778240.
  const Bytes subUnit = {0, 4, 0, 1, 0x00, 0x80, 0, 0};  // CPU card, sub-unit list 2
  fake_.SetNodePortStates(0x21, defaultList);
  fake_.SetNodePortStates(0x22, subUnit);
  ASSERT_TRUE(RequestNodeState(0x21, false, false, 0));
  EXPECT_EQ(NodePortStates().defaultList, "32769\x7F" "3\x7F" "33554693");
  EXPECT_EQ(watched, 1);
  ASSERT_TRUE(RequestNodeState(0x22, true, true, 2));
  EXPECT_EQ(NodePortStates().subUnitList[2], "32768\x7F" "0\x7F" "16778240");
  EXPECT_EQ(polled, std::vector<int>{12});
  EXPECT_FALSE(RequestNodeState(0x22, true, true, 4));  // no such sub-unit list
  EXPECT_EQ(fake_.RequestsWithCode(0xFF28).size(), 2u);
}

// Diagnostic mode ends while a port-state query waits: the PBX's answer is
// still taken, so the query ends with it instead of running to its time-out.
TEST_F(RequestSendersTest, APortStateQueryEndsWithItsAnswerWhenDiagnosticModeEndsMeanwhile) {
  struct Case {
    const char* what;
    std::function<bool()> ask;
    std::function<std::string()> text;
    std::string expected;
  };
  LoadCpuCards();
  fake_.SetCardPortStates(5, {5, 0, 0, 0, 0x34, 0x12, 0x01, 0});
  fake_.SetNodePortStates(0x21, {3, 1, 0, 2, 0x01, 0x80, 0, 5});
  const Case cases[] = {
      {"card", [] { return RequestPortState(5); }, [] { return CardPortStates().text[5]; }, "70196\x7F" "5"},
      {"node", [] { return RequestNodeState(0x21, false, false, 0); }, [] { return NodePortStates().defaultList; },
       "32769\x7F" "3\x7F" "33554693"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    theApp().DiagnosticMode = 1;
    // Holding the answer back makes sure the query is still waiting when the timer below runs.
    fake_.HoldAnswers();
    bool waiting = false;
    // Runs on the first pass of the event loop, which is the one inside the query's own wait; the
    // waiting flag proves that. The mode is cleared before the answer is released, so the reply
    // arrives outside diagnostic mode, where a port state nobody asked for is dropped.
    QTimer::singleShot(0, [&] {
      waiting = IsWaitingForReply();
      theApp().DiagnosticMode = 0;
      fake_.ReleaseAnswers();
    });
    EXPECT_TRUE(c.ask());
    EXPECT_TRUE(waiting);
    EXPECT_EQ(c.text(), c.expected);
  }
}

TEST_F(RequestSendersTest, SystemTypeReportComparesTheConfiguredCards) {
  fake_.SetEquipment({{9, 0, 0, 0, 0}, {3, 4, 1, 1, 1}, {5, 1, 1, 1, 1}});
  testsupport::LoadItemValue(TOKEN_CARD_POSITION, 1, {3, 4, 1, 1, 1});
  testsupport::LoadItemValue(TOKEN_CARD_POSITION, 2, {5});  // plug-ins missing: read as nothing configured
  TheConfigImage().FinishLoad();

  // The save's equipment check: ask, then compare with what the PBX reported.
  std::string text = "old";
  ASSERT_TRUE(RequestPhysicalEquipment());
  EXPECT_EQ(PbxReportedEquipment().systemType, 9);
  // Covers positions 0 to 3. Position 2 has a physical card but nothing usable configured, and
  // this is not reported as a difference. A match also empties the text passed in.
  EXPECT_TRUE(BuildSystemTypeReport(4, 9, PbxReportedEquipment().systemType, text));
  EXPECT_TRUE(text.empty());

  EXPECT_FALSE(BuildSystemTypeReport(4, 8, PbxReportedEquipment().systemType, text));
  EXPECT_EQ(text, "System type. physical: 9, configured: 8");

  testsupport::LoadItemValue(TOKEN_CARD_POSITION, 1, {3, 7, 1, 1, 1});
  TheConfigImage().FinishLoad();
  EXPECT_FALSE(BuildSystemTypeReport(4, 9, 9, text));
  EXPECT_NE(text.find("physical: 4, configured: 7"), std::string::npos) << text;
  // The limit of 10 includes the closing zero, so 9 characters remain. The result is still false
  // when the text is cut.
  EXPECT_FALSE(BuildSystemTypeReport(4, 9, 9, text, 10));
  EXPECT_EQ(text.size(), 9u);
  EXPECT_TRUE(BuildSystemTypeReport(0, 9, 9, text));  // no positions: nothing to compare
  // One position means position 0 alone, so the differing plug-in at position 1 is not reached.
  EXPECT_TRUE(BuildSystemTypeReport(1, 9, 9, text));
}

}  // namespace
}  // namespace request_senders_test
