#pragma once
// A link to the PBX for store tests: records what is sent and answers the
// acknowledge waits from a script.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/PbxFrames.h"
#include "store/PbxLink.h"
#include "store/PbxReplies.h"

namespace testsupport {

class FakeLink : public PbxLinkInterface {
 public:
  FakeLink() { SetPbxLink(this); }
  ~FakeLink() override { SetPbxLink(nullptr); }

  bool connected = true;
  bool refuseSends = false;      // as when another reply is awaited
  AckResult defaultAck = AckResult::Acknowledged;
  std::deque<AckResult> acks;    // answers to the next waits, then defaultAck

  std::vector<std::vector<std::uint8_t>> sent;
  std::vector<unsigned> timeouts;
  int lockReleases = 0;
  int waits = 0;
  int linkLostCalls = 0;
  bool locked = false;

  bool IsConnected() const override { return connected; }
  bool SendLocked(const std::vector<std::uint8_t>& frame, unsigned timeoutMs) override {
    if (!connected || refuseSends || locked) return false;
    sent.push_back(frame);
    timeouts.push_back(timeoutMs);
    locked = timeoutMs != 0;
    return true;
  }
  void ReleaseLock() override {
    ++lockReleases;
    locked = false;
  }
  AckResult WaitAck() override {
    ++waits;
    locked = false;
    if (acks.empty()) return defaultAck;
    AckResult r = acks.front();
    acks.pop_front();
    return r;
  }
  void OnLinkLost() override {
    ++linkLostCalls;
    connected = false;
  }
};

// Answers the request for one item (token and id) with no acknowledge, so
// that the store asks the user, who may choose to stop.
class RefusingLink : public FakeLink {
 public:
  std::uint16_t token = 0, id = 0;
  AckResult WaitAck() override {
    const AckResult result = FakeLink::WaitAck();
    const auto& frame = sent.back();
    if ((frame[7] << 8 | frame[8]) == id && (frame[9] << 8 | frame[10]) == token) return AckResult::NotAcknowledged;
    return result;
  }
};

// One data item that nobody asked for, as the PBX sends it: a frame handed to
// the reply dispatcher, which stores the item and applies it to the image at
// once. '\x7f' in the text ends a field (sent as NUL); a closing NUL is added.
inline void SendDataItem(std::uint16_t token, std::uint16_t id, std::string text) {
  for (char& c : text)
    if (c == '\x7f') c = '\0';
  text += '\0';
  const store::ReceivedFrame frame{id, token, reinterpret_cast<const std::uint8_t*>(text.data()),
                                   static_cast<std::uint16_t>(text.size())};
  store::DispatchPbxFrame(frame);
}

// Every item of `id` whose token `pick` chooses gone from the PBX, as a
// reread finds it: removed from the data memory and forgotten by the image.
template <class Pick>
void DropDataItems(std::uint16_t id, Pick pick) {
  for (sConfigKey key : DataMem().KeysOfId(id)) {
    const auto token = static_cast<std::uint16_t>(key >> 16);
    if (!pick(token)) continue;
    DataMem().Remove(key);
    TheConfigImage().ForgetItem(token, id);
  }
}

// A link whose peer talks while a write or delete waits for its answer:
// `chatter` runs before each acknowledge with the token and id of the request
// being answered, and may send items through SendDataItem, as a busy or
// faulty PBX can.
class ChattyLink : public FakeLink {
 public:
  std::function<void(std::uint16_t token, std::uint16_t id)> chatter;
  AckResult WaitAck() override {
    if (chatter && !sent.empty()) {
      const std::vector<std::uint8_t> frame = sent.back();
      const auto token = static_cast<std::uint16_t>(frame[9] << 8 | frame[10]);
      chatter(token, static_cast<std::uint16_t>(frame[7] << 8 | frame[8]));
    }
    return FakeLink::WaitAck();
  }
  // The peer announces (token, id) with `text` while the request for
  // (waitToken, waitId) waits, `times` times at most.
  void AnnounceWhileWaiting(std::uint16_t waitToken, std::uint16_t waitId, std::uint16_t token, std::uint16_t id,
                            std::string text, int times = 1) {
    chatter = [=, left = times](std::uint16_t t, std::uint16_t i) mutable {
      if (t != waitToken || i != waitId || left == 0) return;
      --left;
      SendDataItem(token, id, text);
    };
  }
  // The same for the very key whose request waits.
  void AnnounceWhileWaiting(std::uint16_t token, std::uint16_t id, std::string text, int times = 1) {
    AnnounceWhileWaiting(token, id, token, id, std::move(text), times);
  }
};

// "W <token> <id> <value>" for a write, "D <token> <id>" for a delete, in
// hexadecimal as sent; every frame the link saw, in order.
inline std::vector<std::string> SentItemOps(const FakeLink& link) {
  std::vector<std::string> ops;
  char head[32];
  for (const std::vector<std::uint8_t>& f : link.sent) {
    if (f.size() < 11) continue;
    const unsigned code = f[5] << 8 | f[6], id = f[7] << 8 | f[8], token = f[9] << 8 | f[10];
    std::snprintf(head, sizeof head, "%c %x %x", code == 0xFF02 ? 'W' : code == 0xFF03 ? 'D' : '?', token, id);
    std::string op = head;
    if (code == 0xFF02) {
      std::string value(f.begin() + 11, f.end());
      while (!value.empty() && value.back() == '\0') value.pop_back();
      op += " " + value;
    }
    ops.push_back(op);
  }
  return ops;
}

}  // namespace testsupport
