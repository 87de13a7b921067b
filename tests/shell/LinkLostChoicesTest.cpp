// What the user chose while a keep-alive waited for a PBX that no longer
// answers: once the link is found lost, those choices run first, on the
// configuration the user saw, or are not carried out and the user is told;
// the clean-up of the lost link comes after them. The program is wired as
// main() wires it, against the fake PBX.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LinkFixture.h"
#include "connection/LinkState.h"
#include "kit/LinkControl.h"
#include "kit/NexaloApp.h"
#include "platform/IdleWork.h"
#include "platform/Prompts.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "shell/AppWiring.h"
#include "shell/ConfigFileChooser.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "store/ParamSetters.h"
#include "store/ReplyWait.h"
#include "kit/TableModule.h"
#include "support/ClassName.h"
#include "support/TreeDriving.h"

namespace linktest {
namespace {

namespace code = testsupport::fakecode;
constexpr std::uint16_t kExtName = 0x0103;

class LinkLostChoicesTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    WireAsMain(dialogs_);  // every other modal dialog is noted and cancelled
    savePath_ = TempPath("office.mem").toStdString();
    SetConfigFileDialogHook([this](const ConfigFileDialogRequest& request) -> std::optional<ConfigFileDialogChoice> {
      dialogs_.push_back(request.open ? "open file" : "save file");
      return ConfigFileDialogChoice{savePath_, 1};
    });
  }
  void TearDown() override {
    SetConfigFileDialogHook({});
    fake_.ReleaseAnswers();
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }

  // A keep-alive that the PBX answers neither first nor on the retry:
  // `during` runs inside its first wait, then the link is found lost.
  void FailingKeepAlive(const std::function<void()>& during) {
    fake_.SetUnanswered(code::kKeepAlive, 2);
    bool waited = false;
    QTimer::singleShot(0, [&] {
      waited = store::IsWaitingForReply();
      during();
      Settle();
    });
    frame_->ResetPollTickCounter();  // this tick carries the keep-alive
    PollTick();
    EXPECT_TRUE(waited);
    EXPECT_FALSE(connection::IsConnected());
  }

  static void DoubleClickLeaf(std::uint16_t key) {
    CTree* tree = TheTree();
    QPoint point;
    for (const auto& leaf : tree->Root(TK_EXTENSIONS).leaves)
      if (leaf->key == key) {
        tree->scrollToItem(leaf->item);
        point = tree->ItemLabelRect(leaf->item).center();
      }
    QWidget* viewport = tree->viewport();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent event(type, QPointF(point), QPointF(viewport->mapToGlobal(point)), Qt::LeftButton, buttons,
                        Qt::NoModifier);
      QApplication::sendEvent(viewport, &event);
    }
  }

  std::string SavedFile() const {
    QFile file(QString::fromStdString(savePath_));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
  }

  std::vector<std::string> dialogs_;  // the dialogs opened, in order
  std::string savePath_;
};

// Save file, Refresh, a double-click on a leaf and the table's Add, chosen
// in that order while the keep-alive waits. The save writes the
// configuration the user saw (the link is gone, a file needs none); Refresh
// needs the link, and the editors would open on a configuration about to be
// freed: none of them is carried out, and one notice names them after the
// link's own.
TEST_F(LinkLostChoicesTest, ChoicesMadeBeforeTheLossRunOnTheConfigurationTheUserSaw) {
  ConnectAndRead();
  theApp().KeepConfigOnDisconnect = 0;
  Prompts().RunEventsWhileOpen();
  Prompts().AnswerEvery(platform::IDYES, "");  // a consistency question, if any
  FailingKeepAlive([this] {
    EXPECT_TRUE(ChooseFromMenu(kCmdSaveFile));
    EXPECT_TRUE(ChooseFromMenu(kCmdRefresh));
    DoubleClickLeaf(office::kDesk);
    EXPECT_TRUE(testsupport::RunTreeMenuCommand(*TheTree(), TK_EXTENSIONS, ID_ADD));
    EXPECT_EQ(dialogs_, std::vector<std::string>{});  // all held
  });
  ASSERT_TRUE(Pump([this] { return Prompts().Texts().size() >= 3 && !platform::HasHeldWork(); }));
  Settle();

  EXPECT_EQ(dialogs_, std::vector<std::string>{"save file"});
  const std::string saved = SavedFile();
  EXPECT_NE(saved.find("Desk"), std::string::npos) << "the file does not hold the office read";
  const std::vector<std::string> texts = Prompts().Texts();
  ASSERT_GE(texts.size(), 3u);
  const std::size_t n = texts.size();
  EXPECT_NE(texts[n - 3].find("File saving performed with success!"), std::string::npos) << texts[n - 3];
  EXPECT_NE(texts[n - 2].find("Connection to Pabx hang up!"), std::string::npos) << texts[n - 2];
  EXPECT_NE(texts[n - 1].find("these choices were not carried out"), std::string::npos) << texts[n - 1];
  EXPECT_NE(texts[n - 1].find("Refresh"), std::string::npos) << texts[n - 1];
  EXPECT_NE(texts[n - 1].find("Input to the tree"), std::string::npos) << texts[n - 1];
  EXPECT_EQ(std::count(texts[n - 1].begin(), texts[n - 1].end(), '\n'), 3) << texts[n - 1];  // and Add
  // Then the configuration went with the link.
  EXPECT_EQ(Stored(kExtName, office::kDesk), "<none>");
}

