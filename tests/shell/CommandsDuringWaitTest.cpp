// The program wired as main() wires it, against the fake PBX, while the
// keep-alive waits for its slow status reply: the tree's input waits, the
// tables' commands are refused, and they all work again once the reply has
// come. A Disconnect that would drop changes the PBX never received asks
// first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <chrono>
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
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/ReplyWait.h"
#include "support/TreeDriving.h"

namespace linktest {
namespace {

constexpr std::uint16_t kNameToken = 0x0103;

class CommandsDuringWaitTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    InstallCommandHandlers();
    WireMainWindow(frame_.get());
    frame_->show();
    // Every modal dialog the program opens is noted and cancelled.
    platform::Dialog::SetFallbackModalHook([this](platform::Dialog& d) {
      dialogs_.push_back(d.metaObject()->className());
      return platform::IDCANCEL;
    });
    TheLinkTimings().keepAliveMs = 5000;  // the slow reply below stays within it
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    WireMainWindow(nullptr);
    LinkFixture::TearDown();
  }

  // Runs a keep-alive poll step whose status reply comes late; `during` runs
  // inside its wait, `look` a while after it, still inside.
  void KeepAliveWait(const std::function<void()>& during, const std::function<void()>& look) {
    fake_.SetReplyDelay(500ms);
    bool waited = false;
    QTimer::singleShot(50, [&] {
      waited = store::IsWaitingForReply();
      during();
    });
    QTimer::singleShot(250, look);
    frame_->ResetPollTickCounter();  // this tick carries the keep-alive
    PollTick();
    fake_.SetReplyDelay(0ms);
    EXPECT_TRUE(waited);
    EXPECT_TRUE(connection::IsConnected());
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

  std::vector<std::string> dialogs_;
};

TEST_F(CommandsDuringWaitTest, TreeActionsDuringAWaitChangeNothingAndWorkAfterIt) {
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* opens;  // the dialog the action opens once the wait is over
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

    // After it the held input reaches the tree; a refused command runs when
    // given again.
    PumpEvents(100ms);
    if (!c.opens) {
      EXPECT_EQ(dialogs_, std::vector<std::string>{});
      c.act();
      EXPECT_EQ(dialogs_, addOpens);
    } else {
      EXPECT_EQ(dialogs_, std::vector<std::string>{c.opens});
    }
    EXPECT_EQ(TheTree()->Root(TK_EXTENSIONS).leaves.size(), leaves);  // every dialog was cancelled
  }
}

TEST_F(CommandsDuringWaitTest, DisconnectAsksBeforeDroppingChangesThePbxNeverGot) {
  ConnectAndRead();
  // A write made inside the wait (from a page open meanwhile) is refused:
  // stored, not sent, the configuration marked modified.
  KeepAliveWait([] { EXPECT_TRUE(SetTextParam(kNameToken, office::kDesk, "Front desk")); }, [] {});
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

}  // namespace
}  // namespace linktest
