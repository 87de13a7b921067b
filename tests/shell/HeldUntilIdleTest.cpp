// What the user chooses while the program is busy runs once it is idle again:
// back at the main window, with no reply awaited and no dialog or question of
// another operation open; one at a time, in the order chosen. The program is
// wired as main() wires it, against the fake PBX.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LinkFixture.h"
#include "connection/LinkState.h"
#include "support/ClassName.h"
#include "extensions/Extension.h"
#include "image/ConfigImage.h"
#include "kit/EraseDlg.h"
#include "kit/LinkControl.h"
#include "kit/NexaloApp.h"
#include "platform/Prompts.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "shell/AppWiring.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/PbxRequests.h"
#include "store/ReplyWait.h"
#include "store/ui/ReloadDlg.h"
#include "store/ui/TableResetDlg.h"

namespace linktest {
namespace {

namespace code = testsupport::fakecode;
constexpr std::uint16_t kObjectKey0 = 0x0800;  // programmable key 0 of an extension
constexpr std::uint16_t kExtName = 0x0103;
constexpr std::uint16_t kResetTables = 0xFF22;

class HeldUntilIdleTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    WireAsMain(log_);  // every other modal dialog is noted and cancelled
    // The refresh's progress window: noted, with how many were open at once.
    platform::Dialog::SetModalHook<store::CReload>([this](store::CReload& d) {
      log_.push_back("CReload");
      maxReloadsOpen_ = std::max(maxReloadsOpen_, ++reloadsOpen_);
      const int result = RunUntilClosed(d);
      --reloadsOpen_;
      return result;
    });
    TheLinkTimings().keepAliveMs = 5000;  // the slow reply below stays within it
  }
  void TearDown() override {
    fake_.ReleaseAnswers();
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }

  static int RunUntilClosed(platform::Dialog& dialog) {
    if (!dialog.isVisible()) return dialog.result();
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return dialog.result();
  }

  // A keep-alive poll step whose status reply the PBX holds back until
  // `during` has run inside its wait.
  void KeepAliveWait(const std::function<void()>& during) {
    fake_.HoldAnswers(code::kKeepAlive);
    bool waited = false;
    QTimer::singleShot(0, [&] {  // the first event inside the keep-alive's wait
      waited = store::IsWaitingForReply();
      during();
      Settle();
      fake_.ReleaseAnswers();
    });
    frame_->ResetPollTickCounter();  // this tick carries the keep-alive
    PollTick();
    EXPECT_TRUE(waited);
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

  std::vector<std::string> log_;  // the dialogs opened, in order
  int reloadsOpen_ = 0;
  int maxReloadsOpen_ = 0;
};

// The desk is erased; the PBX never answers the delete of the reception's
// first key to the desk, and the user goes on after the failure question.
// Disconnect, chosen during the erase's first delete, runs only once the
// erase has finished: the records the erase works on stay alive under it.
TEST_F(HeldUntilIdleTest, DisconnectChosenDuringAnEraseRunsAfterIt) {
  // The reception has two keys on the desk.
  for (std::uint16_t k : {0, 1})
    fake_.SetTextItem(static_cast<std::uint16_t>(kObjectKey0 | k), office::kReception, "18001");
  fake_.SetTextItem(0x0111, office::kReception, "10");  // a phone with keys
  ConnectAndRead();
  const CExtension* reception = TheConfigImage().extensions.FindByKey(office::kReception);
  ASSERT_NE(reception, nullptr);
  ASSERT_EQ(reception->keys[0], 0x18001);
  ASSERT_EQ(reception->keys[1], 0x18001);

  store::TheReplyTimeouts().writeMs = 300;
  fake_.SetUnansweredItem(code::kDeleteItem, kObjectKey0, office::kReception);
  Prompts().RunEventsWhileOpen();
  Prompts().Expect(platform::IDNO, "Record erase failed");  // go on
  Prompts().AllowAny();  // what Disconnect asks
  platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
    d.PressButton(platform::IDOK);
    return d.result();
  });
  bool chosen = false;
  bool connectedAfterErase = false;
  QTimer watch;
  watch.setInterval(1);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (chosen || !store::IsWaitingForReply() || fake_.RequestsWithCode(code::kDeleteItem).empty()) return;
    chosen = ChooseFromMenu(kCmdDisconnect);
  });
  watch.start();
  SelectLeaf(office::kDesk);
  DeleteKey();
  watch.stop();
  connectedAfterErase = connection::IsConnected();

  ASSERT_TRUE(chosen);
  EXPECT_TRUE(connectedAfterErase);
  EXPECT_TRUE(Prompts().AllAnswered());
  // Every delete of the erase reached the PBX, the second key's included.
  ASSERT_TRUE(fake_.WaitUntil(
      [this] {
        for (const auto& r : fake_.RequestsWithCode(code::kDeleteItem))
          if (r.arg2 == (kObjectKey0 | 1) && r.arg1 == office::kReception) return true;
        return false;
      },
      2s));
  // Then Disconnect runs. The delete the PBX did not take is unsent: it asks
  // before it drops it.
  Prompts().Expect(platform::IDYES, "Do you want to disconnect anyway?");
  EXPECT_TRUE(Pump([] { return !connection::IsConnected(); }));
  EXPECT_TRUE(Prompts().AllAnswered());
}