// Ticking View > Config on disconnect while the keep-alive waits counts for
// this disconnection: the configuration, with a change the PBX never
// received, stays, and an editor chosen after it opens on it.
TEST_F(LinkLostChoicesTest, ConfigOnDisconnectTickedDuringTheWaitKeepsTheConfiguration) {
  ConnectAndRead();
  theApp().KeepConfigOnDisconnect = 0;
  Prompts().RunEventsWhileOpen();
  Prompts().Expect(platform::IDOK, "Connection to Pabx hang up!");
  FailingKeepAlive([this] {
    EXPECT_TRUE(SetTextParam(kExtName, office::kDesk, PbxText::Stored("Front desk")));  // stored, not sent
    EXPECT_TRUE(ChooseFromMenu(kCmdConfigOnDisconnect));
    DoubleClickLeaf(office::kDesk);
  });
  ASSERT_TRUE(Pump([this] { return Prompts().AllAnswered() && !platform::HasHeldWork(); }));
  Settle();

  EXPECT_EQ(theApp().KeepConfigOnDisconnect, 1);
  EXPECT_EQ(Stored(kExtName, office::kDesk), std::string("Front desk") + '\0');
  EXPECT_EQ(theApp().ModifiedOffline, 1);
  EXPECT_EQ(dialogs_, std::vector<std::string>{"CRecordSheet"});
  EXPECT_EQ(Prompts().Shown().size(), 1u);
}

// Without Config on disconnect, a change stored during the wait that the PBX
// never received keeps the configuration when the link is found lost: an
// editor chosen after it opens on that configuration.
TEST_F(LinkLostChoicesTest, AChangeThePbxNeverReceivedKeepsTheConfigurationForTheChoicesAfterIt) {
  ConnectAndRead();
  theApp().KeepConfigOnDisconnect = 0;
  Prompts().RunEventsWhileOpen();
  Prompts().Expect(platform::IDOK, "did not reach the Pabx");
  FailingKeepAlive([] {
    EXPECT_TRUE(SetTextParam(kExtName, office::kDesk, PbxText::Stored("Front desk")));  // stored, not sent
    DoubleClickLeaf(office::kDesk);
  });
  ASSERT_TRUE(Pump([this] { return Prompts().AllAnswered() && !platform::HasHeldWork(); }));
  Settle();

  EXPECT_EQ(theApp().KeepConfigOnDisconnect, 0);
  EXPECT_EQ(Stored(kExtName, office::kDesk), std::string("Front desk") + '\0');
  EXPECT_EQ(theApp().ModifiedOffline, 1);
  EXPECT_EQ(dialogs_, std::vector<std::string>{"CRecordSheet"});
  EXPECT_EQ(Prompts().Shown().size(), 1u) << testing::PrintToString(Prompts().Texts());
}

// Exit chosen while a keep-alive waits, with a change the PBX never
// received: the exit question comes after the reply; refused, the program
// stays and the status bar is back to its idle state.
TEST_F(LinkLostChoicesTest, ARefusedExitPutsTheStatusBarBackToIdle) {
  ConnectAndRead();
  fake_.HoldAnswers(code::kKeepAlive);
  QString promptInside;
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(SetTextParam(kExtName, office::kDesk, PbxText::Stored("Front desk")));
    EXPECT_TRUE(ChooseFromMenu(kCmdExit));
    Settle();
    promptInside = frame_->PromptText();
    fake_.ReleaseAnswers();
  });
  Prompts().Expect(platform::IDNO, "exit the program");
  frame_->ResetPollTickCounter();
  PollTick();
  ASSERT_TRUE(Pump([this] { return Prompts().AllAnswered() && !platform::HasHeldWork(); }));
  Settle();

  EXPECT_NE(promptInside.toStdString().find("close"), std::string::npos) << promptInside.toStdString();
  EXPECT_TRUE(frame_->isVisible());
  EXPECT_EQ(frame_->PromptText().toStdString(), "");
}

}  // namespace
}  // namespace linktest
