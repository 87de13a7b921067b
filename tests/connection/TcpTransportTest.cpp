// The TCP transport against the fake PBX on loopback: connecting, sending,
// blocks posted as messages, the response time-out (which only a reply frame
// ends), lost links, closing.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "connection/ConnSocket.h"
#include "connection/LinkState.h"
#include "platform/TcpClient.h"
#include "store/PbxFrames.h"
#include "store/PbxLinkWindow.h"
#include "store/PbxReplies.h"
#include "store/ReplyWait.h"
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

constexpr unsigned kData = platform::WM_LINK_DATA;
constexpr unsigned kTimeout = platform::WM_LINK_TIMEOUT;

// Every AppFixture test starts and ends with no link.

Bytes Request(std::uint16_t code, std::uint16_t parameter = 0, std::uint16_t arg1 = 0, std::uint16_t arg2 = 0,
              const Bytes& payload = {}) {
  // BuildRequest takes the parameter before the code, the reverse of this helper's order. The cast
  // keeps only the low 16 bits of the size, so a payload must stay below 65536 bytes for its
  // length to be right.
  return store::BuildRequest(payload.data(), static_cast<std::uint16_t>(payload.size()), parameter, code, arg1,
                             arg2);
}

using testsupport::bytes::Text;

// A value of `size` bytes whose content depends on its position.
Bytes Pattern(std::size_t size, unsigned seed) {
  // Values run from 0 to 250 and the sequence repeats every 251 bytes. That is no divisor of the
  // 4096-byte receive block, so a lost or swapped block shows up as wrong content. With seed 1 the
  // bytes start 7, 38, 69, and byte 8 is (248 + 7) % 251 = 4.
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>((i * 31 + seed * 7) % 251);
  return b;
}

// Uses the steady clock, so a change of the system time cannot distort a measurement. The cast
// drops fractions: 299.9 ms counts as 299.
long long MsSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// Each test gets a fake PBX of its own, so its request and connection counts start from nothing.
// The fake is a fixture member and thus outlives the clients and recorders declared in the test
// body.
class TcpTransport : public testsupport::AppFixture {
 protected:
  // Always dials this fixture's fake with the same two message ids. Tests that need another port
  // call the client's own Open.
  int Open(TcpClient& client, LinkRecorder& window) {
    return client.Open(FakePbx::kAddress, fake_.Port(), &window, kData, kTimeout);
  }
  FakePbx fake_;
};

// The fixture of its tests that measure wall-clock time: ctest runs them
// alone (see support/TimeFactor.h).
using TcpTransportTimed = TcpTransport;

TEST_F(TcpTransport, OpensExchangesFramesAndCloses) {
  TcpClient client;
  LinkRecorder window;
  // The address is 0 only until the first Open; from then on it holds the last target, even after
  // a close or a failed connect.
  EXPECT_EQ(client.RemoteAddress(), 0u);
  ASSERT_EQ(Open(client, window), TcpClient::kOpened);
  EXPECT_TRUE(client.IsOpen());
  EXPECT_EQ(client.RemoteAddress(), FakePbx::kAddress);
  EXPECT_EQ(client.LastError(), 0);

  Bytes request = Request(0xFF24);
  ASSERT_EQ(client.Send(request.data(), request.size()), 0);
  // Received blocks reach the recorder as posted messages, so nothing is recorded until the test
  // pumps them. Sleeping here instead would leave the frame list empty.
  ASSERT_TRUE(PumpUntil([&] { return window.frames.size() == 1; }, 3s));
  EXPECT_EQ(window.frames[0].code, 0xFF18);
  EXPECT_EQ(window.frames[0].payload, Text("FAKE-PBX"));
  // ASSERT rather than EXPECT, because the next line indexes the first request and must not run on
  // an empty list.
  ASSERT_EQ(fake_.RequestCount(), 1u);
  EXPECT_EQ(fake_.Requests()[0].code, 0xFF24);

  client.Close();
  EXPECT_FALSE(client.IsOpen());
  EXPECT_EQ(client.RemoteAddress(), FakePbx::kAddress) << "kept after closing";
  // The fake notices the end of the connection a little after Close returns, so this has to wait
  // instead of checking once.
  EXPECT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 3s));
  client.Close();  // nothing on a closed link

  // The same object opens again.
  ASSERT_EQ(Open(client, window), TcpClient::kOpened);
  // ConnectionCount is a running total that a close does not lower: one from the first Open, one
  // from this.
  EXPECT_TRUE(fake_.WaitUntil([&] { return fake_.ConnectionCount() == 2; }, 3s));
}

