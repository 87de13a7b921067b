// A peer that sends but never answers: a stream of bytes that make up no
// frame, or a frame of a code no request awaits in answer to every request.
// Connect, the keep-alive and a write end on their time-outs exactly as with
// a silent peer: the same messages, the link ended, the same configuration in
// memory, and the event loop kept running meanwhile.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "LinkFixture.h"
#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "platform/Messages.h"
#include "shell/AppCommands.h"
#include "kit/AppMessages.h"
#include "shell/LinkSupervision.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/ReplyWait.h"
#include "support/TimeFactor.h"

namespace linktest {
namespace peerfaults {

using namespace std::chrono_literals;
using platform::IDOK;
using platform::IDYES;
using testsupport::FakePbx;
using Clock = std::chrono::steady_clock;

constexpr std::uint16_t kDeskName = 0x0103;
constexpr std::uint16_t kNobodyAwaits = 0xFF11;  // a reply code no request waits for
// Scaled together, so that a loaded machine keeps the proportions.
const unsigned kTimeoutMs = static_cast<unsigned>(testsupport::ScaledMs(500));  // of every wait here
const long long kLongestPauseMs = testsupport::ScaledMs(250);  // of the event loop, well under one time-out

// How a peer that does not answer behaves; the silent one ignores the
// requests with the code given, the others ignore the code.
struct Peer {
  const char* name;
  std::function<void(FakePbx&, std::uint16_t code, bool on)> set;
};

const Peer kPeers[] = {
    {"silent", [](FakePbx& f, std::uint16_t code, bool on) { f.SetUnanswered(code, on ? -1 : 0); }},
    {"random bytes", [](FakePbx& f, std::uint16_t, bool on) { f.StreamRandomBytes(on); }},
    {"unrelated replies",
     [](FakePbx& f, std::uint16_t, bool on) { f.AnswerEveryRequestWith(on ? kNobodyAwaits : 0); }},
};

using Memory = std::map<sConfigKey, std::string>;

Memory Snapshot() {
  Memory memory;
  DataMem().ForEach([&](const CDataMemRec& rec) { memory[rec.Key()] = std::string(rec.ValueView()); });
  return memory;
}

long long MsSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// How an operation went and what it left.
struct Outcome {
  long long ms = 0;            // until the operation returned
  long long longestPause = 0;  // of the event loop meanwhile
  bool connected = true;
  Memory memory;
};

// Every test here measures wall-clock time: ctest runs them alone (see
// support/TimeFactor.h).
class PeerWithoutRepliesTimed : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    TheLinkTimings().keepAliveMs = kTimeoutMs;
    store::TheReplyTimeouts().readMs = kTimeoutMs;
    store::TheReplyTimeouts().writeMs = kTimeoutMs;
  }

