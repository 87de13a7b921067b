#include "store/ReplyWait.h"

#include <memory>
#include <utility>
#include <vector>

#include "connection/LinkState.h"
#include "platform/IdleWork.h"
#include "platform/LinkClock.h"
#include "platform/Prompts.h"
#include "platform/WaitLoop.h"
#include "store/ConfigState.h"
#include "store/PbxFrames.h"
#include "store/PbxReplies.h"
#include "store/ReplyTimeoutDefaults.h"
#include "ui_helpers/LangTexts.h"

namespace store {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kTimeoutTextMax = 100;

struct ActiveWait {
  int* ended = nullptr;
  int* done = nullptr;
  bool forwardClicks = false;
  platform::LocalLoop* loop = nullptr;
  bool finished = false;
  WaitOutcome outcome = WaitOutcome::Replied;
  bool linkCheckPosted = false;
  bool hadMainWindow = false;
  // A pause awaits no reply: it ends at `pauseEnd`, and the link's notes go
  // to the reply wait around it, if any.
  bool pause = false;
  Clock::time_point pauseEnd{};
  ActiveWait* outer = nullptr;
};

// A posted message for a held target.
struct Held {
  CWaitHeldTarget* target = nullptr;
  unsigned message = 0;
  platform::WPARAM wParam = 0;
  platform::LPARAM lParam = 0;
};

LinkWindowPosts& Posts() {
  static LinkWindowPosts posts;
  return posts;
}

constexpr ReplyTimeouts DefaultTimeouts() { return {kReadTimeoutMs, kWriteTimeoutMs, kDeleteTimeoutMs}; }

// The request code of a request frame (0 when it is too short to hold one).
std::uint16_t RequestCode(const std::uint8_t* frame, std::size_t length) {
  if (!frame || length < kRequestHeaderSize) return 0;
  return static_cast<std::uint16_t>(frame[5] << 8 | frame[6]);
}

struct WaitState {
  ActiveWait* top = nullptr;
  // The response time-out last armed, to tell a late expiry from a live one.
  Clock::time_point armedAt{};  // on the link clock, as the response time-out
  unsigned timeoutMs = 0;
  // Code of the last request sent with a time-out: its items stream decides
  // which frames keep the wait alive.
  std::uint16_t awaitedCode = 0;
  // Requests sent with a time-out so far, and the last of them whose note the
  // link window has handled: until the note of the latest comes, the frames
  // handled were received before that request went out and answer nothing.
  std::uint64_t requestsSent = 0;
  std::uint64_t requestsNoted = 0;
  // The block being handled completed an item of the full read awaited.
  bool itemInBlock = false;
  // Items of full reads received so far, in all.
  std::uint64_t readItems = 0;
  std::vector<Held> held;
  ReplyTimeouts timeouts = DefaultTimeouts();
};

WaitState& S() {
  static WaitState state;
  return state;
}

connection::CConnSocket* OpenSocket() {
  auto& socket = connection::ProgrammingSocket();
  return socket && socket->IsOpen() ? socket.get() : nullptr;
}

void Finish(ActiveWait& wait, WaitOutcome outcome) {
  if (wait.finished) return;
  if (*wait.done) outcome = WaitOutcome::Replied;  // a reply that came first wins
  wait.finished = true;
  wait.outcome = outcome;
  if (wait.loop) wait.loop->Exit();
}

// The innermost wait that awaits a reply (not a pause).
ActiveWait* ReplyWaitOnTop() {
  ActiveWait* wait = S().top;
  while (wait && wait->pause) wait = wait->outer;
  return wait;
}

// Looks at everything that can end the innermost wait besides the link's messages.
void CheckActiveWait() {
  ActiveWait* wait = S().top;
  if (!wait || wait->finished) return;
  if (*wait->done) return Finish(*wait, WaitOutcome::Replied);
  if (*wait->ended) return Finish(*wait, WaitOutcome::TimedOut);
  const platform::WaitHost& host = platform::CurrentWaitHost();
  if ((wait->hadMainWindow && !host.HasMainWindow()) || host.IsQuitting())
    return Finish(*wait, WaitOutcome::WindowGone);
  if (wait->pause) {
    if (Clock::now() >= wait->pauseEnd) Finish(*wait, WaitOutcome::Replied);
    return;
  }
  connection::CConnSocket* socket = OpenSocket();
  if (!connection::IsConnected() || !socket) return Finish(*wait, WaitOutcome::LinkClosed);
  if (socket->LinkLost() && !wait->linkCheckPosted) {
    // The receive thread saw the end of the stream; whatever it received
    // before is queued ahead of this note, so the reply still gets its chance.
    wait->linkCheckPosted = true;
    if (Posts().linkCheck) Posts().linkCheck();
  }
}

// The held input first, then the held messages, in the order they came,
// after whatever is already queued.
void EndHolding(platform::WaitHost& host) {
  host.EndHolding();
  std::vector<Held> held = std::move(S().held);
  S().held.clear();
  for (Held& h : held)
    if (h.target) platform::PostMessageTo(h.target, h.message, h.wParam, h.lParam);
}

void RearmResponseTimeout() {
  WaitState& s = S();
  connection::CConnSocket* socket = OpenSocket();
  if (!socket || s.timeoutMs == 0) return;
  s.armedAt = platform::LinkClockNow();
  socket->ArmResponseTimeout(s.timeoutMs);
}

void ShowTimeoutText(const std::string& text) {
  std::string shown = text;
  if (shown.size() > kTimeoutTextMax) {
    std::size_t cut = kTimeoutTextMax;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    shown.resize(cut);
  }
  platform::ShowPrompt(shown, kAppCaption, platform::MB_OK);
}

}  // namespace

