// The fake PBX itself: the answers it gives to each request, what it keeps,
// what it records, and its fault switches.
#include <gtest/gtest.h>

#include <string>

#include "platform/TcpClient.h"
#include "store/PbxFrames.h"
#include "support/AppFixture.h"
#include "support/FakePbx.h"
#include "support/TimeFactor.h"
#include "support/StoredItems.h"

namespace {

using namespace std::chrono_literals;
using platform::TcpClient;
using testsupport::Bytes;
using testsupport::FakePbx;
using testsupport::LinkRecorder;
using testsupport::PumpFor;
using testsupport::PumpUntil;
using Clock = std::chrono::steady_clock;

using testsupport::bytes::Text;

class FakePbxTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_EQ(client_.Open(FakePbx::kAddress, fake_.Port(), &window_, platform::WM_LINK_DATA,
                           platform::WM_LINK_TIMEOUT),
              TcpClient::kOpened);
  }
  void TearDown() override {
    client_.Close();
    AppFixture::TearDown();
  }

  void Send(std::uint16_t code, std::uint16_t parameter = 0, std::uint16_t arg1 = 0, std::uint16_t arg2 = 0,
            const Bytes& payload = {}) {
    Bytes frame = store::BuildRequest(payload.data(), static_cast<std::uint16_t>(payload.size()), parameter, code,
                                      arg1, arg2);
    ASSERT_EQ(client_.Send(frame.data(), frame.size()), 0);
  }
  // Sends a request and waits until `replies` more frames have arrived.
  void Exchange(std::uint16_t code, std::size_t replies, std::uint16_t parameter = 0, std::uint16_t arg1 = 0,
                std::uint16_t arg2 = 0, const Bytes& payload = {}) {
    const std::size_t want = window_.frames.size() + replies;
    Send(code, parameter, arg1, arg2, payload);
    ASSERT_TRUE(PumpUntil([&] { return window_.frames.size() >= want; }, 3s)) << std::hex << code;
  }

  FakePbx fake_;
  LinkRecorder window_;
  TcpClient client_;
};

// The fixture of its tests that measure wall-clock time: ctest runs them
// alone (see support/TimeFactor.h).
using FakePbxTimed = FakePbxTest;

// The three requests of a full read, for a generation in and out of 3 to 6.
TEST_F(FakePbxTest, FullReadStreamsEveryItemBetweenTheReadReplies) {
  fake_.SetEquipment({{3, 1, 1, 1, 1}, {7, 2, 1, 1, 1}});
  fake_.SetTextItem(0x0102, 0x8001, "Alice");
  fake_.SetTextItem(0x0101, 0x8001, "201");
  for (unsigned generation : {6u, 2u, 7u}) {
    SCOPED_TRACE(generation);
    fake_.SetGeneration(generation);
    window_.frames.clear();
    Exchange(0xFF01, 1);
    Exchange(0xFF07, 4);  // three items (the generation is one) and the read reply
    Exchange(0xFF08, 1);
    const auto& f = window_.frames;
    ASSERT_EQ(f.size(), 6u);
    EXPECT_EQ(f[0].code, 0xFF12);
    EXPECT_EQ(f[0].parameter, generation);
    // Items in ascending (token, id) order, code = token and parameter = id.
    EXPECT_EQ(f[1].code, 0x0101);
    EXPECT_EQ(f[1].parameter, 0x8001);
    EXPECT_EQ(f[1].payload, Text("201"));
    EXPECT_EQ(f[2].code, 0x0102);
    EXPECT_EQ(f[2].payload, Text("Alice"));
    EXPECT_EQ(f[3].code, 0x2718);
    EXPECT_EQ(f[3].parameter, 0x0500);
    EXPECT_EQ(f[3].payload, Text(std::to_string(generation)));
    EXPECT_EQ(f[4].code, 0xFF13);
    EXPECT_EQ(f[4].parameter, generation);
    EXPECT_EQ(f[4].payload, (Bytes{3, 1, 1, 1, 1, 7, 2, 1, 1, 1}));
    EXPECT_EQ(f[5].code, 0xFF12);
  }
  fake_.SetReadEndsWithEquipment(false);
  Exchange(0xFF07, 4);
  EXPECT_EQ(window_.frames.back().code, 0xFF12);
  EXPECT_TRUE(window_.frames.back().payload.empty());
}

