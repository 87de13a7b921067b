#pragma once
// Sending requests on the programming link under the link lock, and the
// nested wait for their replies.
//
// A request is sent only while the link lock is free; with a response
// time-out the lock stays held until the wait for its reply ends, so a second
// request started meanwhile (from a command handled during the wait) is
// refused at once instead of queued.
//
// The wait runs a local event loop that ends when the awaited reply has
// arrived (its done flag is set), when the response time-out expires, when the
// link closes (always a failure, never a success), or when the main window
// goes away or the program quits. Only complete frames that answer the
// request count: the awaited reply ends the wait, and while the items of a
// full read are awaited each received block that completed items restarts the
// response time-out, so a long item stream keeps the wait alive. Bytes that
// make up no frame, and frames that answer nothing, leave the time-out
// running: a peer that sends without answering does not keep the wait for
// ever. Frames received before the request went out (still queued when it was
// sent) are handled but answer nothing: a late reply to an earlier request is
// never taken as the answer to the next one.
//
// While a wait runs, the posted messages of targets derived from
// CWaitHeldTarget (the tree, the views, the application) are held back and
// delivered, in order, after the outermost wait. The event loop itself, and
// the holding of user input to the windows open before the wait, belong to
// the wait host of the user interface (platform/WaitLoop.h).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Messages.h"

namespace store {

enum class WaitOutcome {
  Replied,     // the done flag was set
  TimedOut,    // the response time-out expired first
  LinkClosed,  // the link closed (or was lost) before the reply
  WindowGone,  // the main window went away or the program is quitting
};

// Sends a prepared frame on the programming socket. Refused (false, nothing
// sent) when there is no open programming socket or the link lock is held.
// Otherwise takes the lock and sends, arming the response time-out when
// timeoutMs is not 0; without a time-out the lock is released at once. A send
// that fails on the socket still counts as sent: its error is the socket's
// last error and the wait then times out or sees the lost link.
bool SendLocked(const std::uint8_t* frame, std::size_t length, unsigned timeoutMs);

// Sends an 11-byte request without payload and arguments, then waits.
// False when the request was refused or the wait did not see the reply.
bool RequestAndWait(std::uint16_t parameter, std::uint16_t code, unsigned timeoutMs, int& ended, int& done,
                    const std::string& timeoutText = {}, bool forwardClicks = false);

// The nested wait for the request just sent: clears both flags, waits, then
// releases the link lock and clears the ended flag. When the reply did not
// come and the time-out text is not empty, shows it (at most 100 characters).
// With forwardClicks, left presses on the equipment view are handed to its
// click hook during the wait.
WaitOutcome WaitForReply(int& ended, int& done, const std::string& timeoutText = {}, bool forwardClicks = false);
// The same, true only when the reply arrived.
bool WaitPbxReply(int& ended, int& done, const std::string& timeoutText = {}, bool forwardClicks = false);

// Lets `duration` pass as a reply wait does, with nothing sent or awaited:
// the event loop runs (the windows repaint, the link's messages are handled),
// while user input to the windows open before it and the posted messages of
// the held targets wait until it ends. The link lock is neither taken nor
// released. False when it ended early because the main window went away or
// the program is quitting.
bool PauseAsWaiting(std::chrono::milliseconds duration);

// True while a reply is awaited (or a pause runs as one); the shell holds
// commands that change the link or the configuration until it ends.
bool IsWaitingForReply();

// Whether the innermost wait forwards left clicks on the equipment view.
bool ActiveWaitForwardsClicks();

// A receiver of posted messages that are held back while a reply is awaited
// and delivered, in order, after the wait.
class CWaitHeldTarget : public platform::MessageTarget {
 public:
  ~CWaitHeldTarget() override;
  void OnMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) final;

 protected:
  virtual void OnTargetMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) = 0;
};

// For the link window: what the link reported, in the order it was posted.
// NoteRequestSent comes when the note posted as request `number` went out is
// handled, NoteLinkFrame follows each complete frame the dispatcher has
// handled, NoteLinkData each received block.
void NoteRequestSent(std::uint64_t number);
void NoteLinkFrame(std::uint16_t code);
void NoteLinkData();
void NoteLinkTimeout();
void NoteLinkLost();

// The items of full reads received so far, in all: a read's window shows how
// many came since it began.
std::uint64_t ReadItemsReceived();

// The notes the wait posts to the link window, which arrive after everything
// the link has posted so far: a look at the link, and that request `number`
// is about to go out. The link window (store/PbxLinkWindow.h) gives them as
// it is made.
struct LinkWindowPosts {
  std::function<void()> linkCheck;
  std::function<void(std::uint64_t number)> requestSent;
};
void SetLinkWindowPosts(LinkWindowPosts posts);

// How often a wait looks at the link and the main window besides the link's
// own messages.
constexpr std::chrono::milliseconds kWaitWatchInterval{20};

// How long the configuration reads and the item writes and deletes wait for
// their replies. Test seam: the program keeps kReadTimeoutMs,
// kWriteTimeoutMs and kDeleteTimeoutMs (store/ReplyTimeoutDefaults.h);
// tests shorten them so that waits on a fake PBX stay short.
struct ReplyTimeouts {
  unsigned readMs;
  unsigned writeMs;
  unsigned deleteMs;
};
ReplyTimeouts& TheReplyTimeouts();

// Back to no wait armed, nothing held and the default time-outs.
void ResetReplyWait();

}  // namespace store