bool SendLocked(const std::uint8_t* frame, std::size_t length, unsigned timeoutMs) {
  connection::CConnSocket* socket = OpenSocket();
  if (!socket) return false;
  if (!TheConfigState().LinkLock.Acquire()) return false;
  WaitState& s = S();
  if (timeoutMs) {
    s.timeoutMs = timeoutMs;
    s.armedAt = platform::LinkClockNow();
    s.awaitedCode = RequestCode(frame, length);
    const std::uint64_t number = ++s.requestsSent;
    if (Posts().requestSent) Posts().requestSent(number);
  }
  socket->SendWithTimeout(frame, length, timeoutMs);  // a failure stays as the socket's last error
  if (timeoutMs == 0) TheConfigState().LinkLock.Release();
  return true;
}

bool RequestAndWait(std::uint16_t parameter, std::uint16_t code, unsigned timeoutMs, int& ended, int& done,
                    const std::string& timeoutText, bool forwardClicks) {
  std::vector<std::uint8_t> frame = BuildRequest(nullptr, 0, parameter, code);
  if (!SendLocked(frame.data(), frame.size(), timeoutMs)) return false;
  return WaitPbxReply(ended, done, timeoutText, forwardClicks);
}

namespace {

// Runs the wait's event loop until it finishes, the outermost wait holding
// the input meanwhile. True when it was the outermost wait.
bool RunWait(ActiveWait& wait) {
  WaitState& s = S();
  platform::WaitHost& host = platform::CurrentWaitHost();
  wait.hadMainWindow = host.HasMainWindow();
  wait.outer = s.top;
  const bool outermost = s.top == nullptr;
  if (outermost) host.BeginHolding();
  s.top = &wait;

  CheckActiveWait();
  if (!wait.finished) {
    std::unique_ptr<platform::LocalLoop> loop = host.NewLoop();
    if (!loop) {
      Finish(wait, WaitOutcome::WindowGone);  // no event loop to wait in
    } else {
      wait.loop = loop.get();
      loop->Run(kWaitWatchInterval, [] { CheckActiveWait(); });
      wait.loop = nullptr;
      // The loop ended without the wait finishing: the program is quitting
      // (it ends every event loop). No answer came, unless it just did.
      CheckActiveWait();
      Finish(wait, WaitOutcome::WindowGone);
    }
  }
  s.top = wait.outer;
  return outermost;
}

// After RunWait: the held input and messages come after the outermost wait;
// an outer wait may have got its reply meanwhile.
void AfterWait(bool outermost) {
  if (outermost)
    EndHolding(platform::CurrentWaitHost());
  else
    CheckActiveWait();
}

}  // namespace

