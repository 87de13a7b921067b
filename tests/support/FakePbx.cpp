#include "support/FakePbx.h"
#include "support/Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>

#include "connection/LinkState.h"
#include "platform/LinkClock.h"
#include "platform/Messages.h"
#include "store/PbxFrames.h"
#include "support/StoredItems.h"

namespace testsupport {
namespace {

using namespace fakecode;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t Key(std::uint16_t token, std::uint16_t id) {
  return static_cast<std::uint32_t>(token) << 16 | id;
}

std::uint16_t GetBE(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

Bytes Reply(std::uint16_t parameter, std::uint16_t code, const Bytes& payload) {
  return store::BuildReplyFrame(parameter, code, payload.data(), static_cast<std::uint16_t>(payload.size()));
}

// Noise sent before frames: anything but the start byte.
const Bytes kNoise = {0x00, 0x55, 0xFF, 0x13, 0x7F, 0x03};

// How long a send may block on a client that does not read.
constexpr int kSendLimitSeconds = 2;
// Every wait of the server thread is this short, so it always sees a stop.
constexpr int kPollSliceMs = 50;
// The random stream: one block per slice, about 400 KB/s.
constexpr int kStreamSliceMs = 10;
constexpr std::size_t kStreamBlock = 4096;

// Random bytes that never make up a frame: the byte after a start byte is at
// least 0x40, so every frame the stream seems to begin announces a payload of
// 16384 bytes or more, which no frame holds. `afterStart` carries that rule
// from one block to the next.
Bytes RandomBlock(std::mt19937& random, bool& afterStart) {
  Bytes block(kStreamBlock);
  for (std::uint8_t& b : block) {
    b = static_cast<std::uint8_t>(random());
    if (afterStart) b |= 0x40;
    afterStart = b == store::STX;
  }
  return block;
}

// The chatty peer: how many new records it announces per write or delete,
// and how many new entries per list of the request's record.
constexpr int kChattyRecords = 2;
constexpr int kChattyEntries = 32;

// A list inside a record: entry n is the item first + n at the record's id.
struct EntryList {
  std::uint16_t first = 0;
  std::uint16_t entries = 0;  // 0: no list
};
constexpr EntryList kPrivateDirectory{0x0300, 0x100}, kUserMessages{0x3000, 0x100}, kAcdNumbers{0x2900, 0x100},
    kScales{0x3400, 0x100},
    // A DDI entry number is a plain entry (0x36xx) or a greeting entry
    // (0x37xx), never both: the peer gives each list half of the numbers.
    kDdiEntries{0x3600, 0x80}, kGreetingEntries{0x3780, 0x80},
    kWorkingModes{0x27A0, 0x10}, kAutoSelections{0x2790, 0x10};

// The records that hold lists, by the tokens of their items (at the record's
// id), with the lists the chatty peer adds entries to, and the items whose
// value is a list of keys or numbers that it replaces as a whole.
struct ListHolder {
  std::uint16_t firstToken, lastToken;
  std::array<EntryList, 2> lists;
  std::array<std::uint16_t, 6> wholeLists;  // 0: none
};
constexpr ListHolder kListHolders[] = {
    // an extension's own items, with its diversion numbers
    {0x0100, 0x04FF, {kPrivateDirectory, kUserMessages}, {0x0401, 0x0403, 0x0405, 0x0408, 0x040A, 0x040C}},
    {0x3000, 0x30FF, {kUserMessages, kPrivateDirectory}, {}},  // its user messages
    {0x2400, 0x24FF, {kAcdNumbers, {}}, {0x2404, 0x2406}},     // a call group: members, exclusions
    {0x2900, 0x29FF, {kAcdNumbers, {}}, {}},                   // ACD numbers of either
    {0x2100, 0x21FF, {}, {0x2106}},                            // a trunk number: its lines
    {0x2300, 0x23FF, {}, {0x2301}},                            // a route: its lines
    {0x3100, 0x31FF, {kScales, {}}, {}},                       // a carrier
    {0x3400, 0x34FF, {kScales, {}}, {}},                       // its scales
    {0x3500, 0x37FF, {kDdiEntries, kGreetingEntries}, {}},     // a DDI table and its entries
    {0x27A0, 0x27DF, {kWorkingModes, {}}, {}},                 // a company's working modes
    {0x2700, 0x279F, {kAutoSelections, {}}, {}},               // the system record
};

// The fields of a stored value (each closed by a NUL) in reverse order.
Bytes ReversedFields(const Bytes& value) {
  std::vector<Bytes> fields(1);
  for (std::uint8_t b : value) {
    if (b == 0) {
      fields.emplace_back();
      continue;
    }
    fields.back().push_back(b);
  }
  fields.pop_back();  // after the last NUL
  Bytes out;
  for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
    out.insert(out.end(), it->begin(), it->end());
    out.push_back(0);
  }
  return out;
}

}  // namespace

FakePbx::FakePbx() {
  listenFd_ = ListenOnLoopback(port_, "fake PBX");
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  status_ = {'1', '8', 0, '3', '0', 'f', 0, 'a', '1', 'e', 0, '2', 'd', 0, '1', 0};
  identification_ = bytes::Text("FAKE-PBX");
  SetGeneration(6);
  thread_ = std::thread([this] { Run(); });
}

FakePbx::~FakePbx() {
  {
    std::lock_guard lock(mutex_);  // a held answer sees stop_ once it waits again
    stop_ = true;
  }
  released_.notify_all();
  Wake();
  if (thread_.joinable()) thread_.join();
  ::close(listenFd_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

// ---- items and replies ------------------------------------------------------

void FakePbx::SetItem(std::uint16_t token, std::uint16_t id, const Bytes& value) {
  std::lock_guard lock(mutex_);
  items_[Key(token, id)] = value;
}

void FakePbx::SetTextItem(std::uint16_t token, std::uint16_t id, std::string_view text) {
  SetItem(token, id, bytes::Text(text));
}

void FakePbx::RemoveItem(std::uint16_t token, std::uint16_t id) {
  std::lock_guard lock(mutex_);
  items_.erase(Key(token, id));
}

std::optional<Bytes> FakePbx::Item(std::uint16_t token, std::uint16_t id) const {
  std::lock_guard lock(mutex_);
  auto it = items_.find(Key(token, id));
  if (it == items_.end()) return std::nullopt;
  return it->second;
}

std::vector<FakeItem> FakePbx::Items() const {
  std::lock_guard lock(mutex_);
  std::vector<FakeItem> out;
  for (const auto& [key, value] : items_)
    out.push_back({static_cast<std::uint16_t>(key >> 16), static_cast<std::uint16_t>(key), value});
  return out;
}

void FakePbx::ClearItems() {
  std::lock_guard lock(mutex_);
  items_.clear();
}

void FakePbx::SetGeneration(unsigned generation) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", generation);
  std::lock_guard lock(mutex_);
  generation_ = generation;
  items_[Key(kGenerationToken, kGenerationId)] = bytes::Text(text);
}

unsigned FakePbx::Generation() const {
  std::lock_guard lock(mutex_);
  return generation_;
}

void FakePbx::SetEquipment(std::vector<std::array<std::uint8_t, 5>> entries) {
  std::lock_guard lock(mutex_);
  equipment_ = std::move(entries);
}

void FakePbx::SetReadEndsWithEquipment(bool withEquipment) {
  std::lock_guard lock(mutex_);
  readEndsWithEquipment_ = withEquipment;
}

void FakePbx::SetStatus(const Bytes& payload) {
  std::lock_guard lock(mutex_);
  status_ = payload;
}

void FakePbx::SetIdentification(std::string_view text) {
  std::lock_guard lock(mutex_);
  identification_ = bytes::Text(text);
}

void FakePbx::SetNodeData(std::uint16_t node, const Bytes& payload) {
  std::lock_guard lock(mutex_);
  nodeData_[node] = payload;
}

void FakePbx::SetPingResult(std::string_view result) {
  std::lock_guard lock(mutex_);
  pingResult_ = std::string(result);
}

void FakePbx::SetCardPortStates(std::uint16_t position, const Bytes& payload) {
  std::lock_guard lock(mutex_);
  cardPortStates_[position] = payload;
}

void FakePbx::SetNodePortStates(std::uint16_t node, const Bytes& payload) {
  std::lock_guard lock(mutex_);
  nodePortStates_[node] = payload;
}

// ---- fault switches ---------------------------------------------------------

void FakePbx::RefuseNthChange(int nth) {
  std::lock_guard<std::mutex> lock(mutex_);
  refuseChangeIn_ = nth;
}

void FakePbx::SetAcknowledge(bool acknowledge) {
  std::lock_guard lock(mutex_);
  acknowledge_ = acknowledge;
}

void FakePbx::SetReplyDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  replyDelay_ = delay;
}

void FakePbx::HoldAnswers(std::uint16_t code) {
  std::lock_guard lock(mutex_);
  holdAnswers_ = true;
  holdCode_ = code;
}

void FakePbx::ReleaseAnswers() {
  {
    std::lock_guard lock(mutex_);
    holdAnswers_ = false;
  }
  released_.notify_all();
}

void FakePbx::DropLinkAfterItems(int items) {
  std::lock_guard lock(mutex_);
  dropAfterItems_ = items;
}

void FakePbx::SetNoise(bool noise) {
  std::lock_guard lock(mutex_);
  noise_ = noise;
}

void FakePbx::SetSplitFrames(bool split) {
  std::lock_guard lock(mutex_);
  split_ = split;
}

void FakePbx::SetUnanswered(std::uint16_t code, int count) {
  std::lock_guard lock(mutex_);
  if (count == 0)
    unanswered_.erase(code);
  else
    unanswered_[code] = count;
}

void FakePbx::SetUnansweredItem(std::uint16_t code, std::uint16_t token, std::uint16_t id) {
  std::lock_guard lock(mutex_);
  unansweredItem_ = FakeRequest{};
  unansweredItem_.code = code;
  unansweredItem_.arg1 = id;
  unansweredItem_.arg2 = token;
}

void FakePbx::DropLinkOnRequest(std::uint16_t code, int nth) {
  std::lock_guard lock(mutex_);
  if (nth <= 0)
    dropOnRequest_.erase(code);
  else
    dropOnRequest_[code] = nth;
}

void FakePbx::StreamRandomBytes(bool stream) {
  {
    std::lock_guard lock(mutex_);
    streamRandom_ = stream;
  }
  Wake();
}

bool FakePbx::Streaming() const {
  std::lock_guard lock(mutex_);
  return streamRandom_;
}

void FakePbx::AnswerEveryRequestWith(std::uint16_t code) {
  std::lock_guard lock(mutex_);
  answerCode_ = code;
}

void FakePbx::SetChatter(Chatter chatter) {
  std::lock_guard lock(mutex_);
  chatter_ = std::move(chatter);
  announced_.clear();
  usedIds_.clear();
  for (const auto& entry : items_) usedIds_.insert(static_cast<std::uint16_t>(entry.first));
}

FakePbx::Chatter FakePbx::ChattyPeer() {
  return [this](const FakeRequest& request) { return PeerItems(request); };
}

std::vector<FakeItem> FakePbx::PeerItems(const FakeRequest& request) {
  const std::uint16_t token = request.arg2, id = request.arg1;
  const Bytes one = bytes::Text("1");
  std::vector<FakeItem> items;
  const auto announce = [&](std::uint16_t t, std::uint16_t at, Bytes value) {
    if (!announced_.insert(Key(t, at)).second) return false;
    items.push_back({t, at, std::move(value)});
    usedIds_.insert(at);
    return true;
  };
  // New records: the request's token at the next ids that no item used
  // (not for an entry of a list, which makes no record of its own).
  const bool entry = std::any_of(std::begin(kListHolders), std::end(kListHolders), [token](const ListHolder& h) {
    return std::any_of(h.lists.begin(), h.lists.end(),
                       [token](const EntryList& l) { return token >= l.first && token < l.first + l.entries; });
  });
  int records = entry ? kChattyRecords : 0;
  for (std::uint32_t at = id + 1u; at <= 0xFFFF && records < kChattyRecords; ++at)
    if (!usedIds_.count(static_cast<std::uint16_t>(at)) && announce(token, static_cast<std::uint16_t>(at), one))
      ++records;
  for (const ListHolder& holder : kListHolders) {
    if (token < holder.firstToken || token > holder.lastToken) continue;
    // New entries in the lists of the request's record, made like the
    // request's own entry when it is one.
    for (const EntryList& list : holder.lists) {
      const bool own = token >= list.first && token < list.first + list.entries;
      int added = 0;
      for (std::uint16_t n = 0; n < list.entries && added < kChattyEntries; ++n) {
        const auto entry = static_cast<std::uint16_t>(list.first + n);
        if (entry == token || items_.count(Key(entry, id))) continue;
        if (announce(entry, id, own && chatBefore_ ? *chatBefore_ : one)) ++added;
      }
    }
    // Whole lists of the record, replaced by the same entries reversed.
    for (std::uint16_t whole : holder.wholeLists) {
      if (whole == 0 || whole == token) continue;
      const auto held = items_.find(Key(whole, id));
      if (held != items_.end()) announce(whole, id, ReversedFields(held->second));
    }
  }
  return items;
}

void FakePbx::SendRaw(const Bytes& bytes) {
  {
    std::lock_guard lock(mutex_);
    outbox_.push_back(bytes);
  }
  Wake();
}

void FakePbx::DropClient() {
  {
    std::lock_guard lock(mutex_);
    dropRequested_ = true;
  }
  Wake();
}

// ---- observation ------------------------------------------------------------

std::vector<FakeRequest> FakePbx::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t FakePbx::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

std::vector<FakeRequest> FakePbx::RequestsSince(std::size_t first) const {
  std::lock_guard lock(mutex_);
  if (first >= requests_.size()) return {};
  return {requests_.begin() + static_cast<std::ptrdiff_t>(first), requests_.end()};
}

std::vector<FakeRequest> FakePbx::RequestsWithCode(std::uint16_t code) const {
  std::lock_guard lock(mutex_);
  std::vector<FakeRequest> out;
  for (const auto& r : requests_)
    if (r.code == code) out.push_back(r);
  return out;
}

void FakePbx::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

int FakePbx::ConnectionCount() const {
  std::lock_guard lock(mutex_);
  return connections_;
}

bool FakePbx::ClientConnected() const {
  std::lock_guard lock(mutex_);
  return clientConnected_;
}

bool FakePbx::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) const {
  auto deadline = Clock::now() + limit;
  for (;;) {
    if (condition()) return true;
    std::unique_lock lock(mutex_);
    auto now = Clock::now();
    if (now >= deadline) break;
    // Short slices: a change between the check and the wait costs one slice.
    changed_.wait_until(lock, std::min(deadline, now + std::chrono::milliseconds(20)));
  }
  return condition();
}

