// The plain wait loop the core waits in when no user interface is installed:
// it delivers posted messages and watches until it is told to end.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/Messages.h"
#include "platform/WaitLoop.h"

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

TEST(WaitLoopTest, APlainLoopRunsUntilAPostedMessageEndsIt) {
  WaitHost& host = CurrentWaitHost();
  EXPECT_FALSE(host.HasMainWindow());
  std::unique_ptr<LocalLoop> loop = host.NewLoop();
  ASSERT_NE(loop, nullptr);
  Ender ender;
  ender.loop = loop.get();
  std::thread poster([&ender] {
    std::this_thread::sleep_for(50ms);
    PostMessageTo(&ender, WM_LINK_DATA + 100, 0, 0);
  });
  int watches = 0;
  const auto start = std::chrono::steady_clock::now();
  loop->Run(5ms, [&watches] { ++watches; });
  poster.join();
  EXPECT_EQ(ender.received, 1);
  EXPECT_GT(watches, 2);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(WaitLoopTest, ALoopEndedBeforeItRunsReturnsAtOnce) {
  std::unique_ptr<LocalLoop> loop = CurrentWaitHost().NewLoop();
  loop->Exit();
  int watches = 0;
  loop->Run(1ms, [&watches] { ++watches; });
  EXPECT_EQ(watches, 0);
}

}  // namespace