WaitOutcome WaitForReply(int& ended, int& done, const std::string& timeoutText, bool forwardClicks) {
  done = 0;
  ended = 0;
  ActiveWait wait;
  wait.ended = &ended;
  wait.done = &done;
  wait.forwardClicks = forwardClicks;
  {
    // What the user chooses meanwhile waits until the program is idle.
    platform::BusyScope busy(platform::BusyKind::Wait);
    const bool outermost = RunWait(wait);
    TheConfigState().LinkLock.Release();
    ended = 0;
    if (connection::CConnSocket* socket = OpenSocket()) socket->CancelResponseTimeout();
    AfterWait(outermost);
  }

  const bool failed = wait.outcome == WaitOutcome::TimedOut || wait.outcome == WaitOutcome::LinkClosed;
  if (failed && !timeoutText.empty()) ShowTimeoutText(timeoutText);
  return wait.outcome;
}

bool WaitPbxReply(int& ended, int& done, const std::string& timeoutText, bool forwardClicks) {
  return WaitForReply(ended, done, timeoutText, forwardClicks) == WaitOutcome::Replied;
}

bool PauseAsWaiting(std::chrono::milliseconds duration) {
  int ended = 0;
  int done = 0;
  ActiveWait wait;
  wait.ended = &ended;
  wait.done = &done;
  wait.pause = true;
  wait.pauseEnd = Clock::now() + duration;
  platform::BusyScope busy(platform::BusyKind::Wait);
  AfterWait(RunWait(wait));
  return wait.outcome != WaitOutcome::WindowGone;
}

bool IsWaitingForReply() { return S().top != nullptr; }

bool ActiveWaitForwardsClicks() { return S().top && S().top->forwardClicks; }

CWaitHeldTarget::~CWaitHeldTarget() {
  auto& held = S().held;
  std::erase_if(held, [this](const Held& h) { return h.target == this; });
}

void CWaitHeldTarget::OnMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) {
  if (!IsWaitingForReply()) return OnTargetMessage(message, wParam, lParam);
  Held h;
  h.target = this;
  h.message = message;
  h.wParam = wParam;
  h.lParam = lParam;
  S().held.push_back(std::move(h));
}

void NoteRequestSent(std::uint64_t number) {
  WaitState& s = S();
  if (number > s.requestsNoted) s.requestsNoted = number;
}

void NoteLinkFrame(std::uint16_t code) {
  WaitState& s = S();
  ActiveWait* wait = ReplyWaitOnTop();
  if (!wait || wait->finished) return;
  if (s.requestsNoted < s.requestsSent) {
    // Received before the request went out: the frame was handled (what it
    // carries is kept) but it answers nothing sent after it.
    *wait->done = 0;
    return;
  }
  if (*wait->done) return Finish(*wait, WaitOutcome::Replied);
  // The items of a full read answer it one by one; any other frame that did
  // not end the wait answers nothing and leaves the time-out as it runs.
  if (s.awaitedCode == CMD_SEND_ITEMS && !IsReplyCode(code)) {
    s.itemInBlock = true;
    ++s.readItems;
  }
}

std::uint64_t ReadItemsReceived() { return S().readItems; }

void NoteLinkData() {
  WaitState& s = S();
  const bool itemInBlock = std::exchange(s.itemInBlock, false);
  ActiveWait* wait = ReplyWaitOnTop();
  if (!wait || wait->finished) return;
  if (*wait->done) return Finish(*wait, WaitOutcome::Replied);
  // Restarted once per block that completed items, not once per item: a
  // block holds many items of a large read, and each restart costs a lock.
  if (itemInBlock) RearmResponseTimeout();
}

void NoteLinkTimeout() {
  WaitState& s = S();
  ActiveWait* wait = ReplyWaitOnTop();
  if (!wait || wait->finished) return;
  // An expiry armed before the last (re)arming comes too early to be ours.
  if (platform::LinkClockNow() < s.armedAt + std::chrono::milliseconds(s.timeoutMs)) return;
  *wait->ended = 1;
  Finish(*wait, WaitOutcome::TimedOut);
}

void NoteLinkLost() {
  ActiveWait* wait = ReplyWaitOnTop();
  if (!wait || wait->finished) return;
  Finish(*wait, WaitOutcome::LinkClosed);
}

ReplyTimeouts& TheReplyTimeouts() { return S().timeouts; }

void SetLinkWindowPosts(LinkWindowPosts posts) { Posts() = std::move(posts); }

void ResetReplyWait() {
  WaitState& s = S();
  s.timeoutMs = 0;
  s.awaitedCode = 0;
  s.requestsNoted = s.requestsSent;
  s.itemInBlock = false;
  s.held.clear();
  s.timeouts = DefaultTimeouts();
}

}  // namespace store