bool FakePbx::WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
  return WaitUntil([&] { return RequestCount() >= count; }, limit);
}

bool FakePbx::WaitForCode(std::uint16_t code, std::chrono::milliseconds limit) const {
  return WaitUntil([&] { return !RequestsWithCode(code).empty(); }, limit);
}

void FakePbx::Notify() { changed_.notify_all(); }

void FakePbx::Wake() {
  std::uint64_t one = 1;
  ssize_t ignored = ::write(wakeFd_, &one, sizeof one);
  (void)ignored;
}

// ---- server thread ----------------------------------------------------------

void FakePbx::Run() {
  while (!stop_) {
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {listenFd_, POLLIN, 0}};
    int n = ::poll(fds, 2, kPollSliceMs);
    if (n <= 0) continue;
    if (fds[0].revents) {
      std::uint64_t count;
      ssize_t ignored = ::read(wakeFd_, &count, sizeof count);
      (void)ignored;
    }
    if (stop_) break;
    if (fds[1].revents & POLLIN) {
      int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      Serve(client);
      ::close(client);
      {
        std::lock_guard lock(mutex_);
        clientConnected_ = false;
        outbox_.clear();  // unsent bytes go with their client
      }
      Notify();
    }
  }
}

bool FakePbx::TakeOutbox(Bytes& out, bool& drop) {
  std::lock_guard lock(mutex_);
  drop = std::exchange(dropRequested_, false);
  out.clear();
  while (!outbox_.empty()) {
    out.insert(out.end(), outbox_.front().begin(), outbox_.front().end());
    outbox_.pop_front();
  }
  return !out.empty() || drop;
}

