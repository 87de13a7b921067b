#pragma once
// One operation at a time. While the program is busy (a reply is awaited, a
// modal window or question box is open, or an operation runs), what the user
// chooses is held and runs when the program is idle again, back at the main
// window's own event loop: one piece at a time, each once the one before has
// finished, in the order chosen. The configuration is freed only when the
// program is idle, or by the freeing operation inside its own progress window.
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class BusyKind {
  Wait,       // a nested wait for a reply, or a pause run as one
  Modal,      // a modal window or a question box with its own event loop
  Operation,  // a command that changes the link or the configuration runs
};

// The program is busy while one lives.
class BusyScope {
 public:
  explicit BusyScope(BusyKind kind);
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  BusyKind kind_;
};

// A reply awaited, a modal window or question box open, or an operation
// running. The held work being run now is not busy of itself.
bool IsBusy();
// True while held work runs (one piece of it).
bool RunningHeldWork();
// Whether work chosen now must wait: the program is busy, or earlier choices
// wait to run (they go first).
bool MustHoldNow();

// Holds work until the program is idle, behind what is held already; when
// the program is idle it runs soon, from the posted messages.
void HoldUntilIdle(std::function<void()> work);
// The same, ahead of everything held (the clean-up after a lost link, which
// the user's choices must find done).
void HoldUntilIdleFirst(std::function<void()> work);
bool HasHeldWork();

// The freeing operation's own progress window: while it lives, the
// configuration may be freed inside the modal window open now.
class FreeingWindowScope {
 public:
  FreeingWindowScope();
  ~FreeingWindowScope();
  FreeingWindowScope(const FreeingWindowScope&) = delete;
  FreeingWindowScope& operator=(const FreeingWindowScope&) = delete;

 private:
  int previous_;
};

// Called by everything that frees the configuration's records. Freeing from
// inside a reply wait, or from a modal window or question box other than the
// freeing operation's own progress window, is a fault: it is written to the
// error output and kept in the list below (tests fail on it).
void CheckFreeingAllowed(const char* what);
const std::vector<std::string>& FreeingFaults();

// Back to idle with nothing held and no fault noted.
void ResetIdleWork();

}  // namespace platform
