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
// Called each time the last busy scope ends (null: nobody): what waited for
// the program to be idle may post its work again.
void SetIdleAgainNotice(void (*notice)());
// True while held work runs (one piece of it).
bool RunningHeldWork();
// Whether work chosen now must wait: the program is busy, or earlier choices
// wait to run (they go first).
bool MustHoldNow();

// Holds a choice of the user until the program is idle, behind what is held
// already; when the program is idle it runs soon, from the posted messages.
// `what` names the choice for the user, should it not be carried out.
// A choice belongs to the configuration it was chosen on: it runs on that one
// or not at all. A held choice that frees the configuration (Refresh, New,
// ...) hands the choices made after it to the configuration it leaves, as the
// user meant them to follow it.
void HoldUntilIdle(std::function<void()> work, std::string what = {});
// The end of the configuration after a lost link: held behind the choices
// made before it, which run first on the configuration they were chosen on.
// It is for the configuration current when it is held: `work` gets that
// configuration's generation, and frees it only while it is still the one
// in memory (a choice run before it may have replaced it: a file read, a new
// configuration). `frees` tells, when asked, whether the end will free the
// configuration (View > Config on disconnect may change before it runs).
void HoldConfigurationEnd(std::function<void(unsigned generation)> work, std::function<bool()> frees);
bool HasHeldWork();

// True while an end of the configuration is held: a held choice that needs
// the link is not carried out and the user is told (NoteChoiceDropped).
bool ConfigurationEndHeld();
// True while the held end will free the configuration: it is held for the
// configuration in memory and `frees` says so. A held choice that would open
// an editor on it is not carried out, and the user is told.
bool ConfigurationEnding();
// A held choice not carried out for the end of the configuration: kept for
// the notice that the end shows (TakeDroppedChoices).
void NoteChoiceDropped(std::string what);
// The end of the configuration has freed it: the choices held behind it,
// made on the configuration now gone, are dropped and noted as well.
void DropChoicesOfFreedConfiguration(unsigned generation);
// The choices noted as not carried out, each once, in the order chosen; the
// list is emptied.
std::vector<std::string> TakeDroppedChoices();

// A modal window that needs no link is open while one lives (a file dialog,
// a question about a file, the choice of what to document): a lost link ends
// no window then, so the command the user started finishes first.
class LinkFreeWindowScope {
 public:
  LinkFreeWindowScope();
  ~LinkFreeWindowScope();
  LinkFreeWindowScope(const LinkFreeWindowScope&) = delete;
  LinkFreeWindowScope& operator=(const LinkFreeWindowScope&) = delete;
};
bool LinkFreeWindowOpen();

// Counts the configurations: every freeing of the configuration starts a
// new one.
unsigned ConfigurationGeneration();
// The operation running now has freed the configuration (once or more)
// since generation `since`: the choices held meanwhile follow it onto the
// configuration it leaves, as they follow a held choice that frees it.
void CarryHeldChoicesOver(unsigned since);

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

// Called by everything that frees the configuration's records; starts a new
// configuration generation. Freeing from inside a reply wait, or from a modal
// window or question box other than the freeing operation's own progress
// window, is a fault: it is written to the error output and kept in the list
// below (tests fail on it).
void CheckFreeingAllowed(const char* what);
const std::vector<std::string>& FreeingFaults();
// A held choice found, when its turn came, on another configuration than the
// one it was chosen on: it is not run, and the fault is written to the error
// output and kept here (tests fail on it).
const std::vector<std::string>& HeldChoiceFaults();

// Back to idle with nothing held and no fault noted.
void ResetIdleWork();

}  // namespace platform
