// The plain wait loop the core waits in when no user interface is installed:
// it delivers posted messages and watches until it is told to end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/Messages.h"
#include "platform/WaitLoop.h"
#include "../../support/TimeFactor.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;

struct Ender : MessageTarget {
  LocalLoop* loop = nullptr;
  int received = 0;
  void OnMessage(unsigned, WPARAM, LPARAM) override {
    ++received;
    loop->Exit();
  }
};

// Measures wall-clock time: ctest runs it apart (see support/TimeFactor.h).
TEST(WaitLoopTimed, APlainLoopRunsUntilAPostedMessageEndsIt) {
  WaitHost& host = CurrentWaitHost();
  EXPECT_FALSE(host.HasMainWindow());
  std::unique_ptr<LocalLoop> loop = host.NewLoop();
  ASSERT_NE(loop, nullptr);
  Ender ender;
  ender.loop = loop.get();
  // The message comes only after the loop has run its watch a few times, so
  // the test does not depend on how fast a loaded machine schedules threads.
  std::atomic<int> watches = 0;
  std::thread poster([&ender, &watches] {
    while (watches.load() < 3) std::this_thread::sleep_for(1ms);
    PostMessageTo(&ender, WM_LINK_DATA + 100, 0, 0);
  });
  const auto start = std::chrono::steady_clock::now();
  loop->Run(5ms, [&watches] { ++watches; });
  poster.join();
  EXPECT_EQ(ender.received, 1);
  EXPECT_GT(watches.load(), 2);
  EXPECT_LT(std::chrono::steady_clock::now() - start, testsupport::Scaled(5s));
}

TEST(WaitLoopTest, ALoopEndedBeforeItRunsReturnsAtOnce) {
  std::unique_ptr<LocalLoop> loop = CurrentWaitHost().NewLoop();
  loop->Exit();
  int watches = 0;
  loop->Run(1ms, [&watches] { ++watches; });
  EXPECT_EQ(watches, 0);
}

}  // namespace
