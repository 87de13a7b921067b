/*
 * Provides the fallback for nested waits and the switch between it and an installed host.
 * PlainLoop alternates between draining posted messages and calling the watch function until Exit
 * sets its flag.
 */
#include "platform/WaitLoop.h"

#include <atomic>
#include <thread>

#include "platform/Messages.h"

namespace platform {
namespace {

// A loop with no event loop below it: delivers the posted messages and
// watches, a millisecond at a time.
class PlainLoop : public LocalLoop {
 public:
  void Run(std::chrono::milliseconds interval, const std::function<void()>& watch) override {
    auto next = std::chrono::steady_clock::now() + interval;
    while (!exited_) {
      DrainPostedMessages();
      // A message just delivered may have called Exit; the watch must not run after that.
      if (exited_) break;
      if (std::chrono::steady_clock::now() >= next) {
        watch();
        // Counted from the end of the watch, so a slow one causes no burst of catch-up calls.
        next = std::chrono::steady_clock::now() + interval;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }
  void Exit() override { exited_ = true; }

 private:
  std::atomic<bool> exited_{false};
};

class PlainHost : public WaitHost {
 public:
  std::unique_ptr<LocalLoop> NewLoop() override { return std::make_unique<PlainLoop>(); }
  void BeginHolding() override {}
  void EndHolding() override {}
  bool HasMainWindow() const override { return false; }
  bool IsQuitting() const override { return false; }
};

WaitHost* g_host = nullptr;

}  // namespace

WaitHost& CurrentWaitHost() {
  static PlainHost plain;
  return g_host ? *g_host : plain;
}

// The host is not owned here and must outlive its use; null brings the plain one back.
void SetWaitHost(WaitHost* host) { g_host = host; }

}  // namespace platform