void FakePbx::Serve(int client) {
  int one = 1;
  ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  timeval limit{kSendLimitSeconds, 0};
  ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  {
    std::lock_guard lock(mutex_);
    ++connections_;
    clientConnected_ = true;
    // Bytes and a drop asked for while no client was served were meant for
    // one that has gone: the new client starts with nothing of them.
    dropRequested_ = false;
    outbox_.clear();
  }
  Notify();

  Bytes pending;  // received bytes not yet a whole request
  std::uint8_t block[4096];
  std::mt19937 random(static_cast<std::mt19937::result_type>(port_));
  bool afterStart = false;
  while (!stop_) {
    Bytes out;
    bool drop = false;
    if (TakeOutbox(out, drop)) {
      if (drop) return;
      if (!SendAll(client, out.data(), out.size())) return;
    }
    const bool streaming = Streaming();
    if (streaming) {
      Bytes noise = RandomBlock(random, afterStart);
      if (!SendAll(client, noise.data(), noise.size())) return;
    }
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {client, POLLIN, 0}};
    int n = ::poll(fds, 2, streaming ? kStreamSliceMs : kPollSliceMs);
    if (n <= 0) continue;
    if (fds[0].revents) {
      std::uint64_t count;
      ssize_t ignored = ::read(wakeFd_, &count, sizeof count);
      (void)ignored;
    }
    if (!fds[1].revents) continue;
    ssize_t got = ::recv(client, block, sizeof block, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;  // the client went away
    pending.insert(pending.end(), block, block + got);

    // Cut whole requests out of what has arrived.
    for (;;) {
      std::size_t start = 0;
      while (start < pending.size() && pending[start] != store::STX) ++start;
      pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(start));
      if (pending.size() < store::kRequestHeaderSize) break;
      FakeRequest request;
      request.code = GetBE(&pending[5]);
      request.parameter = GetBE(&pending[3]);
      request.arg1 = GetBE(&pending[7]);
      request.arg2 = GetBE(&pending[9]);
      // The close frame announces 11 bytes but carries none.
      std::size_t length = request.code == kCloseLink ? 0 : GetBE(&pending[1]);
      if (pending.size() < store::kRequestHeaderSize + length) break;
      auto payloadBegin = pending.begin() + static_cast<std::ptrdiff_t>(store::kRequestHeaderSize);
      request.payload.assign(payloadBegin, payloadBegin + static_cast<std::ptrdiff_t>(length));
      pending.erase(pending.begin(), payloadBegin + static_cast<std::ptrdiff_t>(length));
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      Notify();
      if (!HandleRequest(client, request)) return;
    }
  }
}

