// Posted messages: order, targets that went away, owned blocks, and what a
// drain delivers.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Messages.h"

namespace {

using namespace platform;

// Keeps what arrives in order of arrival, as pairs of message and value. For a block the value is
// its first byte, for any other message the wParam, so one list can check both kinds. The hook
// runs last, when the message is already noted, and may post further messages.
struct Recorder : MessageTarget {
  std::vector<std::pair<unsigned, WPARAM>> got;
  std::function<void(unsigned)> onMessage;
  void OnMessage(unsigned message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_LINK_DATA) {
      // A block: the receiver owns it.
      got.emplace_back(message, reinterpret_cast<const unsigned char*>(lParam)[0]);
      // Freed only after the byte was copied out; lParam must not be read past this point.
      FreePostedBlock(lParam);
    } else {
      got.emplace_back(message, wParam);
    }
    if (onMessage) onMessage(message);
  }
};

// The queue outlives a single test, so it is emptied on both sides: a message left behind would
// otherwise be delivered during the next test's drain.
class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override { DrainPostedMessages(); }
  void TearDown() override { DrainPostedMessages(); }
};

TEST_F(MessagesTest, MessagesArriveInTheOrderTheyWerePosted) {
  Recorder a, b;
  ASSERT_TRUE(PostMessageTo(&a, WM_REFRESH_TABLE, 1, 0));
  ASSERT_TRUE(PostMessageTo(&b, WM_REBUILD_TREE, 2, 0));
  const unsigned char byte = 7;
  ASSERT_TRUE(PostBlockTo(&a, WM_LINK_DATA, &byte, 1));
  EXPECT_TRUE(a.got.empty());  // nothing before the drain
  DrainPostedMessages();
  EXPECT_EQ(a.got, (std::vector<std::pair<unsigned, WPARAM>>{{WM_REFRESH_TABLE, 1}, {WM_LINK_DATA, 7}}));
  EXPECT_EQ(b.got, (std::vector<std::pair<unsigned, WPARAM>>{{WM_REBUILD_TREE, 2}}));
}

TEST_F(MessagesTest, ATargetThatWentAwayGetsNothingAndItsBlocksAreFreed) {
  auto gone = std::make_unique<Recorder>();
  Recorder stays;
  const unsigned char byte = 1;
  ASSERT_TRUE(PostBlockTo(gone.get(), WM_LINK_DATA, &byte, 1));
  ASSERT_TRUE(PostMessageTo(gone.get(), WM_REFRESH_TABLE, 0, 0));
  ASSERT_TRUE(PostMessageTo(&stays, WM_REFRESH_TABLE, 3, 0));
  // Destroyed with a block and a plain message still queued for it, ahead of the one for the other
  // target.
  gone.reset();
  EXPECT_FALSE(PostMessageTo(nullptr, WM_REFRESH_TABLE, 0, 0));
  DrainPostedMessages();  // the block is freed here (the leak checker would tell)
  EXPECT_EQ(stays.got.size(), 1u);
}

// What a receiver posts runs after it has returned, at the next drain.
TEST_F(MessagesTest, ADrainDeliversOnlyWhatWasPostedBeforeIt) {
  Recorder r;
  r.onMessage = [&r](unsigned message) {
    // Only the first message posts another; without this condition each drain would leave a new
    // message behind.
    if (message == WM_REFRESH_TABLE) PostMessageTo(&r, WM_REBUILD_TREE, 0, 0);
  };
  PostMessageTo(&r, WM_REFRESH_TABLE, 0, 0);
  DrainPostedMessages();
  ASSERT_EQ(r.got.size(), 1u);
  DrainPostedMessages();
  ASSERT_EQ(r.got.size(), 2u);
  EXPECT_EQ(r.got[1].first, WM_REBUILD_TREE);
}

TEST_F(MessagesTest, PostsFromOtherThreadsWakeTheLoopAndArriveWhole) {
  static std::atomic<int> wakes{0};
  SetPostedMessageWaker([] { ++wakes; });
  Recorder r;
  constexpr int kPerThread = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&r, t] {
      for (int i = 0; i < kPerThread; ++i) PostMessageTo(&r, WM_POLL_STEP, static_cast<WPARAM>(t), 0);
    });
  // All posts must be queued before the drain, which then fills the unlocked list from this thread
  // alone.
  for (auto& thread : threads) thread.join();
  SetPostedMessageWaker(nullptr);
  DrainPostedMessages();
  EXPECT_EQ(r.got.size(), 4u * kPerThread);
  // One wake for each post, none merged: 4 threads of 500 posts give 2000.
  EXPECT_EQ(wakes.load(), 4 * kPerThread);
}

}  // namespace