// A second Open on an open link reports success but ignores the new port and target. The test
// proves it from both ends: the reply still goes to the first recorder, and the other fake never
// sees a connection.
TEST_F(TcpTransport, OpenOnAnOpenLinkKeepsConnectionAndTarget) {
  TcpClient client;
  LinkRecorder first;
  LinkRecorder second;
  ASSERT_EQ(Open(client, first), TcpClient::kOpened);
  FakePbx other;
  EXPECT_EQ(client.Open(FakePbx::kAddress, other.Port(), &second, kData, kTimeout), TcpClient::kOpened);
  EXPECT_EQ(client.RemoteAddress(), FakePbx::kAddress);

  Bytes request = Request(0xFF20);
  ASSERT_EQ(client.Send(request.data(), request.size()), 0);
  ASSERT_TRUE(PumpUntil([&] { return first.frames.size() == 1; }, 3s));
  EXPECT_EQ(first.frames[0].code, 0xFF16);
  EXPECT_EQ(second.MessageCount(), 0u);
  EXPECT_EQ(fake_.RequestCount(), 1u);
  EXPECT_EQ(other.ConnectionCount(), 0);
}

// A port that refuses, and a listener whose queue is full so that the
// connection attempt is never answered: both fail within the time bound.
TEST_F(TcpTransportTimed, FailedConnectsEndWithinTheirBound) {
  // Bound but not listening: the connect is refused.
  int closed = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Listening with a queue of one, filled by a first client: SYNs go unanswered.
  int full = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Non-blocking, so that connect returns at once and the poll below can put a limit on the wait
  // for the handshake.
  int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // The port stays 0, which lets the system choose a free one; getsockname then reads it back. The
  // socket remains bound until the test ends, so nothing else can start listening on that port
  // meanwhile.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(FakePbx::kAddress);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(closed, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::getsockname(closed, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  const std::uint16_t closedPort = ntohs(addr.sin_port);
  // getsockname has written the first socket's port into addr. Without this reset the second bind
  // would ask for a port already in use and fail.
  addr.sin_port = 0;
  ASSERT_EQ(::bind(full, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // On Linux a backlog of 0 still admits one completed connection, which is the place the filler
  // takes.
  ASSERT_EQ(::listen(full, 0), 0);
  ASSERT_EQ(::getsockname(full, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  const std::uint16_t fullPort = ntohs(addr.sin_port);
  ::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  pollfd p{filler, POLLOUT, 0};
  // POLLOUT signals that the filler's connect has finished. Going on earlier would let the client
  // under test race it for the one place in the queue and perhaps connect.
  ASSERT_EQ(::poll(&p, 1, 2000), 1) << "the first client fills the queue";

  struct Case {
    const char* name;
    std::uint16_t port;
    int error;
  };
  // The two failures differ in how they end: a refusal comes back at once from the system, while
  // the unanswered attempt lasts until the client's own 300 ms limit and is reported as ETIMEDOUT.
  const Case cases[] = {{"refused", closedPort, ECONNREFUSED}, {"unanswered", fullPort, ETIMEDOUT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TcpClient client;
    LinkRecorder window;
    client.SetConnectTimeout(300);
    auto start = Clock::now();
    EXPECT_EQ(client.Open(FakePbx::kAddress, c.port, &window, kData, kTimeout), TcpClient::kConnectFailed);
    // 2000 ms against a limit of 300 ms leaves room for a slow machine, yet is far shorter than
    // the system's own connect time-out.
    EXPECT_LT(MsSince(start), testsupport::ScaledMs(2000));
    EXPECT_EQ(client.LastError(), c.error);
    EXPECT_FALSE(client.IsOpen());
    EXPECT_EQ(client.RemoteAddress(), FakePbx::kAddress);
    Bytes request = Request(0xFF20);
    // A failed Open leaves the client closed, so a later Send is turned down with ENOTCONN and not
    // with the connect's error.
    EXPECT_EQ(client.Send(request.data(), request.size()), ENOTCONN);
  }
  ::close(filler);
  ::close(full);
  ::close(closed);
}

TEST_F(TcpTransport, SendOnAClosedLinkFailsAndIsStored) {
  TcpClient client;
  Bytes request = Request(0xFF20);
  // The third argument is the response time-out in milliseconds. On a closed link the error is
  // both returned and kept for LastError.
  EXPECT_EQ(client.Send(request.data(), request.size(), 4000), ENOTCONN);
  EXPECT_EQ(client.LastError(), ENOTCONN);

  connection::CConnSocket socket;
  EXPECT_EQ(socket.Send(request.data(), request.size()), ENOTCONN);
  EXPECT_EQ(socket.LastError(), ENOTCONN);
  socket.Close();  // nothing on a closed link
  // Send does not open a link by itself: the fake saw no connection from either object.
  EXPECT_EQ(fake_.ConnectionCount(), 0);
}

TEST_F(TcpTransport, ArmedTimeOutFiresOnceWhenNoDataComes) {
  // Leaves the write below unanswered, so the armed time-out is what ends the wait.
  fake_.SetAcknowledge(false);
  TcpClient client;
  LinkRecorder window;
  ASSERT_EQ(Open(client, window), TcpClient::kOpened);
  Bytes write = Request(0xFF02, 0, 0x8001, 0x0102, Text("abc"));
  // Taken before Send arms the time-out, so the measured span cannot come out shorter than the 150
  // ms armed.
  auto start = Clock::now();
  ASSERT_EQ(client.Send(write.data(), write.size(), 150), 0);
  ASSERT_TRUE(PumpUntil([&] { return window.timeouts > 0; }, 3s));
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(window.firstTimeout - start).count(), 150);
  // More than two further periods of 150 ms, so a time-out that repeated itself would raise the
  // count above 1.
  PumpFor(400ms);
  EXPECT_EQ(window.timeouts, 1);
  EXPECT_EQ(window.lost, 0);
  EXPECT_TRUE(window.frames.empty());
  EXPECT_EQ(client.LastError(), 0) << "a time-out is no link error";
}

// The response time-out runs on the link clock: when the outside world's
// time jumps past it (the fake PBX stays silent and puts the clock forward),
// the expiry comes at once and once, and a time-out armed after the jump
// runs its whole length again.
TEST_F(TcpTransport, AnArmedTimeOutExpiresAtOnceWhenTheLinkClockPassesIt) {
  fake_.SetAcknowledge(false);
  fake_.SetSilencePassesAtOnce(true);
  TcpClient client;
  LinkRecorder window;
  ASSERT_EQ(Open(client, window), TcpClient::kOpened);
  Bytes write = Request(0xFF02, 0, 0x8001, 0x0102, Text("abc"));
  auto start = Clock::now();
  ASSERT_EQ(client.Send(write.data(), write.size(), 60000), 0);
  // The wait is capped at 10 s while 60 s were armed, so it can succeed only if the expiry follows
  // the jump of the link clock.
  ASSERT_TRUE(PumpUntil([&] { return window.timeouts > 0; }, 10s));
  EXPECT_LT(MsSince(start), 10000) << "the minute armed ran on the system's clock";
  // Must be off before the next arming; otherwise the fake's silence could move the clock past the
  // new time-out as well.
  fake_.SetSilencePassesAtOnce(false);
  client.ArmResponseTimeout(60000);
  PumpFor(200ms);
  // 200 ms of pumping is far less than the minute just armed, so a second expiry could only come
  // from a deadline reckoned from before the jump.
  EXPECT_EQ(window.timeouts, 1) << "an expiry came for a time-out armed after the jump";
  EXPECT_EQ(window.lost, 0);
  client.Close();
}

// Received bytes leave an armed time-out running: the link cannot tell a
// reply from noise. The program's link window can, and the reply frame ends
// the wait together with its time-out.
TEST_F(TcpTransportTimed, AReplyFrameCancelsTheArmedTimeOutRawBytesDoNot) {
  Bytes keepAlive = Request(0xFF20);
  {
    SCOPED_TRACE("raw bytes");
    fake_.StreamRandomBytes(true);
    TcpClient client;
    LinkRecorder window;
    ASSERT_EQ(Open(client, window), TcpClient::kOpened);
    // Waits until bytes are really flowing, so that the time-out is armed in the middle of the
    // stream and not ahead of it.
    ASSERT_TRUE(PumpUntil([&] { return !window.blockSizes.empty(); }, 3s));
    auto start = Clock::now();
    ASSERT_EQ(client.Send(keepAlive.data(), keepAlive.size(), 300), 0);
    ASSERT_TRUE(PumpUntil([&] { return window.timeouts > 0; }, 3s));
    const auto fired = std::chrono::duration_cast<std::chrono::milliseconds>(window.firstTimeout - start).count();
    EXPECT_GE(fired, 300);
    EXPECT_LT(fired, testsupport::ScaledMs(1300));
    const std::size_t blocks = window.blockSizes.size();
    PumpFor(400ms);
    EXPECT_EQ(window.timeouts, 1);
    EXPECT_GT(window.blockSizes.size(), blocks) << "the bytes still flow";
    EXPECT_TRUE(window.frames.empty()) << "and never make up a frame";
    EXPECT_EQ(window.lost, 0);
    client.Close();
    fake_.StreamRandomBytes(false);
    // The next block connects to the same fake, so the old connection has to be gone there first.
    ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 3s));
  }
  {
    SCOPED_TRACE("reply frame");
    fake_.SetReplyDelay(testsupport::Scaled(100ms));
    // The program's own link window is the target here in place of a recorder, because it is what
    // recognises the reply frame and ends the wait.
    ASSERT_TRUE(testsupport::ConnectProgrammingSocket(fake_, &store::PbxLinkWindow()));
    store::PbxReplyFlags& flags = store::ReplyFlags();
    auto start = Clock::now();
    EXPECT_TRUE(store::RequestAndWait(0, 0xFF24, static_cast<unsigned>(testsupport::ScaledMs(600)),
                                      flags.IdentWaitEnded, flags.IdentReplied));
    // The reply is due after about 100 ms and the time-out after 600, both scaled. Returning
    // within 500 shows that the reply ended the wait.
    EXPECT_LT(MsSince(start), testsupport::ScaledMs(500));
    LinkRecorder after;
    // From here an expiry that was still armed would land in this recorder. About 100 ms of
    // waiting plus 800 ms of pumping pass the 600 ms mark.
    connection::ProgrammingSocket()->Retarget(&after);
    PumpFor(testsupport::Scaled(800ms));  // past the armed time-out
    EXPECT_EQ(after.timeouts, 0);
    connection::ResetLinks();
    ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 3s));
  }

  // Time-out 0 arms nothing, even when the answer takes a while.
  TcpClient client;
  LinkRecorder window;
  ASSERT_EQ(Open(client, window), TcpClient::kOpened);
  // The reply delay set in the block above still applies, which is what makes this answer slow.
  ASSERT_EQ(client.Send(keepAlive.data(), keepAlive.size(), 0), 0);
  ASSERT_TRUE(PumpUntil([&] { return window.frames.size() == 1; }, 3s));
  PumpFor(200ms);
  EXPECT_EQ(window.timeouts, 0);
}

