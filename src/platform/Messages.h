#pragma once
// Private messages posted between parts of the program (and from the receive
// thread to the link's window). A message is (id, wParam, lParam), delivered
// later on the user-interface thread to a target that is still alive.
#include <cstddef>
#include <cstdint>

namespace platform {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;

// Private message ids used across the program.
constexpr unsigned WM_SHOW_T0_MONITOR = 0x8001;
constexpr unsigned WM_SHOW_S0_MONITOR = 0x8002;
constexpr unsigned WM_REFRESH_TABLE = 0x8003;
constexpr unsigned WM_REBUILD_TREE = 0x8004;
constexpr unsigned WM_SORT_TABLE = 0x8005;
constexpr unsigned WM_REDRAW_EQUIPMENT = 0x8006;
constexpr unsigned WM_ASK_PROFILE = 0x8007;
constexpr unsigned WM_CONTINUE_AFTER_PROFILE = 0x8008;
constexpr unsigned WM_POLL_STEP = 0x8009;
constexpr unsigned WM_MESSAGE_BOX_ID = 0x800D;
constexpr unsigned WM_LANGUAGE_CHANGED = 0x800F;
constexpr unsigned WM_LINK_DATA = 2024;
constexpr unsigned WM_LINK_TIMEOUT = 2025;

// Something that receives posted messages. Registration is automatic: a target
// that has been destroyed receives nothing posted to it before.
class MessageTarget {
 public:
  MessageTarget();
  virtual ~MessageTarget();
  MessageTarget(const MessageTarget&) = delete;
  MessageTarget& operator=(const MessageTarget&) = delete;

  virtual void OnMessage(unsigned message, WPARAM wParam, LPARAM lParam) = 0;
  std::uint64_t Serial() const { return serial_; }

 private:
  std::uint64_t serial_;
};

// Posts a message; safe from any thread. Returns false when the target is not alive.
bool PostMessageTo(MessageTarget* target, unsigned message, WPARAM wParam, LPARAM lParam);

// Posts a block of bytes: the receiver gets lParam pointing to a heap copy that
// it owns and must release with FreePostedBlock; undelivered blocks are freed.
bool PostBlockTo(MessageTarget* target, unsigned message, const void* data, std::size_t length);
void FreePostedBlock(LPARAM block);

// Delivers every message posted so far, in order, on the calling thread (the
// user-interface thread).
void DrainPostedMessages();

// Called after every post, from the posting thread, so that the user
// interface's event loop wakes up and drains the queue. The program installs
// its event loop's wake-up at start; without one, messages wait for the next
// DrainPostedMessages.
using PostedMessageWaker = void (*)();
void SetPostedMessageWaker(PostedMessageWaker waker);

}  // namespace platform
