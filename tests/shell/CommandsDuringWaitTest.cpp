// The program wired as main() wires it, against the fake PBX, while a
// request waits for its reply: the tree's input, the tables' commands and the
// main window's commands are held and run once the reply has come, and a click on the equipment view opens no editor. A Disconnect that
// would drop changes the PBX never received asks first. A quit inside a wait
// is no answer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LinkFixture.h"
#include "connection/LinkState.h"
#include "image/ConfigImage.h"
#include "kit/LinkControl.h"
#include "kit/NexaloApp.h"
#include "kit/TableModule.h"
#include "platform/Prompts.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "shell/AppWiring.h"
#include "shell/NexaloView.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/PbxReplies.h"
#include "store/PbxRequests.h"
#include "store/ReplyWait.h"
#include "store/ui/ReplyWaitLoop.h"
#include "support/ClassName.h"
#include "support/TreeDriving.h"
#include "system/PortStates.h"

namespace linktest {
namespace {

constexpr std::uint16_t kNameToken = 0x0103;
constexpr std::uint16_t kResetOnePhone = 0xFF37;

class CommandsDuringWaitTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    WireAsMain(dialogs_);  // every other modal dialog is noted and cancelled
    TheLinkTimings().keepAliveMs = 5000;  // the slow reply below stays within it
  }
  void TearDown() override {
    fake_.ReleaseAnswers();
    platform::Dialog::ClearModalHooks();
    WireMainWindow(nullptr);
    LinkFixture::TearDown();
  }

  // Runs a keep-alive poll step whose status reply the PBX holds back until
  // `during` has run inside its wait, and after it, still inside, `look`.
  void KeepAliveWait(const std::function<void()>& during, const std::function<void()>& look) {
    fake_.HoldAnswers(testsupport::fakecode::kKeepAlive);
    bool waited = false;
    QTimer::singleShot(0, [&] {  // the first event inside the keep-alive's wait
      waited = store::IsWaitingForReply();
      during();
      Settle();
      look();
      fake_.ReleaseAnswers();
    });
    frame_->ResetPollTickCounter();  // this tick carries the keep-alive
    PollTick();
    EXPECT_TRUE(waited);
  }

  CNexaloView& View() const { return *CNexaloView::Instance(); }
  // A left press and release on the equipment view, at the centre of a box
  // of its drawing.
  void ClickEquipment(const EquipRect& box) {
    QWidget* viewport = View().viewport();
    const QPoint point = View().LayoutToViewport((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
      QMouseEvent event(type, QPointF(point), QPointF(viewport->mapToGlobal(point)), Qt::LeftButton, buttons,
                        Qt::NoModifier);
      QApplication::sendEvent(viewport, &event);
    }
  }

  QPoint LeafPoint(std::uint16_t key) const {
    CTree* tree = TheTree();
    for (const auto& leaf : tree->Root(TK_EXTENSIONS).leaves)
      if (leaf->key == key) {
        tree->scrollToItem(leaf->item);
        return tree->ItemLabelRect(leaf->item).center();
      }
    ADD_FAILURE() << "no leaf for key " << key;
    return {};
  }
  static void Mouse(QEvent::Type type, const QPoint& point) {
    QWidget* viewport = TheTree()->viewport();
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(point), QPointF(viewport->mapToGlobal(point)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }
  void SelectLeaf(std::uint16_t key) {
    const QPoint point = LeafPoint(key);
    Mouse(QEvent::MouseButtonPress, point);
    Mouse(QEvent::MouseButtonRelease, point);
  }
  void DoubleClickLeaf(std::uint16_t key) {
    const QPoint point = LeafPoint(key);
    SelectLeaf(key);
    Mouse(QEvent::MouseButtonPress, point);
    Mouse(QEvent::MouseButtonDblClick, point);
    Mouse(QEvent::MouseButtonRelease, point);
  }
  static void DeleteKey() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(TheTree(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(TheTree(), &release);
  }

  // Runs the application's event loop as main() does; `start` runs in it,
  // and once `waiting` holds inside a wait the main window is closed (and
  // deleted as the loop ends) and the application quits.
  void QuitWhile(const std::function<void()>& start, const std::function<bool()>& waiting) {
    bool quit = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (!store::IsWaitingForReply() || !waiting()) return;
      watch.stop();
      quit = true;
      frame_->close();
      frame_.release()->deleteLater();
      QCoreApplication::quit();
    });
    watch.start();
    QTimer::singleShot(0, start);
    QApplication::exec();
    watch.stop();
    ASSERT_TRUE(quit);
    EXPECT_EQ(store::WaitMainWindow(), nullptr);  // the window went with the loop
    WireMainWindow(nullptr);  // as main() does after its loop
  }

  // Every request sent so far has reached the fake once it has answered one
  // more.
  void AwaitRequestsSoFar() {
    std::string ident;
    EXPECT_TRUE(store::ReadPbxIdentification(ident, 20));
  }

  std::vector<std::uint16_t> ResetRequests() const {
    std::vector<std::uint16_t> keys;
    for (const auto& request : fake_.RequestsWithCode(kResetOnePhone)) keys.push_back(request.parameter);
    return keys;
  }

  std::vector<std::string> dialogs_;
};

TEST_F(CommandsDuringWaitTest, TreeActionsDuringAWaitChangeNothingAndWorkAfterIt) {
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* opens;  // the dialog the action opens once the wait is over (null: what Add opens)
  };
  const Case cases[] = {
      {"Delete on an extension", [] { DeleteKey(); }, "CDelete"},
      {"double-click on a leaf", [this] { DoubleClickLeaf(office::kDesk); }, "CRecordSheet"},
      {"the table's Add", [] { testsupport::RunTreeMenuCommand(*TheTree(), TK_EXTENSIONS, ID_ADD); }, nullptr},
  };
  ConnectAndRead();
  std::vector<std::string> addOpens;  // what Add opens outside a wait
  testsupport::RunTreeMenuCommand(*TheTree(), TK_EXTENSIONS, ID_ADD);
  addOpens = std::exchange(dialogs_, {});
  ASSERT_EQ(addOpens.size(), 1u);
  const std::size_t leaves = TheTree()->Root(TK_EXTENSIONS).leaves.size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectLeaf(office::kDesk);
    dialogs_.clear();
    fake_.ClearRequests();
    std::vector<std::string> dialogsInside = {"<not looked at>"};
    std::size_t leavesInside = 0;
    bool storedInside = false;
    KeepAliveWait([&] { c.act(); },
                  [&] {
                    dialogsInside = dialogs_;
                    leavesInside = TheTree()->Root(TK_EXTENSIONS).leaves.size();
                    storedInside = DataMem().Lookup(kNameToken, office::kDesk) != nullptr;
                  });
    // Inside the wait nothing was opened, erased or sent.
    EXPECT_EQ(dialogsInside, std::vector<std::string>{});
    EXPECT_EQ(leavesInside, leaves);
    EXPECT_TRUE(storedInside);
    EXPECT_TRUE(fake_.RequestsWithCode(testsupport::fakecode::kDeleteItem).empty());
    EXPECT_EQ(theApp().ModifiedOffline, 0);

