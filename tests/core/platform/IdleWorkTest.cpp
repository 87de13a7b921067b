// Work held while the program is busy runs once it is idle, one piece at a
// time, in order; the configuration may be freed only when idle or inside the
// freeing operation's own window.
#include "platform/IdleWork.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"

namespace {

using platform::BusyKind;
using platform::BusyScope;

class IdleWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::DrainPostedMessages();
    platform::ResetIdleWork();
  }
  void TearDown() override {
    platform::DrainPostedMessages();
    platform::ResetIdleWork();
  }
  // Each piece posts the run of the next: deliver until nothing is left.
  static void RunAllHeld() {
    for (int round = 0; round < 10 && platform::HasHeldWork(); ++round) platform::DrainPostedMessages();
  }
};

TEST_F(IdleWorkTest, HeldWorkRunsWhenIdleOneAtATimeInOrder) {
  std::vector<std::string> ran;
  {
    BusyScope wait(BusyKind::Wait);
    platform::HoldUntilIdle([&] {
      ran.push_back("first");
      // What the first piece starts and waits for: the next piece waits too,
      // though the messages are delivered meanwhile.
      BusyScope modal(BusyKind::Modal);
      platform::DrainPostedMessages();
      ran.push_back("first done");
    });
    platform::HoldUntilIdle([&] { ran.push_back("second"); });
    platform::HoldConfigurationEnd([&](unsigned) { ran.push_back("end"); }, [] { return true; });
    platform::DrainPostedMessages();
    EXPECT_TRUE(ran.empty());  // busy: nothing runs
  }
  RunAllHeld();
  // The end of the configuration comes behind the choices made before it.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "first done", "second", "end"}));
  EXPECT_FALSE(platform::HasHeldWork());
}

// Each held choice runs on the configuration it was chosen on. One chosen
// behind a choice that frees the configuration follows it; one behind the
// end of the configuration goes with it, noted for the user; one whose
// configuration was freed by anything else is a fault and does not run.
TEST_F(IdleWorkTest, HeldChoicesRunOnlyOnTheConfigurationTheyWereChosenOn) {
  std::vector<std::string> ran;
  {
    BusyScope wait(BusyKind::Wait);
    platform::HoldUntilIdle([&] {
      ran.push_back("refresh");
      platform::CheckFreeingAllowed("refresh");
    }, "Refresh");
    platform::HoldUntilIdle([&] { ran.push_back("open editor"); }, "Editor");
    platform::HoldConfigurationEnd(
        [&](unsigned) {
          ran.push_back("end");
          const unsigned before = platform::ConfigurationGeneration();
          platform::CheckFreeingAllowed("end");
          platform::DropChoicesOfFreedConfiguration(before);
        },
        [] { return true; });
    EXPECT_TRUE(platform::ConfigurationEnding());
    platform::HoldUntilIdle([&] { ran.push_back("chosen after the loss"); }, "Save");
  }
  RunAllHeld();
  EXPECT_EQ(ran, (std::vector<std::string>{"refresh", "open editor", "end"}));
  EXPECT_EQ(platform::TakeDroppedChoices(), std::vector<std::string>{"Save"});
  EXPECT_FALSE(platform::ConfigurationEnding());
  EXPECT_TRUE(platform::HeldChoiceFaults().empty());

  // Freed by something other than a held choice: the choice does not run.
  {
    BusyScope wait(BusyKind::Wait);
    platform::HoldUntilIdle([&] { ran.push_back("stale"); }, "Modify");
  }
  platform::CheckFreeingAllowed("elsewhere");
  RunAllHeld();
  EXPECT_EQ(ran.back(), "end");
  EXPECT_EQ(platform::HeldChoiceFaults().size(), 1u);
  platform::ResetIdleWork();
}

TEST_F(IdleWorkTest, FreeingIsAFaultInsideAWaitOrAnotherWindow) {
  struct Case {
    const char* what;
    std::vector<BusyKind> open;  // outermost first
    bool freeingWindow;          // the innermost modal is the freeing operation's own
    bool fault;
  };
  const Case cases[] = {
      {"idle", {}, false, false},
      {"inside a command", {BusyKind::Operation}, false, false},
      {"inside a wait", {BusyKind::Wait}, false, true},
      {"inside a question box", {BusyKind::Operation, BusyKind::Modal}, false, true},
      {"inside its own progress window", {BusyKind::Operation, BusyKind::Modal}, true, false},
      {"in a box opened in its own window", {BusyKind::Modal, BusyKind::Modal}, true, true},
      {"inside a wait of its own window", {BusyKind::Modal, BusyKind::Wait}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ResetIdleWork();
    std::vector<std::unique_ptr<BusyScope>> scopes;
    std::unique_ptr<platform::FreeingWindowScope> freeing;
    for (BusyKind kind : c.open) {
      scopes.push_back(std::make_unique<BusyScope>(kind));
      if (c.freeingWindow && kind == BusyKind::Modal && !freeing)
        freeing = std::make_unique<platform::FreeingWindowScope>();
    }
    platform::CheckFreeingAllowed("test");
    EXPECT_EQ(platform::FreeingFaults().size(), c.fault ? 1u : 0u);
  }
  platform::ResetIdleWork();
}

}  // namespace
