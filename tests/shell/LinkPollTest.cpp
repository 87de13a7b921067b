// Polling and the keep-alive, the lost link and its deferred clean-up, the
// order of card positions polled, and the IP phones to reset.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <string>

#include "LinkFixture.h"
#include "support/ConfigFixture.h"
#include "image/ConfigImage.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtensionTable.h"
#include "platform/Messages.h"
#include "shell/AppCommands.h"
#include "kit/AppMessages.h"
#include "shell/LinkSupervision.h"
#include "shell/MainWindow.h"
#include "kit/NexaloApp.h"
#include "shell/NexaloView.h"
#include "ip/ui/PhoneResetProgress.h"
#include "ip/ui/PhoneResets.h"
#include "shell/PollStep.h"
#include "shell/SplitterFrame.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/PbxStatus.h"
#include "store/ReplyWait.h"
#include "support/AppFixture.h"
#include "system/PortStates.h"
#include "system/EquipmentModel.h"

namespace linktest {
namespace {

using platform::IDOK;
using platform::IDYES;

constexpr std::uint16_t kName = 0x0103;

class LinkPollTest : public LinkFixture {
 protected:
  // The tests run the poll timer's ticks themselves, counted from the
  // connection on: the first one is theirs.
  void SetUp() override {
    LinkFixture::SetUp();
    statusAfterConnect_ = false;
  }
  std::size_t KeepAlives() const { return fake_.RequestsWithCode(0xFF20).size(); }
};

TEST_F(LinkPollTest, EveryEleventhTickCarriesTheKeepAliveTheFirstIncluded) {
  ConnectAndRead();
  PollTick();
  EXPECT_EQ(KeepAlives(), 1u);
  for (int tick = 2; tick <= 23; ++tick) PollTick();  // ticks 12 and 23 carry it
  EXPECT_EQ(KeepAlives(), 3u);
  EXPECT_TRUE(connection::IsConnected());
  // Each step re-arms the timer for the next one.
  EXPECT_EQ(theApp().PollTimerId, CSplitterFrame::kPollTimer);
  EXPECT_TRUE(frame_->IsTimerActive(CSplitterFrame::kPollTimer));
  EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(LinkPollTest, AKeepAliveIsRetriedOnceThenTheLinkEnds) {
  // One time-out: the retry answers, the link stays.
  ConnectAndRead();
  fake_.SetUnanswered(0xFF20, 1);
  PollTick();
  EXPECT_EQ(KeepAlives(), 2u);
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(theApp().StatusReplied, 1);

  // Two: the link ends, the user is told, the configuration goes.
  for (int tick = 2; tick <= 11; ++tick) PollTick();
  fake_.ClearRequests();
  fake_.SetUnanswered(0xFF20, 2);
  Prompts().Expect(IDOK, "Connection to Pabx hang up!");
  PollTick();
  EXPECT_EQ(KeepAlives(), 2u);
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_TRUE(Pump([&] { return Prompts().AllAnswered(); }));
  EXPECT_EQ(Prompts().Shown().back().style, platform::MB_OK);
  EXPECT_EQ(DataMem().Lookup(kName, office::kDesk), nullptr);
  EXPECT_EQ(theApp().PollTimerId, 0u);
  EXPECT_FALSE(frame_->IsTimerActive(CSplitterFrame::kPollTimer));
}

TEST_F(LinkPollTest, ALinkThatWentDownEndsAtTheNextStep) {
  ConnectAndRead();
  theApp().KeepConfigOnDisconnect = 1;
  fake_.DropClient();
  ASSERT_TRUE(Pump([] { return connection::ProgrammingSocket()->LinkLost(); }));
  frame_->OnTimer(CSplitterFrame::kPollTimer);  // the keep-alive tick
  PollTick();                                   // and an ordinary one
  Prompts().Expect(IDOK, "Connection to Pabx hang up!");
  EXPECT_TRUE(Pump([&] { return Prompts().AllAnswered(); }));
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_EQ(KeepAlives(), 0u);
  // Kept by the switch.
  EXPECT_NE(DataMem().Lookup(kName, office::kDesk), nullptr);
}

// However the last link ended, the first poll step of the next transfer
// carries the keep-alive: the status pane is filled at once and a dead link
// is found at once.
TEST_F(LinkPollTest, AfterALostLinkTheNextTransfersFirstPollCarriesTheKeepAlive) {
  enum class Loss { KeepAliveUnanswered, NetworkDropped };
  const struct {
    const char* what;
    Loss loss;
    bool saveOnPbx;  // the next transfer: Save on Pabx, else Connect
  } cases[] = {
      {"keep-alive unanswered, then Connect", Loss::KeepAliveUnanswered, false},
      {"network dropped, then Connect", Loss::NetworkDropped, false},
      {"keep-alive unanswered, then Save on Pabx", Loss::KeepAliveUnanswered, true},
  };
  theApp().KeepConfigOnDisconnect = 1;  // Save on Pabx needs a configuration
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ConnectAndRead();
    for (int tick = 1; tick <= 3; ++tick) PollTick();  // the first one carried a keep-alive
    if (c.loss == Loss::KeepAliveUnanswered) {
      for (int tick = 4; tick <= 11; ++tick) PollTick();
      fake_.SetUnanswered(0xFF20, 2);
    } else {
      fake_.DropClient();
      ASSERT_TRUE(Pump([] { return connection::ProgrammingSocket()->LinkLost(); }));
    }
    Prompts().Expect(IDOK, "Connection to Pabx hang up!");
    PollTick();
    ASSERT_TRUE(Pump([&] { return Prompts().AllAnswered(); }));
    ASSERT_FALSE(connection::IsConnected());
    fake_.SetUnanswered(0xFF20, 0);

    if (c.saveOnPbx) {
      theApp().ModifiedOffline = 1;  // Save on Pabx has something to send
      Prompts().Expect(IDOK, "Saving performed without errors!");
      ASSERT_TRUE(SaveOnPbx(1));
      ASSERT_TRUE(Pump([&] { return Prompts().AllAnswered(); }));
    } else {
      ConnectAndRead();
    }
    ASSERT_TRUE(connection::IsConnected());
    ASSERT_TRUE(store::ThePbxStatusBlock().IsEmpty());
    fake_.ClearRequests();
    PollTick();
    EXPECT_EQ(KeepAlives(), 1u);
    EXPECT_FALSE(store::ThePbxStatusBlock().IsEmpty());
    Prompts().AllowAny();  // the reset questions are not this test's
    Command(kCmdDisconnect);
    Settle();
    Prompts().AllowAny(false);
    fake_.ClearRequests();
    Prompts().ClearShown();
  }
}

// The program closed while the keep-alive goes unanswered: the close waits
// for it and its retry, the link is lost, and with the main window gone
// nothing is shown any more.
TEST_F(LinkPollTest, ClosingDuringAnUnansweredKeepAliveShowsNothingOnceTheWindowHasGone) {
  ConnectAndRead();
  fake_.SetUnanswered(0xFF20, 2);
  bool closeChosen = false;
  QTimer closing;
  closing.setInterval(1);
  QObject::connect(&closing, &QTimer::timeout, [&] {
    if (KeepAlives() == 0 || !store::IsWaitingForReply()) return;
    closing.stop();
    closeChosen = true;
    frame_->close();  // held until the keep-alive is over
  });
  closing.start();
  PollTick();
  closing.stop();
  Settle();
  ASSERT_TRUE(closeChosen);
  EXPECT_EQ(KeepAlives(), 2u);
  EXPECT_EQ(CSplitterFrame::Instance(), nullptr);
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_TRUE(Prompts().Shown().empty()) << Prompts().Shown().front().text;
}

// A poll step posted while an edit awaits its acknowledge runs after that
// wait: run inside it, it would find the link lock taken and end the link.
TEST_F(LinkPollTest, APollStepDuringAReplyWaitRunsAfterIt) {
  ConnectAndRead();
  fake_.SetReplyDelay(150ms);
  platform::PostMessageTo(AppMessageTarget(), platform::WM_POLL_STEP, 1, 0);
  EXPECT_TRUE(SetTextParam(kName, office::kDesk, PbxText::Stored("Front desk")));
  Pump([&] { return KeepAlives() == 1 && !store::IsWaitingForReply(); }, 2s);
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0xFF02, 0xFF20}));
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_TRUE(Prompts().Shown().empty());
}

