#pragma once
// What a nested wait for a PBX reply needs of the user interface: a local
// event loop to wait in, and the holding back of user input to the windows
// that were open when the wait began. The program installs its Qt host at
// start; without one, a wait runs a plain loop that delivers the posted
// messages (the core's own tests wait that way).
#include <chrono>
#include <functional>
#include <memory>

namespace platform {

class LocalLoop {
 public:
  virtual ~LocalLoop() = default;
  // Runs until Exit(), or until the program quits (which ends every event
  // loop; the wait then takes it as no answer); calls `watch` every
  // `interval` and once when the program starts quitting.
  virtual void Run(std::chrono::milliseconds interval, const std::function<void()>& watch) = 0;
  // Ends Run (also when called before Run, or while an inner loop runs).
  virtual void Exit() = 0;
};

class WaitHost {
 public:
  virtual ~WaitHost() = default;
  virtual std::unique_ptr<LocalLoop> NewLoop() = 0;
  // The outermost wait begins: user input to the windows open now (other
  // than the main window) is held back from here on.
  virtual void BeginHolding() = 0;
  // The outermost wait has ended: the held input is delivered, in order.
  virtual void EndHolding() = 0;
  // Whether the main window exists.
  virtual bool HasMainWindow() const = 0;
  // Whether the program is quitting.
  virtual bool IsQuitting() const = 0;
};

// The host in use (the plain one when none is installed).
WaitHost& CurrentWaitHost();
void SetWaitHost(WaitHost* host);

}  // namespace platform
