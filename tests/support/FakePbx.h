#pragma once
// A PBX for tests: a loopback TCP server on its own thread that speaks the
// request frames (11-byte header) and answers with reply frames (7-byte
// header). It holds a set of items and a PBX generation, streams the items on
// a full read, acknowledges writes and deletes and keeps what they changed,
// answers status, identification, node data, pings, port states and the save
// requests, and records every request it receives for the test to check.
//
// Switches for faults: no acknowledge, slow or held replies, a link dropped after N
// items of a full read, noise before every frame, every frame sent one byte
// per send, any generation, a stream of bytes that never make up a frame, an
// answer of an unrelated code to every request, a chatty peer that sends
// items nobody asked for before each acknowledge. One client at a time; a
// later client is served once the current one has gone. The destructor stops
// the server.
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Messages.h"
#include "store/PbxFrames.h"

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// One request as the fake received it (header words in host order).
struct FakeRequest {
  std::uint16_t code = 0;
  std::uint16_t parameter = 0;
  std::uint16_t arg1 = 0;  // item id of item commands
  std::uint16_t arg2 = 0;  // item token of item commands
  Bytes payload;
};

struct FakeItem {
  std::uint16_t token = 0;
  std::uint16_t id = 0;
  Bytes value;
};

// Request codes the fake answers.
namespace fakecode {
constexpr std::uint16_t kOpenRead = 0xFF01, kWriteItem = 0xFF02, kDeleteItem = 0xFF03,
                        kSaveConfig = 0xFF04, kEquipment = 0xFF05, kEndOfSave = 0xFF06,
                        kSendItems = 0xFF07, kCloseRead = 0xFF08, kSaveDirectory = 0xFF0A,
                        kSaveLcr = 0xFF10, kKeepAlive = 0xFF20, kIdentification = 0xFF24,
                        kNodeData = 0xFF25, kPing = 0xFF26, kCardPorts = 0xFF27, kNodePorts = 0xFF28,
                        kCloseLink = 0xFF32;
constexpr std::uint16_t kAck = 0xFF10, kReadReply = 0xFF12, kReadReplyEquipment = 0xFF13,
                        kSaveEnded = 0xFF14, kStatus = 0xFF16, kCardPortStates = 0xFF17,
                        kIdentReply = 0xFF18, kNodeDataReply = 0xFF19, kPingReply = 0xFF1A,
                        kNodePortStates = 0xFF1B;
// Parameter of the diagnostic start (0xFF28), which awaits no reply.
constexpr std::uint16_t kDiagnosticStart = 31;
// The item that holds the PBX generation.
constexpr std::uint16_t kGenerationToken = 0x2718, kGenerationId = 0x0500;
}  // namespace fakecode

class FakePbx {
 public:
  FakePbx();  // listens on 127.0.0.1, any free port
  ~FakePbx();
  FakePbx(const FakePbx&) = delete;
  FakePbx& operator=(const FakePbx&) = delete;

  static constexpr std::uint32_t kAddress = 0x7F000001;  // 127.0.0.1 in host order
  std::uint16_t Port() const { return port_; }

  // Items, streamed on a full read in ascending (token, id) order.
  void SetItem(std::uint16_t token, std::uint16_t id, const Bytes& value);
  void SetTextItem(std::uint16_t token, std::uint16_t id, std::string_view text);  // adds the NUL
  void RemoveItem(std::uint16_t token, std::uint16_t id);
  std::optional<Bytes> Item(std::uint16_t token, std::uint16_t id) const;
  std::vector<FakeItem> Items() const;
  void ClearItems();

  // The generation goes into the parameter of the read replies and into the
  // item (0x2718, 0x0500) as lowercase hexadecimal text. Default 6.
  void SetGeneration(unsigned generation);
  unsigned Generation() const;
  // Entries of 5 bytes (card type, four plug-in types) of the 0xFF13 reply.
  void SetEquipment(std::vector<std::array<std::uint8_t, 5>> entries);
  // The item stream ends with 0xFF13 (default) or with 0xFF12.
  void SetReadEndsWithEquipment(bool withEquipment);