  // Runs the operation with a 10 ms timer ticking, then lets the deferred
  // clean-up and its messages run.
  Outcome Run(const std::function<void()>& operation) {
    Outcome outcome;
    QTimer ticker;
    auto last = Clock::now();
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      outcome.longestPause = std::max(outcome.longestPause, MsSince(last));
      last = Clock::now();
    });
    ticker.start(10);
    const auto start = Clock::now();
    last = start;
    operation();
    outcome.ms = MsSince(start);
    outcome.longestPause = std::max(outcome.longestPause, MsSince(last));
    ticker.stop();
    EXPECT_TRUE(Pump([&] { return Prompts().AllAnswered(); }));
    PumpEvents(50ms);
    outcome.connected = connection::IsConnected();
    outcome.memory = Snapshot();
    return outcome;
  }

  // Runs the operation against each peer in turn, the silent one first, and
  // checks each against it. `prepare` sets up what the operation starts from
  // and states the messages expected; `code` is the request the silent peer
  // ignores; `waits` how many time-outs the operation sits through.
  //
  // A round against the silent peer comes first, unmeasured: what the first
  // run of an operation in a process loads once (its dialogs and boxes, their
  // plug-ins and fonts, files from a cold disk cache) is then paid for, and
  // the rounds measured time the program's own behaviour.
  void AgainstEachPeer(std::uint16_t code, int waits, const std::function<void()>& prepare,
                       const std::function<void()>& operation, const std::function<void(const Outcome&)>& check) {
    {
      SCOPED_TRACE("warm-up");
      prepare();
      kPeers[0].set(fake_, code, true);
      Run(operation);
      kPeers[0].set(fake_, code, false);
      EXPECT_TRUE(Prompts().AllAnswered());
      ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 3s));
    }
    Outcome silent;
    for (const Peer& peer : kPeers) {
      SCOPED_TRACE(peer.name);
      prepare();
      peer.set(fake_, code, true);
      const Outcome outcome = Run(operation);
      peer.set(fake_, code, false);
      EXPECT_GE(outcome.ms, waits * static_cast<long long>(kTimeoutMs));
      EXPECT_LT(outcome.ms, waits * static_cast<long long>(kTimeoutMs) + testsupport::ScaledMs(1000));
      EXPECT_LT(outcome.longestPause, kLongestPauseMs);
      EXPECT_TRUE(Prompts().AllAnswered());
      EXPECT_FALSE(outcome.connected);
      check(outcome);
      if (&peer == &kPeers[0])
        silent = outcome;
      else
        EXPECT_EQ(outcome.memory, silent.memory);
      ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 3s));
    }
  }

  // Connected with the office read and "Config on disconnect" set.
  void ConnectKeepingTheConfiguration() {
    theApp().KeepConfigOnDisconnect = 1;
    if (theApp().ModifiedOffline) Prompts().Expect(IDYES, "would be lost");
    ConnectAndRead();
  }
};

TEST_F(PeerWithoutRepliesTimed, ConnectEndsOnTheReadTimeOut) {
  AgainstEachPeer(
      0xFF01, 1,
      [&] {
        LoadOffice();
        theApp().KeepConfigOnDisconnect = 1;
        Prompts().ClearShown();
        Prompts().Expect(IDOK, "during configuration's reading");
      },
      [&] { EXPECT_TRUE(Command(kCmdConnect)); },
      // The read replaces the configuration: a failed one leaves none.
      [&](const Outcome&) { EXPECT_EQ(TheConfigImage().extensions.FindByKey(office::kDesk), nullptr); });
}

TEST_F(PeerWithoutRepliesTimed, TheKeepAliveEndsOnItsTimeOutAndItsRetry) {
  Memory before;
  AgainstEachPeer(
      0xFF20, 2,
      [&] {
        ConnectKeepingTheConfiguration();
        before = Snapshot();
        Prompts().Expect(IDOK, "Connection to Pabx hang up!");
      },
      // The poll step that carries the keep-alive, as the frame's timer posts it.
      [&] {
        platform::PostMessageTo(AppMessageTarget(), platform::WM_POLL_STEP, 1, 0);
        platform::DrainPostedMessages();
      },
      [&](const Outcome& outcome) {
        EXPECT_EQ(outcome.memory, before);
        EXPECT_NE(TheConfigImage().extensions.FindByKey(office::kDesk), nullptr);
      });
}

TEST_F(PeerWithoutRepliesTimed, AWriteEndsOnItsTimeOut) {
  Memory before;
  AgainstEachPeer(
      0xFF02, 1,
      [&] {
        ConnectKeepingTheConfiguration();
        before = Snapshot();
        Prompts().Expect(IDYES, "Record saving failed!");  // stop and be disconnected
        Prompts().Expect(IDOK, "Connection to Pabx hang up!");
      },
      [&] { EXPECT_FALSE(SetTextParam(kDeskName, office::kDesk, PbxText::Stored("Front desk"))); },
      [&](const Outcome& outcome) {
        // The write the PBX never took is not kept: the memory is as before.
        EXPECT_EQ(outcome.memory, before);
        EXPECT_NE(TheConfigImage().extensions.FindByKey(office::kDesk), nullptr);
      });
}

}  // namespace peerfaults
}  // namespace linktest
