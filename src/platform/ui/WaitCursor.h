#pragma once
// The wait cursor shown while the user waits for the program: set when one
// is made, restored when it goes, also when the wait ends early (a return or
// an exception). Nested ones stack, each restoring its own. A wait that
// spans several events is a member held in a std::optional (emplace, reset).
// Without a GUI application it shows nothing.
#include <utility>

namespace platform {

class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool shown_ = false;
};

// Runs `work` under the wait cursor and gives its result: for a wait that is
// one call, with what follows it (a message, a dialog) under the arrow.
template <class Work>
decltype(auto) UnderWaitCursor(Work&& work) {
  const WaitCursor wait;
  return std::forward<Work>(work)();
}

}  // namespace platform