TEST_F(TcpTransportTimed, ArmingAgainRestartsWithTheLatestValueAndCancelStopsIt) {
  TcpClient client;
  LinkRecorder window;
  ASSERT_EQ(Open(client, window), TcpClient::kOpened);
  auto start = Clock::now();
  // The long value comes first and the short one replaces it. The limit of 2000 ms checked below
  // lies between the two, so an expiry at 5000 would fail the test.
  client.ArmResponseTimeout(static_cast<unsigned>(testsupport::ScaledMs(5000)));
  client.ArmResponseTimeout(100);
  ASSERT_TRUE(PumpUntil([&] { return window.timeouts > 0; }, testsupport::Scaled(3s)));
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(window.firstTimeout - start).count(),
            testsupport::ScaledMs(2000));
  EXPECT_EQ(window.timeouts, 1);

  client.ArmResponseTimeout(100);
  client.CancelResponseTimeout();
  PumpFor(300ms);
  EXPECT_EQ(window.timeouts, 1);

  // Restarted again and again before it ends, it ends only after the last
  // restart, once: a later deadline holds, an earlier one is not kept.
  Clock::time_point lastArmed;
  // Eight rounds of 50 ms take about 400 ms, so the first deadline comes due around the end of the
  // loop. The last arming happens at about 350 ms and moves the expiry to about 750.
  for (int i = 0; i < 8; ++i) {
    lastArmed = Clock::now();
    client.ArmResponseTimeout(400);
    PumpFor(50ms);
  }
  EXPECT_EQ(window.timeouts, 1);
  ASSERT_TRUE(PumpUntil([&] { return window.timeouts > 1; }, 3s));
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastArmed).count(), 400);
  PumpFor(200ms);
  EXPECT_EQ(window.timeouts, 2);
}