TEST_F(FakePbxTest, WritesAndDeletesAreAcknowledgedAndKept) {
  Exchange(0xFF02, 1, 0, 0x8001, 0x0102, Text("Bob"));
  EXPECT_EQ(window_.frames.back().code, 0xFF10);
  EXPECT_EQ(fake_.Item(0x0102, 0x8001), Text("Bob"));
  Exchange(0xFF03, 1, 0, 0x8001, 0x0102);
  EXPECT_EQ(window_.frames.back().code, 0xFF10);
  EXPECT_FALSE(fake_.Item(0x0102, 0x8001));

  // Without acknowledge the write is kept but nothing answers it.
  fake_.SetAcknowledge(false);
  Send(0xFF02, 0, 0x8002, 0x0102, Text("Carol"));
  Send(0xFF04);
  ASSERT_TRUE(fake_.WaitForRequests(4, 3s));
  PumpFor(200ms);
  EXPECT_EQ(window_.frames.size(), 2u);
  EXPECT_EQ(fake_.Item(0x0102, 0x8002), Text("Carol"));
}

// The chatty peer announces, before the acknowledge of a write or delete,
// new entries of the record's lists (a list entry's delete makes no new
// record), new records of the request's table at the next unused ids, and
// the record's whole lists replaced; it keeps what it announced and
// announces each key once.
TEST_F(FakePbxTest, AChattyPeerAnnouncesEntriesRecordsAndWholeListsOnceBeforeTheAcknowledge) {
  fake_.SetTextItem(0x0101, 0x8001, "201");
  fake_.SetTextItem(0x3000, 0x8000, "msg");
  fake_.SetTextItem(0x3002, 0x8000, "kept");
  fake_.SetItem(0x2404, 0x2000, testsupport::bytes::Fields({"8000", "8001"}));
  fake_.SetChatter(fake_.ChattyPeer());
  const auto& f = window_.frames;
  // Split the frames since `from` (the acknowledge last) by kind.
  const auto announced = [&](std::size_t from, std::uint16_t id) {
    std::map<std::uint16_t, std::vector<std::uint16_t>> byClass;  // class -> tokens at id
    std::vector<std::uint16_t> elsewhere;                          // ids of other records
    for (std::size_t i = from; i + 1 < f.size(); ++i) {
      if (f[i].parameter == id)
        byClass[static_cast<std::uint16_t>(f[i].code >> 8)].push_back(f[i].code);
      else
        elsewhere.push_back(f[i].parameter);
    }
    EXPECT_EQ(f.back().code, 0xFF10);
    return std::pair(byClass, elsewhere);
  };

  Exchange(0xFF03, 32 + 32 + 1, 0, 0x8000, 0x3000);
  auto [first, others] = announced(0, 0x8000);
  ASSERT_EQ(first[0x30].size(), 32u);
  EXPECT_EQ(first[0x30][0], 0x3001);  // never the deleted entry, nor one held
  EXPECT_EQ(first[0x30][1], 0x3003);
  EXPECT_EQ(first[0x03].size(), 32u);
  EXPECT_TRUE(others.empty());
  EXPECT_FALSE(fake_.Item(0x3000, 0x8000));
  EXPECT_EQ(fake_.Item(0x3001, 0x8000), Text("msg"));  // made like the deleted entry

  // Once per key: the same delete brings the next entries.
  std::size_t from = f.size();
  Exchange(0xFF03, 32 + 32 + 1, 0, 0x8000, 0x3000);
  auto [second, none] = announced(from, 0x8000);
  EXPECT_EQ(second[0x30].front(), 0x3000 + 34);
  EXPECT_EQ(second[0x03].front(), 0x0300 + 32);

  // A record's own item: two new records at the next ids no item used.
  from = f.size();
  Exchange(0xFF02, 2 + 32 + 32 + 1, 0, 0x8001, 0x0102, Text("Bob"));
  auto [own, records] = announced(from, 0x8001);
  EXPECT_EQ(records, (std::vector<std::uint16_t>{0x8002, 0x8003}));
  EXPECT_EQ(fake_.Item(0x0102, 0x8003), Text("1"));

  // A group's item: its member list replaced by its entries reversed.
  from = f.size();
  Exchange(0xFF02, 2 + 32 + 1 + 1, 0, 0x2000, 0x2402, Text("Ops"));
  EXPECT_EQ(fake_.Item(0x2404, 0x2000), testsupport::bytes::Fields({"8001", "8000"}));

  // A chatter of the test's own replaces it; quiet again without one.
  fake_.SetChatter([](const testsupport::FakeRequest& r) {
    return std::vector<testsupport::FakeItem>{{0x0103, static_cast<std::uint16_t>(r.arg1 + 1), Text("x")}};
  });
  Exchange(0xFF02, 2, 0, 0x8001, 0x0102, Text("Bob"));
  EXPECT_EQ(f[f.size() - 2].code, 0x0103);
  EXPECT_EQ(f[f.size() - 2].parameter, 0x8002);
  fake_.SetChatter({});
  Exchange(0xFF02, 1, 0, 0x8001, 0x0102, Text("Bob"));
  PumpFor(50ms);
  EXPECT_EQ(f.back().code, 0xFF10);
  EXPECT_EQ(f[f.size() - 2].code, 0xFF10);
}