// "Stop and be disconnected" after an unacknowledged write closes the link at
// once; the records stay until the handler that asked has returned.
TEST_F(LinkPollTest, AStopChosenInASetterTearsDownAfterTheHandler) {
  ConnectAndRead();
  fake_.SetUnanswered(0xFF02, 1);
  fake_.SetSilencePassesAtOnce(true);  // the write's wait ends without taking its time
  Prompts().Expect(IDYES, "Record saving failed!");
  EXPECT_FALSE(SetTextParam(kName, office::kDesk, PbxText::Stored("Front desk")));
  EXPECT_FALSE(connection::IsConnected());
  ASSERT_NE(TheConfigImage().extensions.FindByKey(office::kDesk), nullptr);
  EXPECT_NE(DataMem().Lookup(kName, office::kDesk), nullptr);
  Prompts().Expect(IDOK, "Connection to Pabx hang up!");
  EXPECT_TRUE(Pump([&] { return Prompts().AllAnswered(); }));
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(office::kDesk), nullptr);
  EXPECT_EQ(DataMem().Lookup(kName, office::kDesk), nullptr);
}

TEST_F(LinkPollTest, DiagnosticModeQueriesTheNextPolledCard) {
  ConnectAndRead();
  // Port 3 of card 1 is busy (state 4, flag 0) towards extension 0x8001.
  fake_.SetCardPortStates(1, {0x00, 0x03, 0x00, 0x04, 0x80, 0x01, 0x00, 0x00});
  ASSERT_TRUE(Command(kCmdDiagnostic));
  EXPECT_EQ(theApp().DiagnosticMode, 1);
  EXPECT_EQ(theApp().PolledSlot, 1);  // position 0 holds the CPU card
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{0xFF05, 0xFF28, 0xFF27}));
  EXPECT_EQ(fake_.RequestsWithCode(0xFF28)[0].parameter, 31);
  // The view took the card's states.
  EXPECT_EQ(TheDiagnosticState().current[1][3], (PortStatePair{4, 0}));
  EXPECT_EQ(TheDiagnosticState().destination[1][3], 0x8001);

  // The next step goes from 1 past the empty positions 2 and 3 to the CPU
  // card, whose primary-rate plug-in adds its sub-unit.
  // The PBX announces the CPU card (type 2) with the plug-in in its third place.
  testsupport::LoadItems(testsupport::ConfigBuilder().Card(0, 2, 1, 1, PLUGIN_1PRI, 1).Items());
  fake_.ClearRequests();
  PollTick();
  EXPECT_EQ(theApp().PolledSlot, 0);
  const auto nodes = fake_.RequestsWithCode(0xFF28);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0].parameter, 0x0000);
  EXPECT_EQ(nodes[1].parameter, 0x0002);
}