TEST_F(TcpTransport, LargeFrameArrivesInBlocksOfAtMost4096Bytes) {
  // 16000 bytes need at least four blocks of 4096, since three hold only 12288. The check on the
  // number of blocks rests on this.
  const Bytes big = Pattern(16000, 1);
  fake_.ClearItems();
  // The first argument comes back as the frame's code, the second as its parameter.
  fake_.SetItem(0x0102, 0x8001, big);
  TcpClient client;
  LinkRecorder window;
  ASSERT_EQ(Open(client, window), TcpClient::kOpened);
  Bytes read = Request(0xFF07);
  ASSERT_EQ(client.Send(read.data(), read.size(), 2000), 0);
  // One frame for the single item and one 0xFF13 frame that ends the list.
  ASSERT_TRUE(PumpUntil([&] { return window.frames.size() == 2; }, 5s));
  EXPECT_EQ(window.frames[0].code, 0x0102);
  EXPECT_EQ(window.frames[0].parameter, 0x8001);
  EXPECT_EQ(window.frames[0].payload, big);
  EXPECT_EQ(window.frames[1].code, 0xFF13);
  EXPECT_GE(window.blockSizes.size(), 4u);
  for (std::size_t size : window.blockSizes) {
    EXPECT_GT(size, 0u);
    EXPECT_LE(size, TcpClient::kReceiveBlockSize);
  }
  EXPECT_EQ(window.timeouts, 0);
}