TEST_F(FakePbxTest, AnswersEveryRequestThatAwaitsAReply) {
  fake_.SetNodeData(0x0200, Bytes{1, 2, 3});
  fake_.SetCardPortStates(5, Bytes(8, 0x11));
  fake_.SetNodePortStates(0x0200, Bytes(16, 0x22));
  fake_.SetPingResult("12");
  fake_.SetIdentification("PBX-42");
  struct Case {
    std::uint16_t code;
    std::uint16_t parameter;
    Bytes payload;
    std::uint16_t replyCode;
    std::uint16_t replyParameter;
    Bytes replyPayload;
  };
  const Case cases[] = {
      {0xFF20, 0, {}, 0xFF16, 0, {'1', '8', 0, '3', '0', 'f', 0, 'a', '1', 'e', 0, '2', 'd', 0, '1', 0}},
      {0xFF24, 0, {}, 0xFF18, 0, Text("PBX-42")},
      {0xFF25, 0x0200, {}, 0xFF19, 0x0200, {1, 2, 3}},
      {0xFF25, 0x0300, {}, 0xFF19, 0x0300, {}},
      {0xFF26, 0x0200, Text("c0a80001"), 0xFF1A, 0x0200, {'c', '0', 'a', '8', '0', '0', '0', '1', 0, '1', '2', 0}},
      {0xFF27, 5, {}, 0xFF17, 5, Bytes(8, 0x11)},
      {0xFF28, 0x0200, {}, 0xFF1B, 0x0200, Bytes(16, 0x22)},
      {0xFF04, 0, {}, 0xFF10, 0, {}},
      {0xFF0A, 0, {}, 0xFF10, 0, {}},
      {0xFF10, 0, {}, 0xFF10, 0, {}},
      {0xFF06, 0, {}, 0xFF14, 0, {}},
      {0xFF05, 0, {}, 0xFF13, 6, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.code << " " << c.parameter);
    Exchange(c.code, 1, c.parameter, 0, 0, c.payload);
    const auto& reply = window_.frames.back();
    EXPECT_EQ(reply.code, c.replyCode);
    EXPECT_EQ(reply.parameter, c.replyParameter);
    EXPECT_EQ(reply.payload, c.replyPayload);
  }
  PumpFor(100ms);
  EXPECT_EQ(window_.frames.size(), std::size(cases)) << "one answer per request";
}

TEST_F(FakePbxTest, RecordsRequestsWithoutReplyInOrder) {
  const Bytes dateTime = {'1', '8', 0, '3', '0', 'f', 0, 'a', '1', 'e', 0, '0', 0};
  Send(0xFF0D, 0xFF, 0x1234);
  Send(0xFF0F, 0, 0, 0, dateTime);
  Send(0xFF22, 0x09);
  Send(0xFF37, 0x8005);
  Send(0xFF28, 31);  // start of diagnostics
  ASSERT_TRUE(fake_.WaitForRequests(5, 3s));
  PumpFor(200ms);
  EXPECT_TRUE(window_.frames.empty());
  const auto r = fake_.Requests();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].code, 0xFF0D);
  EXPECT_EQ(r[0].parameter, 0xFF);
  EXPECT_EQ(r[0].arg1, 0x1234);
  EXPECT_EQ(r[0].arg2, 0);
  EXPECT_EQ(r[1].code, 0xFF0F);
  EXPECT_EQ(r[1].payload, dateTime);
  EXPECT_EQ(r[2].parameter, 0x09);
  EXPECT_EQ(r[3].code, 0xFF37);
  EXPECT_EQ(r[3].parameter, 0x8005);
  EXPECT_EQ(r[4].code, 0xFF28);
  EXPECT_EQ(fake_.RequestsWithCode(0xFF28).size(), 1u);
  fake_.ClearRequests();
  EXPECT_EQ(fake_.RequestCount(), 0u);
}