TEST_F(LinkPollTest, OnlyManagedPhonesWithAnAddressAreListedForAReset) {
  ConnectAndRead();
  AddPhoneReset(office::kDesk);
  AddPhoneReset(office::kDesk);      // listed once
  AddPhoneReset(office::kLoopPhone);  // 127.0.0.1
  AddPhoneReset(0x8123);              // no such extension
  AddPhoneReset(office::kReception);  // no phone model: the generic family
  EXPECT_EQ(theApp().PhoneResetList, (std::vector<std::uint16_t>{office::kDesk}));
  RemovePhoneReset(office::kDesk);
  EXPECT_TRUE(theApp().PhoneResetList.empty());
}

TEST_F(LinkPollTest, ResettingPhonesPausesAfterEachAndNoKeepsTheList) {
  ConnectAndRead();
  theApp().PhoneResetList = {office::kDesk, office::kReception, office::kLoopPhone};
  Prompts().Expect(platform::IDNO, "reset ip-phones");
  ResetIpPhones();
  EXPECT_EQ(theApp().PhoneResetList.size(), 3u);

  TheLinkTimings().phoneResetPauseMs = 60;
  Prompts().Expect(IDYES, "reset ip-phones");
  const auto start = std::chrono::steady_clock::now();
  ResetIpPhones();
  EXPECT_GE(std::chrono::steady_clock::now() - start, 180ms);
  ASSERT_TRUE(fake_.WaitForRequests(3, 2s));
  const auto resets = fake_.RequestsWithCode(0xFF37);
  ASSERT_EQ(resets.size(), 3u);
  EXPECT_EQ(resets[0].parameter, office::kDesk);
  EXPECT_EQ(resets[1].parameter, office::kReception);
  EXPECT_EQ(resets[2].parameter, office::kLoopPhone);
  EXPECT_TRUE(theApp().PhoneResetList.empty());
}

// A window open before the resets: counts the keys it receives.
class ResetPauseKeyWindow : public QWidget {
 public:
  int keys = 0;

 protected:
  void keyPressEvent(QKeyEvent*) override { ++keys; }
};