// Noise and frames cut at every byte still give every frame whole, in order.
TEST_F(TcpTransport, NoiseAndSplitFramesStillAssembleWhole) {
  fake_.ClearItems();
  // Forty items with distinct codes and ids and sizes from 5 to 40 bytes; from i = 36 on the sizes
  // start again at 5. A frame that is lost, doubled or out of order therefore shifts the
  // comparison below.
  for (unsigned i = 0; i < 40; ++i)
    fake_.SetItem(static_cast<std::uint16_t>(0x0100 + i), static_cast<std::uint16_t>(0x8000 + i),
                  Pattern(5 + i % 36, i));
  const auto items = fake_.Items();

  struct Case {
    const char* name;
    bool noise;
    bool split;
  };
  for (const Case& c : {Case{"noise", true, false}, Case{"split", false, true}, Case{"both", true, true}}) {
    SCOPED_TRACE(c.name);
    fake_.SetNoise(c.noise);
    fake_.SetSplitFrames(c.split);
    // A new client and recorder for each case, so the frame count starts at zero and no
    // half-assembled frame carries over.
    TcpClient client;
    LinkRecorder window;
    ASSERT_EQ(Open(client, window), TcpClient::kOpened);
    Bytes read = Request(0xFF07);
    ASSERT_EQ(client.Send(read.data(), read.size(), 3000), 0);
    ASSERT_TRUE(PumpUntil([&] { return window.frames.size() == items.size() + 1; }, 10s));
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(window.frames[i].code, items[i].token);
      EXPECT_EQ(window.frames[i].parameter, items[i].id);
      EXPECT_EQ(window.frames[i].payload, items[i].value);
    }
    EXPECT_EQ(window.frames.back().code, 0xFF13);
    EXPECT_EQ(window.frames.back().parameter, 6);
    client.Close();
  }
}

