#include "platform/Messages.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct Posted {
  std::uint64_t order;  // when it was posted
  std::uint64_t serial;
  unsigned message;
  WPARAM wParam;
  LPARAM lParam;
  bool ownsBlock;
};

// The queue frees the blocks of messages never delivered.
struct Queue {
  std::deque<Posted> items;
  ~Queue() {
    for (const Posted& p : items)
      if (p.ownsBlock && p.lParam) FreePostedBlock(p.lParam);
  }
};

std::mutex g_mutex;
std::uint64_t g_nextSerial = 1;
// Live targets by serial: a message names its target by serial, so a target
// destroyed in between is never touched.
std::unordered_map<std::uint64_t, MessageTarget*> g_targets;
Queue g_queue;
std::atomic<PostedMessageWaker> g_waker{nullptr};
std::uint64_t g_nextOrder = 0;

bool Post(MessageTarget* target, unsigned message, WPARAM wParam, LPARAM lParam, bool ownsBlock) {
  if (!target) return false;
  {
    std::lock_guard lock(g_mutex);
    const std::uint64_t serial = target->Serial();
    if (!g_targets.count(serial)) return false;
    g_queue.items.push_back({g_nextOrder++, serial, message, wParam, lParam, ownsBlock});
  }
  if (PostedMessageWaker waker = g_waker.load()) waker();
  return true;
}

}  // namespace

MessageTarget::MessageTarget() {
  std::lock_guard lock(g_mutex);
  serial_ = g_nextSerial++;
  g_targets[serial_] = this;
}

MessageTarget::~MessageTarget() {
  std::lock_guard lock(g_mutex);
  g_targets.erase(serial_);
}

bool PostMessageTo(MessageTarget* target, unsigned message, WPARAM wParam, LPARAM lParam) {
  return Post(target, message, wParam, lParam, false);
}

bool PostBlockTo(MessageTarget* target, unsigned message, const void* data, std::size_t length) {
  auto* copy = new unsigned char[length ? length : 1];
  if (length) std::memcpy(copy, data, length);
  if (!Post(target, message, length, reinterpret_cast<LPARAM>(copy), true)) {
    delete[] copy;
    return false;
  }
  return true;
}

void FreePostedBlock(LPARAM block) { delete[] reinterpret_cast<unsigned char*>(block); }

void DrainPostedMessages() {
  // The messages posted before the call, one at a time: a receiver may post
  // more (they wait for the next call, so what a handler posts runs after it
  // has returned), or run a nested wait that drains the queue itself.
  std::uint64_t end = 0;
  {
    std::lock_guard lock(g_mutex);
    end = g_nextOrder;
  }
  for (;;) {
    Posted p{};
    MessageTarget* target = nullptr;
    {
      std::lock_guard lock(g_mutex);
      if (g_queue.items.empty() || g_queue.items.front().order >= end) return;
      p = g_queue.items.front();
      g_queue.items.pop_front();
      auto it = g_targets.find(p.serial);
      if (it != g_targets.end()) target = it->second;
    }
    if (target)
      target->OnMessage(p.message, p.wParam, p.lParam);  // the receiver owns the block now
    else if (p.ownsBlock && p.lParam)
      FreePostedBlock(p.lParam);
  }
}

void SetPostedMessageWaker(PostedMessageWaker waker) { g_waker.store(waker); }

}  // namespace platform
