#include "platform/IdleWork.h"

#include <cstdio>
#include <deque>
#include <utility>

#include "platform/Messages.h"

namespace platform {
namespace {

struct IdleWorkState {
  int waits = 0;
  int modals = 0;
  int operations = 0;
  int freeingModalDepth = -1;  // modal depth of the freeing operation's own window; -1 none
  bool running = false;
  bool runPosted = false;
  std::deque<std::function<void()>> held;
  std::vector<std::string> faults;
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
    s.runPosted = false;
    // Busy: the scope that ends last posts again.
    if (s.running || IsBusy() || s.held.empty()) return;
    std::function<void()> work = std::move(s.held.front());
    s.held.pop_front();
    s.running = true;
    work();
    s.running = false;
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

BusyScope::~BusyScope() {
  int& counter = Counter(kind_);
  if (counter > 0) --counter;
  if (!IsBusy()) PostRun();
}

bool IsBusy() {
  const IdleWorkState& s = Idle();
  return s.waits > 0 || s.modals > 0 || s.operations > 0;
}

bool RunningHeldWork() { return Idle().running; }

bool MustHoldNow() { return IsBusy() || (HasHeldWork() && !RunningHeldWork()); }

void HoldUntilIdle(std::function<void()> work) {
  if (!work) return;
  Idle().held.push_back(std::move(work));
  PostRun();
}

void HoldUntilIdleFirst(std::function<void()> work) {
  if (!work) return;
  Idle().held.push_front(std::move(work));
  PostRun();
}

bool HasHeldWork() { return !Idle().held.empty(); }

FreeingWindowScope::FreeingWindowScope() : previous_(Idle().freeingModalDepth) {
  Idle().freeingModalDepth = Idle().modals;
}

FreeingWindowScope::~FreeingWindowScope() { Idle().freeingModalDepth = previous_; }

void CheckFreeingAllowed(const char* what) {
  IdleWorkState& s = Idle();
  const char* fault = nullptr;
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

void ResetIdleWork() {
  IdleWorkState& s = Idle();
  s.waits = 0;
  s.modals = 0;
  s.operations = 0;
  s.freeingModalDepth = -1;
  s.running = false;
  s.runPosted = false;
  s.held.clear();
  s.faults.clear();
}

}  // namespace platform