    // After it the held input reaches the tree and the held command runs.
    EXPECT_TRUE(connection::IsConnected());
    Settle();
    EXPECT_EQ(dialogs_, c.opens ? std::vector<std::string>{c.opens} : addOpens);
    EXPECT_EQ(TheTree()->Root(TK_EXTENSIONS).leaves.size(), leaves);  // every dialog was cancelled
  }
}

TEST_F(CommandsDuringWaitTest, DisconnectAsksBeforeDroppingChangesThePbxNeverGot) {
  ConnectAndRead();
  // A write made inside the wait (from a page open meanwhile) is refused:
  // stored, not sent, the configuration marked modified.
  KeepAliveWait([] { EXPECT_TRUE(SetTextParam(kNameToken, office::kDesk, PbxText::Stored("Front desk"))); }, [] {});
  ASSERT_TRUE(connection::IsConnected());
  ASSERT_EQ(theApp().ModifiedOffline, 1);
  EXPECT_TRUE(fake_.RequestsWithCode(testsupport::fakecode::kWriteItem).empty());

  // No (the default) keeps the link and the change.
  Prompts().Expect(platform::IDNO, "did not reach the Pabx");
  EXPECT_TRUE(Command(kCmdDisconnect));
  ASSERT_EQ(Prompts().Shown().size(), 1u);
  EXPECT_TRUE(Prompts().Shown()[0].style & platform::MB_DEFBUTTON2);
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(std::string(Stored(kNameToken, office::kDesk).c_str()), "Front desk");

  // Yes disconnects as before.
  Prompts().ClearShown();
  Prompts().Expect(platform::IDYES, "did not reach the Pabx");
  Prompts().AllowAny();  // the reset and check questions that may follow
  EXPECT_TRUE(Command(kCmdDisconnect));
  EXPECT_FALSE(connection::IsConnected());
  ASSERT_FALSE(Prompts().Shown().empty());
  EXPECT_NE(Prompts().Shown()[0].text.find("did not reach the Pabx"), std::string::npos);
}

