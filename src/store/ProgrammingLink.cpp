/*
 * Adapts the store's link interface to the programming socket. A send with a time-out takes the
 * link lock and leaves it held; WaitAck then runs the event loop until the acknowledge, the
 * time-out or the loss of the link, and releases the lock.
 */
#include "store/ProgrammingLink.h"

#include "connection/LinkState.h"
#include "store/ConfigState.h"
#include "store/PbxReplies.h"
#include "store/ReplyWait.h"

namespace store {

bool CProgrammingLink::IsConnected() const { return connection::IsConnected(); }

bool CProgrammingLink::SendLocked(const std::vector<std::uint8_t>& frame, unsigned timeoutMs) {
  return store::SendLocked(frame.data(), frame.size(), timeoutMs);
}

void CProgrammingLink::ReleaseLock() { TheConfigState().LinkLock.Release(); }

// No time-out text is passed, so the wait shows no prompt and a failure is known from the result
// alone.
AckResult CProgrammingLink::WaitAck() {
  PbxReplyFlags& flags = ReplyFlags();
  switch (WaitForReply(flags.AckWaitEnded, flags.AckReceived)) {
    case WaitOutcome::Replied:
      return AckResult::Acknowledged;
    case WaitOutcome::TimedOut:
      return AckResult::NotAcknowledged;
    case WaitOutcome::LinkClosed:
    case WaitOutcome::WindowGone:
      break;
  }
  return AckResult::LinkLost;
}

void CProgrammingLink::OnLinkLost() {
  if (const auto& hook = LinkLostHook())
    hook();
  else
    connection::Disconnect();
}

std::function<void()>& LinkLostHook() {
  static std::function<void()> hook;
  return hook;
}

void InstallProgrammingLink() {
  static CProgrammingLink link;
  SetPbxLink(&link);
}

}  // namespace store