TEST_F(LinkPollTest, BetweenResetsTheProgramShowsWhichPhoneAndHoldsInput) {
  ConnectAndRead();
  theApp().PhoneResetList = {office::kDesk, office::kReception, office::kLoopPhone};
  TheLinkTimings().phoneResetPauseMs = 150;
  ResetPauseKeyWindow dialog;
  dialog.show();
  std::vector<std::string> progress;  // each text the progress window showed
  int keysDuring = -1;
  // A timer of the program: it ticks only while the window is served.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* shown = dynamic_cast<CPhoneResetProgress*>(window);
      if (!shown || !shown->isVisible()) continue;
      if (progress.empty())
        QCoreApplication::postEvent(&dialog, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
      if (progress.empty() || progress.back() != shown->Text()) progress.push_back(shown->Text());
      keysDuring = dialog.keys;
    }
  });
  watch.start(10);
  Prompts().Expect(IDYES, "reset ip-phones");
  ResetIpPhones();
  watch.stop();
  ASSERT_EQ(progress.size(), 3u);
  for (std::size_t i = 0; i < progress.size(); ++i) {
    EXPECT_NE(progress[i].find(std::to_string(i + 1) + " of 3"), std::string::npos) << progress[i];
  }
  EXPECT_NE(progress[0].find("201"), std::string::npos) << progress[0];
  EXPECT_EQ(keysDuring, 0);
  PumpEvents(50ms);
  EXPECT_EQ(dialog.keys, 1);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(dynamic_cast<CPhoneResetProgress*>(window) && window->isVisible());
  }
  ASSERT_TRUE(fake_.WaitForRequests(3, 2s));
  EXPECT_EQ(fake_.RequestsWithCode(0xFF37).size(), 3u);
  EXPECT_TRUE(theApp().PhoneResetList.empty());
}

class LinkPolledCardTest : public testsupport::AppFixture {
 protected:
  void TearDown() override {
    ResetLinkSupervision();
    AppFixture::TearDown();
  }
  // The card codes of four positions, as the PBX sends them.
  static void SetCards(int first, std::array<int, 4> types) {
    testsupport::ConfigBuilder b;
    for (int i = 0; i < 4; ++i)
      b.Card(static_cast<std::uint16_t>(first + i), static_cast<std::uint8_t>(types[static_cast<std::size_t>(i)]), 1, 1, 1, 1);
    testsupport::LoadItems(b.Items());
  }
  // The code of position 4: a CPU card with these plug-ins.
  static void SetPlugIns(int module1, int module2) {
    testsupport::LoadItems(testsupport::ConfigBuilder()
                               .Card(4, CARD_CPU, 1, static_cast<std::uint8_t>(module1), static_cast<std::uint8_t>(module2), 1)
                               .Items());
  }
};

TEST_F(LinkPolledCardTest, NextPolledCardStaysInTheShownCabinetAndSkipsEmptyPositions) {
  // The main window's equipment view: the cabinet it shows bounds the polling.
  const MainWindowParts window = AssembleMainWindow();
  CNexaloView& view = *window.equipment;
  SetCards(0, {2, 1, 3, 3});
  SetCards(4, {2, 3, 1, 1});
  SetCards(8, {1, 1, 1, 1});
  const struct {
    int cabinet;
    int from;
    int next;
  } cases[] = {
      {0, 0, 2}, {0, 2, 3}, {0, 3, 0}, {0, 1, 2},
      {0, 9, 0},   // beyond the cabinet: back to its first position
      {1, 4, 5}, {1, 5, 4}, {1, 0, 4},
      {2, 8, 8},   // all empty: the last position tried
      {2, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cabinet " << c.cabinet << " from " << c.from);
    view.SetCabinet(c.cabinet);
    EXPECT_EQ(NextPolledCard(c.from), c.next);
  }
}

TEST_F(LinkPolledCardTest, SubunitsFollowThePrimaryRatePlugIn) {
  theApp().PolledSlot = 4;
  for (auto [type, count] : {std::pair{PLUGIN_2PRI, 2}, {PLUGIN_4PRI, 4}, {PLUGIN_1PRI, 1}, {PLUGIN_NONE, 1}}) {
    SCOPED_TRACE(type);
    SetPlugIns(1, type);
    EXPECT_EQ(PolledCardSubunits(), count);
  }
  // A module in another place is no primary-rate plug-in.
  SetPlugIns(PLUGIN_4PRI, 1);
  EXPECT_EQ(PolledCardSubunits(), 1);
}

}  // namespace
}  // namespace linktest