void FakePbx::StaySilent() {
  // The program is waiting for the answer that will not come: the time it
  // would wait passes at once.
  if (silencePassesAtOnce_) platform::PutLinkClockForward(std::chrono::hours(1));
}

void FakePbx::SetSilencePassesAtOnce(bool atOnce) {
  std::lock_guard lock(mutex_);
  silencePassesAtOnce_ = atOnce;
}

bool FakePbx::HandleRequest(int client, const FakeRequest& request) {
  // Everything the answer needs, taken under the lock; items written or
  // deleted are kept here too.
  std::vector<Bytes> frames;
  int dropAfter = -1;
  std::chrono::milliseconds delay{0};
  bool ends = false;
  {
    std::lock_guard lock(mutex_);
    delay = replyDelay_;
    if (auto drop = dropOnRequest_.find(request.code); drop != dropOnRequest_.end() && --drop->second == 0) {
      dropOnRequest_.erase(drop);
      return false;  // the link goes down
    }
    if (auto silent = unanswered_.find(request.code); silent != unanswered_.end()) {
      if (silent->second > 0 && --silent->second == 0) unanswered_.erase(silent);
      StaySilent();
      return true;  // recorded, not answered
    }
    if (unansweredItem_.code && request.code == unansweredItem_.code && request.arg1 == unansweredItem_.arg1 &&
        request.arg2 == unansweredItem_.arg2) {
      StaySilent();
      return true;  // recorded, not answered
    }
    if (streamRandom_) return true;  // a stream of bytes answers nothing
    const bool unrelated = answerCode_ && request.code != kCloseLink;
    if (unrelated) frames.push_back(Reply(request.parameter, answerCode_, {}));
    auto readReply = [&] {
      if (!readEndsWithEquipment_) return Reply(static_cast<std::uint16_t>(generation_), kReadReply, {});
      Bytes eq;
      for (const auto& e : equipment_) eq.insert(eq.end(), e.begin(), e.end());
      return Reply(static_cast<std::uint16_t>(generation_), kReadReplyEquipment, eq);
    };
    auto payloadOr = [](const std::map<std::uint16_t, Bytes>& m, std::uint16_t key) {
      auto it = m.find(key);
      return it == m.end() ? Bytes{} : it->second;
    };
    switch (unrelated ? std::uint16_t{0} : request.code) {  // code 0: nothing more
      case kOpenRead:
      case kCloseRead:
        frames.push_back(Reply(static_cast<std::uint16_t>(generation_), kReadReply, {}));
        break;
      case kSendItems:
        for (const auto& [key, value] : items_)
          frames.push_back(Reply(static_cast<std::uint16_t>(key), static_cast<std::uint16_t>(key >> 16), value));
        dropAfter = dropAfterItems_;
        frames.push_back(readReply());
        break;
      case kEquipment: {
        Bytes eq;
        for (const auto& e : equipment_) eq.insert(eq.end(), e.begin(), e.end());
        frames.push_back(Reply(static_cast<std::uint16_t>(generation_), kReadReplyEquipment, eq));
        break;
      }
      case kWriteItem:
      case kDeleteItem: {
        if (refuseChangeIn_ > 0 && --refuseChangeIn_ == 0) {  // refused: kept nothing, no acknowledge
          StaySilent();
          break;
        }
        const std::uint32_t key = Key(request.arg2, request.arg1);
        auto held = items_.find(key);
        const std::optional<Bytes> before = held == items_.end() ? std::nullopt : std::optional(held->second);
        if (request.code == kWriteItem)
          items_[key] = request.payload;
        else
          items_.erase(key);
        if (!acknowledge_) {
          StaySilent();
          break;
        }
        // A chatty peer's items come before the acknowledge, so they arrive
        // while the program waits for it.
        chatBefore_ = before;
        usedIds_.insert(request.arg1);
        for (FakeItem& item : chatter_ ? chatter_(request) : std::vector<FakeItem>{}) {
          frames.push_back(Reply(item.id, item.token, item.value));
          items_[Key(item.token, item.id)] = std::move(item.value);
        }
        frames.push_back(Reply(0, kAck, {}));
        break;
      }
      case kSaveConfig:
      case kSaveDirectory:
      case kSaveLcr:
        if (acknowledge_)
          frames.push_back(Reply(0, kAck, {}));
        else
          StaySilent();
        break;
      case kEndOfSave:
        frames.push_back(Reply(0, kSaveEnded, {}));
        break;
      case kKeepAlive:
        frames.push_back(Reply(0, kStatus, status_));
        break;
      case kIdentification:
        frames.push_back(Reply(0, kIdentReply, identification_));
        break;
      case kNodeData:
        frames.push_back(Reply(request.parameter, kNodeDataReply, payloadOr(nodeData_, request.parameter)));
        break;
      case kPing: {
        Bytes payload;
        for (std::uint8_t b : request.payload) {
          if (b == 0) break;
          payload.push_back(b);
        }
        payload.push_back(0);
        payload.insert(payload.end(), pingResult_.begin(), pingResult_.end());
        payload.push_back(0);
        frames.push_back(Reply(request.parameter, kPingReply, payload));
        break;
      }
      case kCardPorts:
        frames.push_back(Reply(request.parameter, kCardPortStates, payloadOr(cardPortStates_, request.parameter)));
        break;
      case kNodePorts:
        if (request.parameter != kDiagnosticStart)
          frames.push_back(
              Reply(request.parameter, kNodePortStates, payloadOr(nodePortStates_, request.parameter)));
        break;
      case kCloseLink:
        ends = true;
        break;
      default:
        break;  // requests that await no reply
    }
  }
  if (ends) return false;
  if (frames.empty()) return true;
  if (delay.count() > 0 && !Pause(delay)) return false;
  if (!AwaitAnswersReleased(request.code)) return false;
  // With a drop switch, a full read stops after that many items: the link
  // goes down before the next item (or before the read reply).
  bool plain = false;
  {
    std::lock_guard lock(mutex_);
    plain = !noise_ && !split_;
  }
  // Plain frames go out in large blocks, as a real PBX streams its items;
  // the fault switches keep one send per frame (or per byte).
  constexpr std::size_t kBatch = 64 * 1024;
  Bytes batch;
  auto flush = [&] {
    bool ok = batch.empty() || SendAll(client, batch.data(), batch.size());
    batch.clear();
    return ok;
  };
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (dropAfter >= 0 && i == static_cast<std::size_t>(dropAfter)) {
      flush();
      return false;
    }
    if (!plain) {
      if (!SendFrame(client, frames[i])) return false;
      continue;
    }
    batch.insert(batch.end(), frames[i].begin(), frames[i].end());
    if (batch.size() >= kBatch && !flush()) return false;
  }
  return flush();
}