TEST_F(FakePbxTest, SlowRepliesComeAfterTheirDelay) {
  fake_.SetReplyDelay(300ms);
  auto start = Clock::now();
  Exchange(0xFF20, 1);
  EXPECT_GE(Clock::now() - start, 300ms);
  EXPECT_EQ(window_.frames.back().code, 0xFF16);
}

TEST_F(FakePbxTimed, WaitHelpersGiveUpAtTheirLimit) {
  auto start = Clock::now();
  EXPECT_FALSE(fake_.WaitForRequests(1, 100ms));
  EXPECT_FALSE(fake_.WaitForCode(0xFF20, 50ms));
  auto elapsed = Clock::now() - start;
  EXPECT_GE(elapsed, 150ms);
  EXPECT_LT(elapsed, testsupport::Scaled(2s));
  EXPECT_FALSE(PumpUntil([] { return false; }, 50ms));
}

TEST_F(FakePbxTest, ServesClientsOneAfterAnotherAndKeepsItsItems) {
  Exchange(0xFF02, 1, 0, 0x8001, 0x0102, Text("Dave"));
  ASSERT_EQ(fake_.ConnectionCount(), 1);

  // The close frame announces 11 bytes it does not carry; the fake takes it
  // alone and ends the connection.
  Bytes close = {0x02, 0, 11, 0, 0, 0xFF, 0x32, 0, 0, 0, 0};
  ASSERT_EQ(client_.Send(close.data(), close.size()), 0);
  ASSERT_TRUE(PumpUntil([&] { return window_.lost == 1; }, 3s));
  EXPECT_TRUE(fake_.RequestsWithCode(0xFF32)[0].payload.empty());
  client_.Close();

  ASSERT_EQ(client_.Open(FakePbx::kAddress, fake_.Port(), &window_, platform::WM_LINK_DATA,
                         platform::WM_LINK_TIMEOUT),
            TcpClient::kOpened);
  window_.frames.clear();
  Exchange(0xFF07, 3);  // the written item, the generation item, the read reply
  EXPECT_EQ(window_.frames[0].payload, Text("Dave"));
  EXPECT_EQ(fake_.ConnectionCount(), 2);
}

// Bytes handed to the fake for a client that has gone are dropped with it:
// the next client never gets them, only its own answers and its own bytes.
TEST_F(FakePbxTest, BytesForAClientThatHasGoneNeverReachTheNext) {
  client_.Close();
  ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 3s));
  fake_.SendRaw(store::BuildReplyFrame(0, 0xFF12, nullptr, 0));
  fake_.DropClient();

  ASSERT_EQ(client_.Open(FakePbx::kAddress, fake_.Port(), &window_, platform::WM_LINK_DATA,
                         platform::WM_LINK_TIMEOUT),
            TcpClient::kOpened);
  ASSERT_TRUE(fake_.WaitUntil([&] { return fake_.ConnectionCount() == 2 && fake_.ClientConnected(); }, 3s));
  Exchange(0xFF24, 1);
  fake_.SendRaw(store::BuildReplyFrame(0, 0xFF16, nullptr, 0));
  ASSERT_TRUE(PumpUntil([&] { return window_.frames.size() >= 2; }, 3s));
  PumpFor(100ms);
  ASSERT_EQ(window_.frames.size(), 2u);
  EXPECT_EQ(window_.frames[0].code, 0xFF18);
  EXPECT_EQ(window_.frames[1].code, 0xFF16);
  EXPECT_EQ(window_.lost, 0) << "a drop asked for the gone client does not end the next one";
}

}  // namespace