TEST_F(TcpTransport, LostLinkIsReportedOnceAndStoredAsLastError) {
  fake_.ClearItems();
  for (unsigned i = 0; i < 5; ++i) fake_.SetTextItem(0x0102, static_cast<std::uint16_t>(0x8000 + i), "x");
  // The link ends after two of the five items, so no closing 0xFF13 frame arrives and the recorder
  // must end with exactly two frames.
  fake_.DropLinkAfterItems(2);
  TcpClient client;
  LinkRecorder window;
  ASSERT_EQ(Open(client, window), TcpClient::kOpened);
  Bytes read = Request(0xFF07);
  ASSERT_EQ(client.Send(read.data(), read.size(), 2000), 0);
  ASSERT_TRUE(PumpUntil([&] { return window.lost > 0; }, 3s));
  EXPECT_EQ(window.frames.size(), 2u) << "the items sent before the drop arrive first";
  EXPECT_TRUE(client.LinkLost());
  EXPECT_EQ(client.LastError(), ECONNRESET);
  PumpFor(2500ms);  // past the armed time-out: no busy loop, no second notice
  EXPECT_EQ(window.lost, 1);
  EXPECT_EQ(window.timeouts, 0) << "the lost link ended the armed time-out";

  // Sending on the dead link fails and is stored; closing still works.
  Bytes keepAlive = Request(0xFF20);
  int err = 0;
  // The first sends may succeed, because the system accepts data for a connection the peer has
  // closed until the peer's reset arrives. The loop stops at the first error and gives up after 20
  // tries.
  for (int i = 0; i < 20 && err == 0; ++i) {
    err = client.Send(keepAlive.data(), keepAlive.size());
    std::this_thread::sleep_for(10ms);  // the peer's reset takes a moment
  }
  EXPECT_NE(err, 0);
  EXPECT_EQ(client.LastError(), err);
  client.Close();
  EXPECT_FALSE(client.IsOpen());
}

TEST_F(TcpTransport, PeerClosingAnIdleLinkIsReported) {
  TcpClient client;
  LinkRecorder window;
  ASSERT_EQ(Open(client, window), TcpClient::kOpened);
  // Open can return before the fake has accepted the connection, since the system completes the
  // handshake by itself. Dropping the client earlier might find none to drop.
  ASSERT_TRUE(fake_.WaitUntil([&] { return fake_.ClientConnected(); }, 3s));
  fake_.DropClient();
  ASSERT_TRUE(PumpUntil([&] { return window.lost == 1; }, 3s));
  EXPECT_EQ(client.LastError(), ECONNRESET);
  EXPECT_TRUE(window.blockSizes.empty()) << "no empty data block for the end of stream";
}

