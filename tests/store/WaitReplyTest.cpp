// The nested reply wait against the fake PBX over loopback: the ways a wait
// ends, the link lock, the time-out restarted by a full read's items, and what
// is held back while a reply is awaited.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QStatusBar>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>

#include "connection/LinkState.h"
#include "platform/Messages.h"
#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/PbxFrames.h"
#include "store/PbxLinkWindow.h"
#include "store/PbxReplies.h"
#include "store/ProgrammingLink.h"
#include "store/ReplyWait.h"
#include "store/ui/ReplyWaitLoop.h"
#include "support/AppFixture.h"
#include "support/FakePbx.h"
#include "support/ItemFeed.h"
#include "support/TimeFactor.h"

// A namespace of its own: the store tests compile in batches, whose
// file-local names must not meet.
namespace wait_reply_test {
namespace {

using namespace std::chrono_literals;
using namespace store;
using testsupport::Bytes;
using testsupport::FakePbx;
using Clock = std::chrono::steady_clock;


constexpr std::uint16_t kUnanswered = 0xFF3E;  // a request the fake PBX never answers

long long MsSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// Counts the input a widget receives.
class CountingWidget : public QWidget {
 public:
  using QWidget::QWidget;
  int presses = 0;
  int keys = 0;
  std::vector<int> order;  // 1 press, 2 key, in arrival order
 protected:
  void mousePressEvent(QMouseEvent*) override {
    ++presses;
    order.push_back(1);
  }
  void keyPressEvent(QKeyEvent*) override {
    ++keys;
    order.push_back(2);
  }
};

// A receiver of posted messages like the tree or the application.
class HeldTarget : public CWaitHeldTarget {
 public:
  std::vector<unsigned> received;

 protected:
  void OnTargetMessage(unsigned message, platform::WPARAM, platform::LPARAM) override { received.push_back(message); }
};

void PostPress(QWidget* widget, QPoint at = {2, 2}) {
  QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, at, widget->mapToGlobal(at),
                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

void PostKey(QWidget* widget) {
  QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
}

void ProcessPending() {
  for (int i = 0; i < 5; ++i) {
    platform::DrainPostedMessages();
    QCoreApplication::processEvents();
  }
}

class WaitReplyTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    Connect();
  }
  void TearDown() override {
    connection::ResetLinks();
    SetPbxLink(nullptr);
    AppFixture::TearDown();
  }
  // A fresh link, served by the fake before the test goes on (so a drop
  // switch hits this link and not the one before).
  void Connect() {
    connection::ResetLinks();
    ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 5s));
    const int before = fake_.ConnectionCount();
    ASSERT_TRUE(testsupport::ConnectProgrammingSocket(fake_, &PbxLinkWindow()));
    ASSERT_TRUE(fake_.WaitUntil([&] { return fake_.ConnectionCount() > before; }, 5s));
  }
  // Runs `action` from inside the wait that is about to start, after `ms`.
  void During(int ms, std::function<void()> action) { QTimer::singleShot(ms, &context_, std::move(action)); }
  // Sends a request with a response time-out and waits for `done`.
  WaitOutcome Ask(std::uint16_t code, unsigned timeoutMs, int& done, const std::string& text = {},
                  bool forwardClicks = false) {
    Bytes frame = BuildRequest(nullptr, 0, 0, code);
    EXPECT_TRUE(SendLocked(frame.data(), frame.size(), timeoutMs));
    int ended = 0;
    WaitOutcome outcome = WaitForReply(ended, done, text, forwardClicks);
    EXPECT_EQ(ended, 0);
    return outcome;
  }

  FakePbx fake_;
  QObject context_;
};

// The fixture of its tests that measure wall-clock time: ctest runs them
// alone (see support/TimeFactor.h).
using WaitReplyTimed = WaitReplyTest;

