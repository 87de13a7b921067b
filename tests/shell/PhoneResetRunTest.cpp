// The run that resets the listed IP phones one by one, started from the reset
// toolbar as the user starts it, against the fake PBX: what the user does
// while it runs starts nothing new, and the list ends with what is still to
// be reset.
#include <gtest/gtest.h>

#include <QAction>
#include <QTimer>
#include <QToolBar>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LinkFixture.h"
#include "connection/LinkState.h"
#include "support/ClassName.h"
#include "ip/ui/PhoneResets.h"
#include "kit/LinkControl.h"
#include "kit/NexaloApp.h"
#include "platform/Prompts.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "shell/AppWiring.h"
#include "shell/SplitterFrame.h"
#include "store/ReplyWait.h"

namespace linktest {
namespace {

constexpr std::uint16_t kResetPhoneCode = 0xFF37;

class PhoneResetRunTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    InstallCommandHandlers();
    WireMainWindow(frame_.get());
    platform::Dialog::SetFallbackModalHook([this](platform::Dialog& d) {
      dialogs_.push_back(testsupport::ClassName(d));
      return platform::IDCANCEL;
    });
    ConnectAndRead();
    TheLinkTimings().phoneResetPauseMs = 150;
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    WireMainWindow(nullptr);
    LinkFixture::TearDown();
  }

  // Lists the phones, then clicks the reset toolbar's button and answers the
  // question with Yes; `during` runs in a pause after a phone was asked (the
  // first pause the run is seen in).
  void RunResets(const std::vector<std::uint16_t>& phones, const std::function<void()>& during) {
    theApp().PhoneResetList = phones;
    theApp().UpdateResetToolbar();
    QAction* button = frame_->ResetToolBar()->actions().at(0);
    ASSERT_EQ(button->data().toUInt(), kCmdResetPending);
    bool ran = false;
    QTimer pausing;
    pausing.setInterval(1);
    QObject::connect(&pausing, &QTimer::timeout, [&] {
      if (ResetRequests().empty() || !store::IsWaitingForReply()) return;
      pausing.stop();
      ran = true;
      during();
    });
    pausing.start();
    Prompts().Expect(platform::IDYES, "reset ip-phones");
    button->trigger();
    pausing.stop();
    EXPECT_TRUE(ran);
    Settle();
  }
  std::vector<std::uint16_t> ResetRequests() const {
    std::vector<std::uint16_t> keys;
    for (const auto& request : fake_.RequestsWithCode(kResetPhoneCode)) keys.push_back(request.parameter);
    return keys;
  }
  std::size_t ResetQuestions() {
    std::size_t count = 0;
    for (const auto& box : Prompts().Shown()) count += box.text.find("reset ip-phones") != std::string::npos;
    return count;
  }

  std::vector<std::string> dialogs_;
  const std::vector<std::uint16_t> threePhones_ = {office::kDesk, office::kReception, office::kLoopPhone};
};

TEST_F(PhoneResetRunTest, ResetCommandsDuringTheRunWaitForItsEnd) {
  std::vector<std::string> dialogsInside = {"<not looked at>"};
  std::size_t questionsInside = 0;
  RunResets(threePhones_, [&] {
    frame_->ResetToolBar()->actions().at(0)->trigger();  // the reset button again
    theApp().ResetPending = 1;
    frame_->ResetToolBar()->actions().at(0)->trigger();  // now it would ask for a PBX reset
    theApp().ResetPending = 0;
    EXPECT_TRUE(ChooseFromMenu(kCmdReset));  // the PBX reset dialog
    Settle();
    dialogsInside = dialogs_;
    questionsInside = Prompts().Shown().size();
  });
  // Inside the run nothing started: no dialog, no second question.
  EXPECT_EQ(dialogsInside, std::vector<std::string>{});
  EXPECT_EQ(questionsInside, 1u);
  ASSERT_TRUE(fake_.WaitForRequests(3, 2s));
  EXPECT_EQ(ResetRequests(), threePhones_);
  // After it the held commands ran as they stand then: the reset button
  // finds nothing to reset, the PBX reset dialog opens.
  EXPECT_EQ(ResetQuestions(), 1u);
  EXPECT_EQ(Prompts().Shown().size(), 1u);
  EXPECT_EQ(dialogs_, std::vector<std::string>{"store::CResetMode"});
  EXPECT_TRUE(theApp().PhoneResetList.empty());
  EXPECT_TRUE(connection::IsConnected());
}

TEST_F(PhoneResetRunTest, PhoneListedDuringTheRunStaysListed) {
  RunResets({office::kReception, office::kLoopPhone}, [] { AddPhoneReset(office::kDesk); });
  EXPECT_EQ(ResetRequests(), (std::vector<std::uint16_t>{office::kReception, office::kLoopPhone}));
  EXPECT_EQ(theApp().PhoneResetList, std::vector<std::uint16_t>{office::kDesk});
}

// A link lost during the run stops it there: no phone after it is shown as
// being reset, and the user learns of the lost link.
TEST_F(PhoneResetRunTest, ALinkLostDuringTheRunStopsIt) {
  RunResets(threePhones_, [this] {
    fake_.DropClient();
    ASSERT_TRUE(Pump([] { return connection::ProgrammingSocket()->LinkLost(); }));
  });
  EXPECT_EQ(ResetRequests().size(), 1u);
  // The phones after the first were not taken as reset.
  EXPECT_EQ(theApp().PhoneResetList, std::vector<std::uint16_t>(threePhones_.begin() + 1, threePhones_.end()));
  Prompts().Expect(platform::IDOK, "Connection to Pabx hang up!");
  PollTick();  // the poll step finds the link lost
  Pump([&] { return Prompts().AllAnswered(); }, 2s);
  Settle();
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_EQ(ResetRequests().size(), 1u);
}

TEST_F(PhoneResetRunTest, ClosingTheMainWindowDuringTheRunAsksNothingAndRunsNoSecondRound) {
  RunResets(threePhones_, [this] { frame_->close(); });
  ASSERT_TRUE(fake_.WaitForRequests(3, 2s));
  Settle();
  EXPECT_EQ(ResetQuestions(), 1u);
  EXPECT_EQ(Prompts().Shown().size(), 1u);
  EXPECT_EQ(ResetRequests(), threePhones_);
}

}  // namespace
}  // namespace linktest