TEST_F(TcpTransport, NothingReachesTheTargetAfterClose) {
  // Length 4 takes in the terminating zero of "abc".
  const Bytes frame = store::BuildReplyFrame(0x8001, 0x0102, "abc", 4);
  Bytes burst;
  for (int i = 0; i < 50; ++i) burst.insert(burst.end(), frame.begin(), frame.end());

  // Without a close the burst and an expired time-out do arrive ...
  {
    TcpClient client;
    LinkRecorder window;
    ASSERT_EQ(Open(client, window), TcpClient::kOpened);
    ASSERT_TRUE(fake_.WaitUntil([&] { return fake_.ClientConnected(); }, 3s));
    client.ArmResponseTimeout(20);
    // Sleeping, unlike pumping, leaves posted messages waiting in the queue. The second half of
    // the test needs that state at the moment it closes the link.
    std::this_thread::sleep_for(150ms);  // the time-out is posted, not delivered
    fake_.SendRaw(burst);
    std::this_thread::sleep_for(300ms);  // the blocks are posted, not delivered
    EXPECT_TRUE(PumpUntil([&] { return window.frames.size() == 50 && window.timeouts == 1; }, 3s));
    client.Close();
    ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 3s));
  }
  // ... but once the link is closed, what it posted is dropped.
  TcpClient client;
  LinkRecorder window;
  ASSERT_EQ(Open(client, window), TcpClient::kOpened);
  ASSERT_TRUE(fake_.WaitUntil([&] { return fake_.ClientConnected(); }, 3s));
  client.ArmResponseTimeout(20);
  std::this_thread::sleep_for(150ms);
  fake_.SendRaw(burst);
  std::this_thread::sleep_for(300ms);
  // By now the time-out and the blocks are due, as the first half has shown with the same delays,
  // but none has been delivered. Close must make the pumping that follows hand over nothing.
  client.Close();
  PumpFor(200ms);
  EXPECT_EQ(window.MessageCount(), 0u);

  // A retargeted link delivers to the new target only; null drops.
  LinkRecorder other;
  ASSERT_EQ(Open(client, window), TcpClient::kOpened);
  client.Retarget(&other);
  client.ArmResponseTimeout(20);
  ASSERT_TRUE(PumpUntil([&] { return other.timeouts == 1; }, 3s));
  client.Retarget(nullptr);
  // The third connection of this test: one in the block above, one closed before the pump, and
  // this one. Checking the count as well keeps the wait from being satisfied by the earlier
  // connection.
  ASSERT_TRUE(fake_.WaitUntil([&] { return fake_.ConnectionCount() == 3 && fake_.ClientConnected(); }, 3s));
  fake_.SendRaw(burst);
  PumpFor(300ms);
  EXPECT_EQ(window.MessageCount(), 0u);
  // The single message is the time-out; the burst sent after the target was set to null has
  // reached neither recorder.
  EXPECT_EQ(other.MessageCount(), 1u);
}

// ---- the link objects of the connection component ----------------------------

TEST(ConnFrames, DialRequestAndCloseFrames) {
  struct Case {
    std::size_t textLength;
    std::size_t frameLength;  // 0: refused
  };
  // A frame is 11 header bytes, the text and a zero byte: 7 characters give 19 bytes, 270 give
  // 282. One character more is refused, which shows as an empty frame.
  for (const Case& c : {Case{7, 19}, Case{0, 12}, Case{270, 282}, Case{271, 0}}) {
    SCOPED_TRACE(c.textLength);
    const std::string text(c.textLength, '5');
    Bytes frame = connection::BuildDialRequestFrame(text);
    ASSERT_EQ(frame.size(), c.frameLength);
    // An empty frame has no header to compare, and taking its first 11 bytes would read past its
    // end.
    if (!c.frameLength) continue;
    const std::size_t payload = c.textLength + 1;
    // The length counts the text and its zero byte, high byte first. For 270 characters it is 271,
    // sent as 0x01 0x0F, so this case also exercises the high byte. The code 0xFF31 follows in the
    // same byte order.
    Bytes head = {0x02, static_cast<std::uint8_t>(payload >> 8), static_cast<std::uint8_t>(payload), 0, 0, 0xFF,
                  0x31, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 11), head);
    EXPECT_EQ(std::string(frame.begin() + 11, frame.end() - 1), text);
    EXPECT_EQ(frame.back(), 0);
  }
  EXPECT_EQ(connection::BuildCloseFrame(), (Bytes{0x02, 0, 11, 0, 0, 0xFF, 0x32, 0, 0, 0, 0}));
}