  // Reply payloads.
  void SetStatus(const Bytes& payload);            // 0xFF16
  void SetIdentification(std::string_view text);   // 0xFF18, with its NUL
  void SetNodeData(std::uint16_t node, const Bytes& payload);        // 0xFF19
  void SetPingResult(std::string_view result);     // field after the address in 0xFF1A
  void SetCardPortStates(std::uint16_t position, const Bytes& payload);  // 0xFF17
  void SetNodePortStates(std::uint16_t node, const Bytes& payload);      // 0xFF1B

  // Fault switches.
  void SetAcknowledge(bool acknowledge);  // false: no 0xFF10 for writes, deletes, save announcements
  void SetReplyDelay(std::chrono::milliseconds delay);  // before every answer
  // Answers to requests of that code (0: to every request) wait, after
  // their delay, until released: a test acts inside the program's reply
  // wait, then lets the reply come.
  void HoldAnswers(std::uint16_t code = 0);
  void ReleaseAnswers();
  void DropLinkAfterItems(int items);                   // during a full read; -1 never
  void SetNoise(bool noise);                            // noise bytes before every frame
  void SetSplitFrames(bool split);                      // one byte per send
  // The next `count` requests with that code get no answer (-1: none ever
  // again, 0: answered again). Recorded all the same.
  void SetUnanswered(std::uint16_t code, int count);
  // Requests with that code for that one item (token, id) get no answer;
  // recorded all the same. Code 0 ends it.
  void SetUnansweredItem(std::uint16_t code, std::uint16_t token, std::uint16_t id);
  // The link drops when the nth request with that code arrives (0: never);
  // the request is recorded, not answered.
  void DropLinkOnRequest(std::uint16_t code, int nth);
  // While on, the connection carries random bytes at about 400 KB/s that
  // never make up a frame (every start byte announces a payload larger than
  // any frame holds), and requests are recorded but not answered. Takes
  // effect at once, on the current connection too.
  void StreamRandomBytes(bool stream);
  // Every request (but the close frame) is answered with one frame of this
  // code, its parameter and no payload, instead of its own reply; 0 answers
  // normally again.
  void AnswerEveryRequestWith(std::uint16_t code);

  // The nth write or delete from now (counting from 1; 0: none) is refused:
  // the fake keeps what it held and sends no acknowledge, as a PBX that did
  // not take the change. Later ones are served again.
  void RefuseNthChange(int nth);

  // The outside world's time while the fake stays silent (a refused change,
  // an unanswered request, a missing acknowledge): with this set, the
  // program's link clock goes forward past any response time-out at once,
  // so the program gives up waiting without the wait taking its time.
  void SetSilencePassesAtOnce(bool atOnce);

  // The chatty peer: before it acknowledges a write or delete, the fake sends
  // the data items that the chatter makes of the request, and keeps them as
  // its own, as a PBX keeps what it announces. The chatter runs on the server
  // thread with the fake's lock held, so it must not call the fake. An empty
  // function makes the peer quiet again.
  using Chatter = std::function<std::vector<FakeItem>(const FakeRequest& request)>;
  void SetChatter(Chatter chatter);
  // The chatter of a PBX whose users change things while the program writes:
  // at each write or delete it announces
  // - new records of the request's table at the ids a creation would take
  //   next (the first ids after the request's that held no item while the
  //   chatter talked), each with the request's token;
  // - new entries in the lists of the request's record (entry n of a list is
  //   its first token + n at the record's id): private directory, user
  //   messages, ACD numbers, DDI and greeting entries, scales, working modes,
  //   automatic selections;
  // - the whole of each list item of the request's record, replaced (group
  //   members and exclusions, a trunk number's or a route's lines, the
  //   extension's diversion numbers), in reverse order.
  // It announces each key once (a PBX announces a change once), so that an
  // erase that looks again after its deletes finds an end.
  Chatter ChattyPeer();

  // Sends bytes to the current client as they stand (unsolicited data).
  // Bytes the client has not got when its connection ends are dropped with
  // it: they never reach a later client.
  void SendRaw(const Bytes& bytes);
  // Closes the current client's connection.
  void DropClient();

  // What the fake received, in order.
  std::vector<FakeRequest> Requests() const;
  std::size_t RequestCount() const;
  // Those from the `first`-th on (none once they were cleared below it).
  std::vector<FakeRequest> RequestsSince(std::size_t first) const;
  std::vector<FakeRequest> RequestsWithCode(std::uint16_t code) const;
  void ClearRequests();
  int ConnectionCount() const;  // connections accepted so far
  bool ClientConnected() const;