// Commands and tree input chosen during a wait run after it, each once the
// one before has finished, in the order chosen.
TEST_F(HeldUntilIdleTest, HeldChoicesRunOneAtATimeInTheOrderChosen) {
  struct Case {
    const char* what;
    std::function<void()> choose;
    std::vector<std::string> opened;  // the dialogs opened after the wait, in order
    bool connected;                   // once everything has run
  };
  const Case cases[] = {
      {"F5, then a double-click on a leaf",
       [this] {
         EXPECT_TRUE(ChooseFromMenu(kCmdRefresh));
         DoubleClickLeaf(office::kDesk);
       },
       {"CReload", "CRecordSheet"},
       true},
      {"a double-click on a leaf, then F5",
       [this] {
         DoubleClickLeaf(office::kDesk);
         EXPECT_TRUE(ChooseFromMenu(kCmdRefresh));
       },
       {"CRecordSheet", "CReload"},
       true},
      {"F5 twice",
       [this] {
         EXPECT_TRUE(ChooseFromMenu(kCmdRefresh));
         EXPECT_TRUE(ChooseFromMenu(kCmdRefresh));
       },
       {"CReload", "CReload"},
       true},
      {"F5, then Disconnect keeping the configuration",
       [this] {
         EXPECT_TRUE(ChooseFromMenu(kCmdRefresh));
         EXPECT_TRUE(ChooseFromMenu(kCmdDisconnect));
       },
       {"CReload"},
       false},
  };
  Prompts().AllowAny();  // the questions of Disconnect
  theApp().KeepConfigOnDisconnect = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!connection::IsConnected()) ConnectAndRead();
    SelectLeaf(office::kDesk);
    Settle();
    log_.clear();
    maxReloadsOpen_ = 0;
    std::vector<std::string> inside = {"<not looked at>"};
    KeepAliveWait([&] {
      c.choose();
      Settle();
      inside = log_;
    });
    EXPECT_EQ(inside, std::vector<std::string>{});
    EXPECT_TRUE(Pump([&] { return log_.size() >= c.opened.size() && connection::IsConnected() == c.connected; }));
    Settle();
    EXPECT_EQ(log_, c.opened);
    EXPECT_EQ(maxReloadsOpen_, c.opened.empty() ? 0 : 1);
    // The configuration stays: read again, and kept by the disconnection.
    EXPECT_NE(TheConfigImage().extensions.FindByKey(office::kDesk), nullptr);
    EXPECT_EQ(Stored(kExtName, office::kDesk), std::string("Desk") + '\0');
  }
}

