/*
 * Queues work chosen while the program is busy and runs it later, one piece per posted message.
 * BusyScope objects raise and lower counters in one shared state; when the last ends, PostRun
 * sends a message to CHeldWorkRunner, which runs the front piece and posts again if more remain.
 * Each piece carries the generation current when it was held, and CheckFreeingAllowed raises that
 * number, so a choice whose configuration is gone can be recognised. The state has no lock, so it
 * must be used from one thread.
 */
#include "platform/IdleWork.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <utility>

#include "platform/Messages.h"

namespace platform {
namespace {

// One piece of held work: a choice of the user, tied to the configuration it
// was chosen on, or the end of the configuration after a lost link.
struct HeldPiece {
  // A piece has either `work` or `end` set, and `choice` tells which one to call.
  std::function<void()> work;  // a choice
  std::function<void(unsigned)> end;  // the end of the configuration
  std::string what;
  unsigned generation = 0;
  bool choice = true;
  std::function<bool()> frees;  // the end of the configuration only
};

struct IdleWorkState {
  int waits = 0;
  int modals = 0;
  int operations = 0;
  int freeingModalDepth = -1;  // modal depth of the freeing operation's own window; -1 none
  int linkFreeWindows = 0;
  bool running = false;
  bool runPosted = false;
  std::deque<HeldPiece> held;
  std::vector<std::string> faults;
  std::vector<std::string> heldChoiceFaults;
  std::vector<std::string> dropped;
  unsigned generation = 0;
};

IdleWorkState& Idle() {
  static IdleWorkState state;
  return state;
}

constexpr unsigned kRunHeldWork = 1;

void PostRun();

// Runs the held work, one piece per message, while the program is idle.
class CHeldWorkRunner : public MessageTarget {
 public:
  void OnMessage(unsigned message, WPARAM, LPARAM) override {
    IdleWorkState& s = Idle();
    if (message != kRunHeldWork) return;
    // Cleared before the test below; otherwise a message that arrives while busy would keep
    // PostRun from ever posting another.
    s.runPosted = false;
    // Busy: the scope that ends last posts again.
    if (s.running || IsBusy() || s.held.empty()) return;
    // Taken off the queue before it runs, since the work may itself add pieces or drop them.
    HeldPiece piece = std::move(s.held.front());
    s.held.pop_front();
    // An end of the configuration passes even when the generation has moved on; it is handed its
    // own number to compare.
    if (piece.choice && piece.generation != s.generation) {
      std::string text = "held choice found on another configuration: " + piece.what;
      std::fprintf(stderr, "FAULT: %s\n", text.c_str());
      s.heldChoiceFaults.push_back(std::move(text));
    } else {
      const unsigned before = s.generation;
      // Keeps a run message delivered by an event loop inside the work from starting a second
      // piece.
      s.running = true;
      if (piece.choice)
        piece.work();
      else
        piece.end(piece.generation);
      s.running = false;
      // The choices made after a choice that freed the configuration follow
      // it onto the configuration it left.
      if (piece.choice && s.generation != before) CarryHeldChoicesOver(before);
    }
    if (!s.held.empty()) PostRun();
  }
};

CHeldWorkRunner& Runner() {
  // Never destroyed: posted messages may still name it at exit.
  static CHeldWorkRunner* const runner = new CHeldWorkRunner;
  return *runner;
}

void PostRun() {
  IdleWorkState& s = Idle();
  // At most one run message is under way at a time, however many pieces are held.
  if (s.runPosted || s.held.empty()) return;
  s.runPosted = PostMessageTo(&Runner(), kRunHeldWork, 0, 0);
}

int& Counter(BusyKind kind) {
  IdleWorkState& s = Idle();
  switch (kind) {
    case BusyKind::Wait:
      return s.waits;
    case BusyKind::Modal:
      return s.modals;
    case BusyKind::Operation:
    default:
      return s.operations;
  }
}

}  // namespace

BusyScope::BusyScope(BusyKind kind) : kind_(kind) { ++Counter(kind_); }

void (*g_idleAgainNotice)() = nullptr;

BusyScope::~BusyScope() {
  int& counter = Counter(kind_);
  // ResetIdleWork may have zeroed the counter while this scope was alive. A negative count would
  // hide the next scope from IsBusy.
  if (counter > 0) --counter;
  if (IsBusy()) return;
  PostRun();
  if (g_idleAgainNotice) g_idleAgainNotice();
}

void SetIdleAgainNotice(void (*notice)()) { g_idleAgainNotice = notice; }

bool IsBusy() {
  const IdleWorkState& s = Idle();
  return s.waits > 0 || s.modals > 0 || s.operations > 0;
}

bool RunningHeldWork() { return Idle().running; }

// While a piece runs, the queue behind it does not count, so what that piece starts need not wait
// behind later choices.
bool MustHoldNow() { return IsBusy() || (HasHeldWork() && !RunningHeldWork()); }

void HoldUntilIdle(std::function<void()> work, std::string what) {
  if (!work) return;
  IdleWorkState& s = Idle();
  s.held.push_back(HeldPiece{std::move(work), {}, std::move(what), s.generation, true, {}});
  PostRun();
}

void HoldConfigurationEnd(std::function<void(unsigned generation)> work, std::function<bool()> frees) {
  if (!work) return;
  IdleWorkState& s = Idle();
  s.held.push_back(HeldPiece{{}, std::move(work), {}, s.generation, false, std::move(frees)});
  PostRun();
}

bool HasHeldWork() { return !Idle().held.empty(); }

namespace {

// The first held end, or null; the pointer is good only until the queue changes.
const HeldPiece* HeldEnd() {
  for (const HeldPiece& piece : Idle().held)
    if (!piece.choice) return &piece;
  return nullptr;
}

}  // namespace

bool ConfigurationEndHeld() { return HeldEnd() != nullptr; }

bool ConfigurationEnding() {
  const HeldPiece* end = HeldEnd();
  // An end held without `frees` counts as one that will free the configuration.
  return end && end->generation == Idle().generation && (!end->frees || end->frees());
}

void NoteChoiceDropped(std::string what) {
  std::vector<std::string>& dropped = Idle().dropped;
  if (std::find(dropped.begin(), dropped.end(), what) == dropped.end()) dropped.push_back(std::move(what));
}

void DropChoicesOfFreedConfiguration(unsigned generation) {
  IdleWorkState& s = Idle();
  for (auto it = s.held.begin(); it != s.held.end();) {
    // Choices made on another generation stay in the queue, and so does a held end.
    if (it->choice && it->generation == generation) {
      NoteChoiceDropped(std::move(it->what));
      it = s.held.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<std::string> TakeDroppedChoices() { return std::exchange(Idle().dropped, {}); }

unsigned ConfigurationGeneration() { return Idle().generation; }

LinkFreeWindowScope::LinkFreeWindowScope() { ++Idle().linkFreeWindows; }

LinkFreeWindowScope::~LinkFreeWindowScope() {
  if (Idle().linkFreeWindows > 0) --Idle().linkFreeWindows;
}

bool LinkFreeWindowOpen() { return Idle().linkFreeWindows > 0; }

void CarryHeldChoicesOver(unsigned since) {
  IdleWorkState& s = Idle();
  // Example: an operation begun at generation 4 frees twice and leaves 6. Choices held at 4, 5 or
  // 6 all become 6, while one from 3 keeps its number and is reported when its turn comes.
  for (HeldPiece& later : s.held)
    if (later.choice && later.generation >= since) later.generation = s.generation;
}

// Allows freeing at exactly the modal depth open now, so the window's own BusyScope must be
// counted first. Made at depth 1, it permits freeing at 1, but a question box on top makes the
// depth 2 and freeing there a fault. The earlier depth is put back at the end, so these scopes can
// nest.
FreeingWindowScope::FreeingWindowScope() : previous_(Idle().freeingModalDepth) {
  Idle().freeingModalDepth = Idle().modals;
}

FreeingWindowScope::~FreeingWindowScope() { Idle().freeingModalDepth = previous_; }

void CheckFreeingAllowed(const char* what) {
  IdleWorkState& s = Idle();
  // Raised even when a fault follows: the check only records and does not stop the caller from
  // freeing.
  ++s.generation;
  const char* fault = nullptr;
  // Tested before the modal depth, so a wait is a fault even inside the freeing operation's own
  // window.
  if (s.waits > 0)
    fault = "inside a wait for a reply";
  else if (s.modals > 0 && s.modals != s.freeingModalDepth)
    fault = "inside a modal window or question box";
  if (!fault) return;
  std::string text = std::string("configuration freed ") + fault + ": " + (what ? what : "");
  std::fprintf(stderr, "FAULT: %s\n", text.c_str());
  s.faults.push_back(std::move(text));
}

const std::vector<std::string>& FreeingFaults() { return Idle().faults; }

const std::vector<std::string>& HeldChoiceFaults() { return Idle().heldChoiceFaults; }

// The generation is not reset, so numbers handed out earlier are not reused; the idle notice stays
// installed too.
void ResetIdleWork() {
  IdleWorkState& s = Idle();
  s.waits = 0;
  s.modals = 0;
  s.operations = 0;
  s.freeingModalDepth = -1;
  s.linkFreeWindows = 0;
  s.running = false;
  s.runPosted = false;
  s.held.clear();
  s.faults.clear();
  s.heldChoiceFaults.clear();
  s.dropped.clear();
}

}  // namespace platform