  // Waits until the condition holds, at most `limit`; the condition is
  // checked without the fake's lock held, so it may call the accessors.
  bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) const;
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const;
  bool WaitForCode(std::uint16_t code, std::chrono::milliseconds limit) const;

 private:
  void Run();
  void Serve(int client);
  bool HandleRequest(int client, const FakeRequest& request);
  void StaySilent();  // with the lock held
  // What ChattyPeer() sends before the acknowledge of the request (under the
  // lock).
  std::vector<FakeItem> PeerItems(const FakeRequest& request);
  bool Streaming() const;
  bool SendFrame(int client, const Bytes& frame);
  bool SendAll(int client, const std::uint8_t* data, std::size_t length);
  bool Pause(std::chrono::milliseconds delay);
  bool AwaitAnswersReleased(std::uint16_t code);
  bool TakeOutbox(Bytes& out, bool& drop);
  void Notify();
  void Wake();

  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::uint32_t, Bytes> items_;  // key token << 16 | id
  unsigned generation_ = 6;
  std::vector<std::array<std::uint8_t, 5>> equipment_;
  bool readEndsWithEquipment_ = true;
  Bytes status_;
  Bytes identification_;
  std::map<std::uint16_t, Bytes> nodeData_;
  std::string pingResult_ = "1";
  std::map<std::uint16_t, Bytes> cardPortStates_;
  std::map<std::uint16_t, Bytes> nodePortStates_;
  bool acknowledge_ = true;
  std::chrono::milliseconds replyDelay_{0};
  bool holdAnswers_ = false;
  std::uint16_t holdCode_ = 0;
  int dropAfterItems_ = -1;
  bool noise_ = false;
  bool split_ = false;
  std::map<std::uint16_t, int> unanswered_;
  FakeRequest unansweredItem_;  // code 0: none
  std::map<std::uint16_t, int> dropOnRequest_;
  bool streamRandom_ = false;
  std::uint16_t answerCode_ = 0;
  Chatter chatter_;
  // Of the chatter's session (since SetChatter): the request's item as it
  // was before the request, the keys announced and the ids that held items.
  std::optional<Bytes> chatBefore_;
  std::set<std::uint32_t> announced_;
  std::set<std::uint16_t> usedIds_;
  std::condition_variable released_;  // answers held no more, or the fake stops
  int refuseChangeIn_ = 0;  // writes and deletes until the refused one; 0 none
  bool silencePassesAtOnce_ = false;
  std::vector<FakeRequest> requests_;
  int connections_ = 0;
  bool clientConnected_ = false;
  std::deque<Bytes> outbox_;
  bool dropRequested_ = false;
};

// Takes a link's messages as the program's window does: data blocks go
// through a frame assembler, time-outs and lost-link notices are counted.
class LinkRecorder : public platform::MessageTarget {
 public:
  struct Frame {
    std::uint16_t code;
    std::uint16_t parameter;
    Bytes payload;
  };
  explicit LinkRecorder(unsigned dataMessage = platform::WM_LINK_DATA,
                        unsigned timeoutMessage = platform::WM_LINK_TIMEOUT);
  void OnMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override;

  std::vector<Frame> frames;
  std::vector<std::size_t> blockSizes;
  int timeouts = 0;  // time-out messages with wParam 0
  int lost = 0;      // time-out messages with wParam 1 (link lost)
  int others = 0;
  std::chrono::steady_clock::time_point firstTimeout{};
  std::size_t MessageCount() const { return blockSizes.size() + timeouts + lost + others; }

 private:
  unsigned dataMessage_;
  unsigned timeoutMessage_;
  store::FrameAssembler assembler_;
};

// Opens the program's programming link to the fake, bound to `window` with
// the link messages, and marks the program connected over the LAN. False
// when the connection failed.
bool ConnectProgrammingSocket(const FakePbx& fake, platform::MessageTarget* window);

// Delivers posted messages until the condition holds, at most `limit`.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);
// Delivers posted messages for the whole duration.
void PumpFor(std::chrono::milliseconds duration);

}  // namespace testsupport