// Table reset re-reads what the PBX emptied: changes the PBX never received
// would go with it, so it asks first, as Refresh does.
TEST_F(HeldUntilIdleTest, TableResetAsksBeforeReadingOverUnsentChanges) {
  struct Case {
    const char* what;
    int box;
    bool directory;  // the change is a directory entry's, else an extension's name
    int answer;      // 0: no question
    bool sent;
    int markAfter;
    unsigned unsentAfter;
  };
  const Case cases[] = {
      {"user messages, No", 1414, false, platform::IDNO, false, 1, PART_CONFIGURATION},
      {"user messages, Yes", 1414, false, platform::IDYES, true, 0, 0},
      {"public directory (the configuration's change stays)", 1315, false, 0, true, 1, PART_CONFIGURATION},
      // Its only unsent change gone with it, nothing is left modified.
      {"public directory over its own change, Yes", 1315, true, platform::IDYES, true, 0, 0},
      {"print charges (nothing read again)", 1415, false, 0, true, 1, PART_CONFIGURATION},
  };
  ConnectAndRead();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A change made while the keep-alive waited: stored, not sent.
    KeepAliveWait([&c] {
      if (c.directory)
        EXPECT_TRUE(SetTextParam(0x2D20, 0, PbxText::Stored("7fff\x7f" "0\x7f" "0612345678\x7f" "Bank of Rome")));
      else
        EXPECT_TRUE(SetTextParam(kExtName, office::kDesk, PbxText::Stored("Front desk")));
    });
    ASSERT_EQ(theApp().ModifiedOffline, 1);
    fake_.ClearRequests();
    Prompts().ClearShown();
    if (c.answer) Prompts().Expect(c.answer, "did not reach the Pabx");
    platform::Dialog::SetModalHook<store::CResetTab>([&](store::CResetTab& d) {
      d.CheckButton(c.box, platform::BST_CHECKED);
      d.PressButton(platform::IDOK);
      return d.result();
    });
    ASSERT_TRUE(Command(kCmdTableReset));
    Settle();
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Prompts().Shown().size(), c.answer ? 1u : 0u);
    if (c.sent) {
      ASSERT_TRUE(fake_.WaitForCode(kResetTables, 2s));
    } else {
      std::string ident;
      EXPECT_TRUE(store::ReadPbxIdentification(ident, 20));  // every request so far has arrived
      EXPECT_TRUE(fake_.RequestsWithCode(kResetTables).empty());
      EXPECT_EQ(std::string(Stored(kExtName, office::kDesk).c_str()), "Front desk");
    }
    EXPECT_EQ(theApp().ModifiedOffline, c.markAfter);
    EXPECT_EQ(theApp().UnsentParts, c.unsentAfter);
    EXPECT_TRUE(connection::IsConnected());
    theApp().ModifiedOffline = 0;
    theApp().UnsentParts = 0;
  }
}

// Exit chosen while a write waits: the questions of the exit come after the
// write, with its outcome known; the status bar says that the program will
// close once the PBX has answered.
TEST_F(HeldUntilIdleTest, ExitDuringAWriteAsksItsQuestionsAfterIt) {
  ConnectAndRead();
  theApp().ResetPending = 1;
  fake_.HoldAnswers(code::kWriteItem);
  std::vector<std::string> shownInside = {"<not looked at>"};
  bool visibleInside = false;
  QString promptInside;
  QTimer watch;
  watch.setInterval(1);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!store::IsWaitingForReply() || fake_.RequestsWithCode(code::kWriteItem).empty()) return;
    watch.stop();
    // A change from a page meanwhile is refused: the configuration is
    // marked modified by the time the exit asks.
    EXPECT_TRUE(SetTextParam(kExtName, office::kReception, PbxText::Stored("Hall")));
    EXPECT_TRUE(ChooseFromMenu(kCmdExit));
    Settle();
    shownInside = Prompts().Texts();
    visibleInside = frame_->isVisible();
    promptInside = frame_->PromptText();
    fake_.ReleaseAnswers();
  });
  watch.start();
  Prompts().Expect(platform::IDYES, "exit the program");
  Prompts().Expect(platform::IDNO, "reset pabx");
  EXPECT_TRUE(SetTextParam(kExtName, office::kDesk, PbxText::Stored("Front desk")));
  watch.stop();

  EXPECT_EQ(shownInside, std::vector<std::string>{});
  EXPECT_TRUE(visibleInside);
  EXPECT_NE(promptInside.toStdString().find("close"), std::string::npos) << promptInside.toStdString();
  EXPECT_TRUE(Pump([this] { return !frame_->isVisible(); }));
  EXPECT_TRUE(Prompts().AllAnswered());
}

}  // namespace
}  // namespace linktest