bool FakePbx::Pause(std::chrono::milliseconds delay) {
  auto deadline = Clock::now() + delay;
  while (!stop_) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return true;
    pollfd p{wakeFd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(std::min<long long>(left, kPollSliceMs))) > 0) {
      std::uint64_t count;
      ssize_t ignored = ::read(wakeFd_, &count, sizeof count);
      (void)ignored;
    }
  }
  return false;
}

bool FakePbx::AwaitAnswersReleased(std::uint16_t code) {
  std::unique_lock lock(mutex_);
  released_.wait(lock, [&] { return stop_ || !holdAnswers_ || (holdCode_ != 0 && holdCode_ != code); });
  return !stop_;
}

bool FakePbx::SendFrame(int client, const Bytes& frame) {
  bool noise = false;
  bool split = false;
  {
    std::lock_guard lock(mutex_);
    noise = noise_;
    split = split_;
  }
  Bytes bytes;
  if (noise) bytes = kNoise;
  bytes.insert(bytes.end(), frame.begin(), frame.end());
  if (!split) return SendAll(client, bytes.data(), bytes.size());
  for (std::uint8_t b : bytes)
    if (!SendAll(client, &b, 1)) return false;
  return true;
}

bool FakePbx::SendAll(int client, const std::uint8_t* data, std::size_t length) {
  while (length > 0 && !stop_) {
    ssize_t sent = ::send(client, data, length, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data += sent;
    length -= static_cast<std::size_t>(sent);
  }
  return length == 0;
}

// ---- client side for tests ---------------------------------------------------

LinkRecorder::LinkRecorder(unsigned dataMessage, unsigned timeoutMessage)
    : dataMessage_(dataMessage), timeoutMessage_(timeoutMessage), assembler_([this](const store::ReceivedFrame& f) {
        frames.push_back({f.code, f.parameter, Bytes(f.payload, f.payload + f.length)});
      }) {}

void LinkRecorder::OnMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) {
  if (message == dataMessage_) {
    blockSizes.push_back(wParam);
    assembler_.Feed(reinterpret_cast<const std::uint8_t*>(lParam), wParam);
    platform::FreePostedBlock(lParam);
  } else if (message == timeoutMessage_ && wParam == 1) {
    ++lost;
  } else if (message == timeoutMessage_) {
    if (timeouts++ == 0) firstTimeout = Clock::now();
  } else {
    ++others;
  }
}

bool ConnectProgrammingSocket(const FakePbx& fake, platform::MessageTarget* window) {
  auto socket = std::make_unique<connection::CConnSocket>();
  if (socket->Connect(window, FakePbx::kAddress, fake.Port(), platform::WM_LINK_DATA, platform::WM_LINK_TIMEOUT) != 0)
    return false;
  connection::ProgrammingSocket() = std::move(socket);
  connection::SetLinkState(connection::LINK_ETHERNET_LAN);
  return true;
}

// ---- message pumping for tests ----------------------------------------------

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  auto deadline = Clock::now() + limit;
  for (;;) {
    platform::DrainPostedMessages();
    if (condition()) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void PumpFor(std::chrono::milliseconds duration) {
  PumpUntil([] { return false; }, duration);
}

}  // namespace testsupport