TEST_F(TcpTransport, ConnSocketSendsTheSetUpFramesAndReportsCodes) {
  connection::CConnSocket socket;
  LinkRecorder window;
  // Set before connecting and compared after Close, to show that neither changes it.
  socket.LinkType = 3;
  ASSERT_EQ(socket.Connect(&window, FakePbx::kAddress, fake_.Port(), kData, kTimeout), 0);
  EXPECT_EQ(socket.Connect(nullptr, 1, 1, 1, 1), 0) << "already open: nothing changes";
  EXPECT_EQ(socket.RemoteAddress(), FakePbx::kAddress);

  ASSERT_EQ(socket.SendDialRequest("0123456"), 0);
  EXPECT_EQ(socket.SendDialRequest(std::string(271, '1')), EMSGSIZE);
  ASSERT_EQ(socket.SendClose(), 0);
  // Waits for two requests although three sends were tried: the oversized dial request is refused
  // before anything goes out.
  ASSERT_TRUE(fake_.WaitForRequests(2, 3s));
  auto requests = fake_.Requests();
  EXPECT_EQ(requests[0].code, 0xFF31);
  EXPECT_EQ(requests[0].payload, Text("0123456"));
  EXPECT_EQ(requests[1].code, 0xFF32);
  ASSERT_TRUE(PumpUntil([&] { return window.lost == 1; }, 3s)) << "the fake ends the link on the close frame";
  EXPECT_EQ(fake_.RequestCount(), 2u) << "the refused dial request sent nothing";
  socket.Close();
  EXPECT_EQ(socket.LinkType, 3u);

  // A refused connection: code 4098 and the system's error number.
  int closed = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(FakePbx::kAddress);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(closed, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::getsockname(closed, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  connection::CConnSocket refused;
  EXPECT_EQ(refused.Connect(&window, FakePbx::kAddress, ntohs(addr.sin_port), kData, kTimeout),
            connection::kErrConnect);
  EXPECT_EQ(refused.LastError(), ECONNREFUSED);
  ::close(closed);
}

TEST_F(TcpTransport, DisconnectClosesBothLinksAndHangsUpBetween) {
  // A second fake for the configuration link, so that the test can tell which of the two links has
  // received its close frame.
  FakePbx router;
  LinkRecorder window;
  // References to the program's shared sockets, so the assignments below install the links that
  // Disconnect will act on.
  auto& programming = connection::ProgrammingSocket();
  auto& configuration = connection::ConfigurationSocket();
  programming = std::make_unique<connection::CConnSocket>();
  configuration = std::make_unique<connection::CConnSocket>();
  ASSERT_EQ(programming->Connect(&window, FakePbx::kAddress, fake_.Port(), kData, kTimeout), 0);
  ASSERT_EQ(configuration->Connect(&window, FakePbx::kAddress, router.Port(), kData, kTimeout), 0);
  connection::SetLinkState(connection::LINK_PPPOE_ISDN);
  EXPECT_TRUE(connection::IsConnected());

  // The hang-up runs after the programming socket is gone and before the
  // configuration socket closes.
  int hangUps = 0;
  // Setting the hook returns the one it replaces. The test puts that back at its end, because this
  // lambda refers to local variables that are gone once the test returns.
  auto previous = connection::SetDialUpHangUp([&] {
    // The second Disconnect runs with no sockets at all, where the checks below would fail, so
    // that call is only counted.
    if (++hangUps > 1) return;
    EXPECT_FALSE(connection::ProgrammingSocket());
    EXPECT_TRUE(connection::ConfigurationSocket());
    EXPECT_TRUE(router.RequestsWithCode(0xFF32).empty());
  });
  connection::Disconnect();
  EXPECT_EQ(hangUps, 1);
  EXPECT_FALSE(connection::ProgrammingSocket());
  EXPECT_FALSE(connection::ConfigurationSocket());
  EXPECT_EQ(connection::LinkState(), connection::LINK_NONE);
  EXPECT_FALSE(connection::IsConnected());
  // Both close frames travel over real connections and may still be on their way when Disconnect
  // returns.
  EXPECT_TRUE(fake_.WaitForCode(0xFF32, 3s));
  EXPECT_TRUE(router.WaitForCode(0xFF32, 3s));
  PumpFor(50ms);
  EXPECT_EQ(window.MessageCount(), 0u) << "closed links deliver nothing";

  // With no link, Disconnect only sets the state (the hook finds nothing to hang up).
  connection::SetLinkState(connection::LINK_ETHERNET_LAN);
  connection::Disconnect();
  EXPECT_EQ(connection::LinkState(), connection::LINK_NONE);
  // The hook runs on this Disconnect too, although there was no socket to close.
  EXPECT_EQ(hangUps, 2);
  connection::SetDialUpHangUp(previous);
}

}  // namespace