TEST_F(WaitReplyTimed, WaysAWaitEnds) {
  std::unique_ptr<QWidget> mainWindow;
  struct Case {
    const char* name;
    std::function<void()> during;
    WaitOutcome outcome;
  };
  const Case cases[] = {
      {"reply", nullptr, WaitOutcome::Replied},
      {"time-out", nullptr, WaitOutcome::TimedOut},
      {"dropped by the PBX", [this] { fake_.DropClient(); }, WaitOutcome::LinkClosed},
      {"closed by the program", [] { connection::Disconnect(); }, WaitOutcome::LinkClosed},
      {"main window destroyed", [&] { mainWindow.reset(); }, WaitOutcome::WindowGone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Connect();
    fake_.SetReplyDelay(100ms);
    mainWindow = std::make_unique<QWidget>();
    SetWaitMainWindow(mainWindow.get());
    if (c.during) During(100, c.during);
    bool waiting = false;
    bool locked = false;
    During(20, [&] {
      waiting = IsWaitingForReply();
      locked = theApp().LinkLock.IsAcquired();
    });
    const bool failure = c.outcome == WaitOutcome::TimedOut || c.outcome == WaitOutcome::LinkClosed;
    if (failure) Prompts().Expect(platform::IDOK, "pabx hang up");
    auto start = Clock::now();
    // Only the first case is answered; the others would end by the time-out.
    const std::uint16_t code = c.outcome == WaitOutcome::Replied ? 0xFF24 : kUnanswered;
    EXPECT_EQ(Ask(code, 400, ReplyFlags().IdentReplied, "Connection to pabx hang up"), c.outcome);
    EXPECT_LT(MsSince(start), testsupport::ScaledMs(950));
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(locked);
    EXPECT_FALSE(IsWaitingForReply());
    EXPECT_FALSE(theApp().LinkLock.IsAcquired());
    EXPECT_TRUE(Prompts().AllAnswered());
    Prompts().ClearShown();
    ProcessPending();
  }
}

// A pause waits as a reply wait does, without the link: it runs its time
// out whatever the link does, and ends early only when the main window goes.
TEST_F(WaitReplyTimed, APauseRunsItsTimeAndEndsEarlyOnlyWithTheMainWindow) {
  std::unique_ptr<QWidget> mainWindow;
  struct Case {
    const char* name;
    std::function<void()> during;
    bool ranOut;
  };
  const Case cases[] = {
      {"nothing happens", nullptr, true},
      {"the link closes", [] { connection::Disconnect(); }, true},
      {"main window destroyed", [&] { mainWindow.reset(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Connect();
    mainWindow = std::make_unique<QWidget>();
    SetWaitMainWindow(mainWindow.get());
    if (c.during) During(50, c.during);
    bool waiting = false;
    bool locked = true;
    During(20, [&] {
      waiting = IsWaitingForReply();
      locked = theApp().LinkLock.IsAcquired();
    });
    const auto start = Clock::now();
    EXPECT_EQ(PauseAsWaiting(300ms), c.ranOut);
    if (c.ranOut) {
      EXPECT_GE(MsSince(start), 300);
    } else {
      EXPECT_LT(MsSince(start), 250);
    }
    EXPECT_TRUE(waiting);
    EXPECT_FALSE(locked);
    EXPECT_FALSE(IsWaitingForReply());
    ProcessPending();
  }
  SetWaitMainWindow(nullptr);
}

// A wait that lasts says so: past half a second the wait cursor and, in the
// main window's status bar, what the program waits for; a short one shows
// neither, and both go as the wait ends, before its message.
TEST_F(WaitReplyTimed, AWaitLongerThanHalfASecondShowsTheWaitCursorAndWhatIsAwaited) {
  QMainWindow frame;
  frame.statusBar()->showMessage(QStringLiteral("Ready"));
  SetWaitMainWindow(&frame);
  struct Seen {
    bool waitCursor = false;
    QString status;
  };
  auto look = [&] {
    const QCursor* cursor = QApplication::overrideCursor();
    return Seen{cursor && cursor->shape() == Qt::WaitCursor, frame.statusBar()->currentMessage()};
  };
  Seen early, late, atMessage;
  During(150, [&] { early = look(); });
  During(testsupport::ScaledMs(900), [&] { late = look(); });
  Prompts().Expect(platform::IDOK, "pabx hang up", [&] { atMessage = look(); });
  EXPECT_EQ(Ask(kUnanswered, static_cast<unsigned>(testsupport::ScaledMs(1300)), ReplyFlags().IdentReplied,
                "Connection to pabx hang up"),
            WaitOutcome::TimedOut);
  EXPECT_FALSE(early.waitCursor);
  EXPECT_EQ(early.status, "Ready");
  EXPECT_TRUE(late.waitCursor);
  EXPECT_EQ(late.status, "Waiting for the PBX's answer...");
  EXPECT_FALSE(atMessage.waitCursor);
  EXPECT_EQ(atMessage.status, "Ready");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  ProcessPending();
  SetWaitMainWindow(nullptr);
}

// A wait sleeps while a window that was open before it has a list whose
// layout is due (items added just before, as an editor's OK does): the
// list lays itself out and the wait uses little of the processor, where
// holding the list's own timer kept the wait turning at full speed. The
// window's timers of the program's own still do not tick until it ends.
TEST_F(WaitReplyTimed, AWaitBesideAListWithItsLayoutDueStaysIdle) {
  const auto threadCpu = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  };
  auto mainWindow = std::make_unique<QWidget>();
  SetWaitMainWindow(mainWindow.get());
  QWidget dialog;
  auto* list = new QTreeWidget(&dialog);
  list->resize(200, 200);
  int ticks = 0;
  int ticksDuring = -1;
  auto* timer = new QTimer(&dialog);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [&] { ++ticks; });
  dialog.show();
  timer->start();
  ProcessPending();
  ticks = 0;
  for (int i = 0; i < 50; ++i) new QTreeWidgetItem(list, QStringList{QString::number(i)});
  During(350, [&] { ticksDuring = ticks; });
  Prompts().Expect(platform::IDOK, "pabx hang up");
  const auto wallStart = Clock::now();
  const auto cpuStart = threadCpu();
  EXPECT_EQ(Ask(kUnanswered, 400, ReplyFlags().IdentReplied, "Connection to pabx hang up"), WaitOutcome::TimedOut);
  const auto cpu = std::chrono::duration_cast<std::chrono::milliseconds>(threadCpu() - cpuStart).count();
  const long long wall = MsSince(wallStart);
  EXPECT_LT(cpu * 4, wall) << cpu << " ms of the processor in a wait of " << wall << " ms";
  EXPECT_EQ(ticksDuring, 0) << "the window's timer ticked during the wait";
  ProcessPending();
  EXPECT_GE(ticks, 1) << "the window's timer ticks again once the wait has ended";
  timer->stop();
  Prompts().ClearShown();
  SetWaitMainWindow(nullptr);
}

// The PBX answers and ends the stream at once; the reply was received first,
// so the request succeeded.
TEST_F(WaitReplyTest, AReplyReceivedBeforeTheLinkWentDownCounts) {
  During(20, [this] {
    fake_.SendRaw(BuildReplyFrame(0, REPLY_IDENTIFICATION, "X", 2));
    std::this_thread::sleep_for(150ms);  // both reach the queue before the loop runs again
    fake_.DropClient();
    std::this_thread::sleep_for(150ms);
  });
  EXPECT_EQ(Ask(kUnanswered, 3000, ReplyFlags().IdentReplied), WaitOutcome::Replied);
  EXPECT_EQ(IdentText(), "X");
}

// Only frames that answer the request restart its time-out: the items of a
// full read do; items during another wait, frames of a reply nobody awaits and
// bytes that make up no frame do not. Items are stored whenever they come.
TEST_F(WaitReplyTimed, OnlyTheItemsOfAFullReadRestartTheTimeOut) {
  const Bytes noise = {0x00, 0x55, 0xFF, 0x13, 0x7F, 0x03, 0x02, 0xFF, 0xFF, 0, 0, 0, 0};  // announces too much
  struct Case {
    const char* name;
    std::uint16_t request;
    int blocks;
    char kind;  // i: an item, u: a reply no request awaits, n: noise
    bool replyAtEnd;
    WaitOutcome outcome;
  };
  // Blocks every 100 ms against a 500 ms time-out.
  const Case cases[] = {
      {"items of a full read", CMD_SEND_ITEMS, 8, 'i', true, WaitOutcome::Replied},
      {"a full read whose items stop", CMD_SEND_ITEMS, 2, 'i', false, WaitOutcome::TimedOut},
      {"items during another wait", kUnanswered, 8, 'i', true, WaitOutcome::TimedOut},
      {"replies nobody awaits", CMD_SEND_ITEMS, 8, 'u', true, WaitOutcome::TimedOut},
      {"bytes that make up no frame", CMD_SEND_ITEMS, 8, 'n', true, WaitOutcome::TimedOut},
  };
  fake_.SetUnanswered(CMD_SEND_ITEMS, -1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Connect();
    testsupport::EmptyConfiguration();
    // The peer starts once the request is out, so the blocks are timed from
    // the request and not from a moment a loaded machine may hold it back.
    std::thread pbx;
    During(0, [&] { pbx = std::thread([&] {
      for (int i = 0; i < c.blocks; ++i) {
        std::this_thread::sleep_for(100ms);
        char value[] = "v";
        if (c.kind == 'i')
          fake_.SendRaw(BuildReplyFrame(static_cast<std::uint16_t>(0x8000 + i), 0x0102, value, 2));
        else if (c.kind == 'u')
          fake_.SendRaw(BuildReplyFrame(0, REPLY_NONE, nullptr, 0));
        else
          fake_.SendRaw(noise);
      }
      if (c.replyAtEnd) fake_.SendRaw(BuildReplyFrame(6, REPLY_READ, nullptr, 0));
    }); });
    auto start = Clock::now();
    const WaitOutcome outcome = Ask(c.request, 500, ReplyFlags().ReadReplied);
    const long long waited = MsSince(start);
    EXPECT_EQ(outcome, c.outcome) << "after " << waited << " ms";
    ASSERT_TRUE(pbx.joinable());
    pbx.join();
    if (c.outcome == WaitOutcome::Replied) {
      EXPECT_GE(waited, 750);  // well past one time-out
    } else {
      EXPECT_GE(waited, 500);
      EXPECT_LT(waited, testsupport::ScaledMs(1500));
    }
    const std::size_t items = c.kind == 'i' ? static_cast<std::size_t>(c.blocks) : 0;
    EXPECT_TRUE(testsupport::PumpUntil([&] { return DataMem().Size() == items; }, 2s));  // items kept either way
    ProcessPending();
    EXPECT_EQ(DataMem().Size(), items);
  }
}

// A reply the link received before the request went out, but which the
// program had not handled yet, answers nothing: the wait for the request sent
// after it goes on to its time-out. The same reply received after the request
// answers it. What the reply carries is kept either way.
TEST_F(WaitReplyTest, AReplyReceivedBeforeTheRequestAnswersNothing) {
  struct Case {
    const char* name;
    bool beforeRequest;
    WaitOutcome outcome;
    char text[2];
  };
  const Case cases[] = {
      {"received before the request", true, WaitOutcome::TimedOut, "B"},
      {"received after the request", false, WaitOutcome::Replied, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes reply = BuildReplyFrame(0, REPLY_IDENTIFICATION, c.text, 2);
    // As the link's receive thread hands over a received block.
    auto receive = [reply] {
      platform::PostBlockTo(&PbxLinkWindow(), platform::WM_LINK_DATA, reply.data(), reply.size());
    };
    Connect();
    ProcessPending();
    if (c.beforeRequest)
      receive();
    else
      During(30, receive);
    auto start = Clock::now();
    EXPECT_EQ(Ask(kUnanswered, 400, ReplyFlags().IdentReplied), c.outcome);
    if (c.outcome == WaitOutcome::TimedOut) {
      EXPECT_GE(MsSince(start), 400);
    }
    EXPECT_EQ(IdentText(), c.text);
    ProcessPending();
  }
}

TEST_F(WaitReplyTest, AnExpiryFromAnEarlierArmingDoesNotEndTheWait) {
  fake_.SetReplyDelay(300ms);
  During(30, [] { platform::PostMessageTo(&PbxLinkWindow(), platform::WM_LINK_TIMEOUT, 0, 0); });
  EXPECT_EQ(Ask(0xFF24, 3000, ReplyFlags().IdentReplied), WaitOutcome::Replied);
}

TEST_F(WaitReplyTest, ASecondRequestDuringAWaitIsRefusedAndAWriteIsKeptForLater) {
  InstallProgrammingLink();
  theApp().PbxGeneration = 6;
  fake_.SetReplyDelay(300ms);
  bool sent = true, asked = true, written = false;
  During(50, [&] {
    Bytes frame = BuildRequest(nullptr, 0, 0, 0xFF05);
    sent = SendLocked(frame.data(), frame.size(), 1000);
    int ended = 0, done = 0;
    asked = RequestAndWait(0, 0xFF24, 1000, ended, done);
    written = SetNumberParam(0x0101, 0x8001, 0x12c);
  });
  EXPECT_EQ(Ask(0xFF24, 3000, ReplyFlags().IdentReplied), WaitOutcome::Replied);
  EXPECT_FALSE(sent);
  EXPECT_FALSE(asked);
  EXPECT_TRUE(written);
  EXPECT_EQ(theApp().ModifiedOffline, 1);  // kept for a later upload
  ASSERT_NE(DataMem().Lookup(0x0101, 0x8001), nullptr);
  ProcessPending();
  EXPECT_EQ(fake_.RequestCount(), 1u);
}

TEST_F(WaitReplyTest, InputOfOtherWindowsAndHeldMessagesComeAfterTheWait) {
  QWidget mainWindow;
  CountingWidget mainChild(&mainWindow);
  CountingWidget mainMenu(&mainWindow, Qt::Popup);  // a menu of the main window: served
  QWidget dialog;  // open before the wait: its input waits
  CountingWidget dialogChild(&dialog);
  int dialogTicks = 0;
  QTimer dialogTimer(&dialog);
  QObject::connect(&dialogTimer, &QTimer::timeout, [&] { ++dialogTicks; });
  mainWindow.show();
  dialog.show();
  SetWaitMainWindow(&mainWindow);
  HeldTarget tree;
  std::unique_ptr<CountingWidget> messageBox;  // opened during the wait: served at once

  fake_.SetReplyDelay(400ms);
  struct Seen {
    int main = -1, dialog = -1, box = -1, ticks = -1;
    std::size_t messages = 99;
  } seen;
  During(30, [&] {
    dialogTimer.start(10);
    PostPress(&dialogChild);
    PostKey(&dialogChild);
    PostPress(&mainChild);
    PostPress(&mainMenu);
    platform::PostMessageTo(&tree, platform::WM_REFRESH_TABLE, 1, 0);
    platform::PostMessageTo(&tree, platform::WM_REBUILD_TREE, 0, 0);
    messageBox = std::make_unique<CountingWidget>();
    messageBox->show();
    PostPress(messageBox.get());
  });
  During(250, [&] {
    seen.main = mainChild.presses + mainMenu.presses;
    seen.dialog = dialogChild.presses + dialogChild.keys;
    seen.box = messageBox->presses;
    seen.ticks = dialogTicks;
    seen.messages = tree.received.size();
    dialogTimer.stop();
  });
  EXPECT_EQ(Ask(0xFF24, 3000, ReplyFlags().IdentReplied), WaitOutcome::Replied);
  EXPECT_EQ(seen.main, 2);
  EXPECT_EQ(seen.box, 1);
  EXPECT_EQ(seen.dialog, 0);
  EXPECT_EQ(seen.ticks, 0);
  EXPECT_EQ(seen.messages, 0u);

  ProcessPending();
  EXPECT_EQ(dialogChild.order, (std::vector<int>{1, 2}));
  EXPECT_EQ(tree.received, (std::vector<unsigned>{platform::WM_REFRESH_TABLE, platform::WM_REBUILD_TREE}));
  EXPECT_EQ(mainChild.presses + mainMenu.presses, 2);  // served once, not again
  EXPECT_EQ(messageBox->presses, 1);
}

TEST_F(WaitReplyTest, LeftClicksOnTheEquipmentViewAreTakenOnlyWhenForwarded) {
  QWidget mainWindow;
  CountingWidget view(&mainWindow);
  view.setGeometry(10, 10, 100, 100);
  mainWindow.show();
  SetWaitMainWindow(&mainWindow);
  std::vector<std::pair<int, int>> clicks;
  SetWaitEquipmentView(&view, [&](int x, int y) { clicks.emplace_back(x, y); });
  fake_.SetReplyDelay(250ms);

  for (bool forward : {true, false}) {
    SCOPED_TRACE(forward);
    clicks.clear();
    view.presses = 0;
    int pressesDuring = -1;
    During(30, [&] { PostPress(&view, {5, 7}); });
    During(150, [&] { pressesDuring = view.presses; });
    EXPECT_EQ(Ask(0xFF24, 3000, ReplyFlags().IdentReplied, {}, forward), WaitOutcome::Replied);
    ProcessPending();
    EXPECT_EQ(pressesDuring, 0);
    if (forward) {
      EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{5, 7}}));
      EXPECT_EQ(view.presses, 0);  // handled once, by the forwarded click
    } else {
      EXPECT_TRUE(clicks.empty());
      EXPECT_EQ(view.presses, 1);  // delivered after the wait
    }
  }
}

}  // namespace
}  // namespace wait_reply_test