// View > Equipment or View > Tables chosen from the menu while diagnostic
// mode's first card query waits, then a click on the equipment view: the
// click opens nothing, the query ends with the PBX's answer, and the command
// runs after it.
TEST_F(CommandsDuringWaitTest, ViewCommandsDuringACardQueryRunAfterItsAnswer) {
  struct Case {
    const char* what;
    unsigned command;
    int equipmentShown;  // once the command has run
  };
  const Case cases[] = {{"Equipment", kCmdEquipment, 1}, {"Tables", kCmdTables, 0}};
  ConnectAndRead();
  // Port 3 of card 1, the card the first query asks for, is busy.
  fake_.SetCardPortStates(1, {0x00, 0x03, 0x00, 0x04, 0x80, 0x01, 0x00, 0x00});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_.clear();
    fake_.HoldAnswers(testsupport::fakecode::kCardPorts);
    int diagnosticInside = -1;
    QTimer inside;
    inside.setInterval(1);
    QObject::connect(&inside, &QTimer::timeout, [&] {
      if (!store::ActiveWaitForwardsClicks()) return;  // not yet the card query's wait
      inside.stop();
      EXPECT_TRUE(ChooseFromMenu(c.command));
      ClickEquipment(View().CurrentLayout().Card(1)->subSlot[0]);  // the plug-in module: an editor outside
      Settle();
      diagnosticInside = theApp().DiagnosticMode;
      fake_.ReleaseAnswers();
    });
    inside.start();
    ASSERT_TRUE(Command(kCmdDiagnostic));
    inside.stop();

    // Inside the wait the command waited and the click opened nothing; the
    // query took the PBX's answer.
    EXPECT_EQ(diagnosticInside, 1);
    EXPECT_EQ(dialogs_, std::vector<std::string>{});
    EXPECT_EQ(store::CardPortStates().text[1], "384\x7F" "67109632");
    EXPECT_EQ(TheDiagnosticState().current[1][3], (PortStatePair{4, 0}));
    EXPECT_TRUE(Prompts().Shown().empty());
    // After it the command runs: diagnostic mode is left.
    EXPECT_TRUE(Pump([] { return theApp().DiagnosticMode == 0; }));
    EXPECT_EQ(theApp().EquipmentShown, c.equipmentShown);
    EXPECT_EQ(dialogs_, std::vector<std::string>{});
    EXPECT_TRUE(connection::IsConnected());
  }
}

// Disconnect chosen from the menu while the keep-alive waits: the link stays
// until the reply has come, then the command runs and disconnects.
TEST_F(CommandsDuringWaitTest, DisconnectDuringAKeepAliveDisconnectsOnceTheReplyHasCome) {
  ConnectAndRead();
  Prompts().AllowAny();  // the reset questions, if any
  bool connectedInside = false;
  KeepAliveWait([this] { EXPECT_TRUE(ChooseFromMenu(kCmdDisconnect)); },
                [&] { connectedInside = connection::IsConnected(); });
  EXPECT_TRUE(connectedInside);
  EXPECT_TRUE(Pump([] { return !connection::IsConnected(); }));
  EXPECT_EQ(fake_.RequestsWithCode(testsupport::fakecode::kKeepAlive).size(), 1u);
}

// The program quits inside a wait as it quits when the user closes its main
// window: the window closes and goes, and the application leaves its event
// loop, which ends every loop inside it. The wait takes that as no answer.
TEST_F(CommandsDuringWaitTest, AQuitDuringAPhoneResetRunStopsItAndKeepsThePhonesNotAsked) {
  ConnectAndRead();
  TheLinkTimings().phoneResetPauseMs = 60000;  // only the quit ends a pause
  theApp().PhoneResetList = {office::kDesk, office::kReception, office::kLoopPhone};
  theApp().UpdateResetToolbar();
  Prompts().Expect(platform::IDYES, "reset ip-phones");
  QuitWhile([this] { frame_->ResetToolBar()->actions().at(0)->trigger(); },
            [this] { return !ResetRequests().empty(); });

  AwaitRequestsSoFar();
  EXPECT_EQ(ResetRequests(), std::vector<std::uint16_t>{office::kDesk});
  EXPECT_EQ(theApp().PhoneResetList, (std::vector<std::uint16_t>{office::kReception, office::kLoopPhone}));
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(CommandsDuringWaitTest, AQuitDuringAWriteLeavesItUnacknowledged) {
  ConnectAndRead();
  fake_.HoldAnswers(testsupport::fakecode::kWriteItem);
  QuitWhile([] { EXPECT_TRUE(SetTextParam(kNameToken, office::kDesk, PbxText::Stored("Front desk"))); },
            [this] { return !fake_.RequestsWithCode(testsupport::fakecode::kWriteItem).empty(); });

  // The change is marked as one the PBX may not have (the data memory went
  // with the main window's tree).
  EXPECT_EQ(theApp().ModifiedOffline, 1);
  EXPECT_TRUE(Prompts().Shown().empty());
}

}  // namespace
}  // namespace linktest
