// What the clean-up of a lost link leaves the user: it closes the link and
// frees the configuration it was for, and only that one; a configuration
// the user read or made meanwhile stays. A file needs no link: what the user
// started on a file finishes before the clean-up. The program is wired as
// main() wires it, against the fake PBX.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LinkFixture.h"
#include "connection/LinkState.h"
#include "document/ui/SelPrnDt.h"
#include "kit/NexaloApp.h"
#include "kit/TableModule.h"
#include "platform/IdleWork.h"
#include "platform/Programs.h"
#include "platform/Prompts.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "shell/AppWiring.h"
#include "shell/ConfigFileChooser.h"
#include "shell/SplitterFrame.h"
#include "store/ConfigState.h"
#include "store/ParamSetters.h"
#include "store/ReplyWait.h"

namespace linktest {
namespace {

namespace code = testsupport::fakecode;
constexpr std::uint16_t kNameToken = 0x0103;

class LinkLostCleanUpTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    WireAsMain(dialogs_);  // every other modal dialog is noted and cancelled
    path_ = TempPath("office.mem").toStdString();
    SetConfigFileDialogHook([this](const ConfigFileDialogRequest& request) -> std::optional<ConfigFileDialogChoice> {
      dialogs_.push_back(request.open ? "open file" : "save file");
      if (whileFileDialogOpen_) std::exchange(whileFileDialogOpen_, {})();
      return ConfigFileDialogChoice{path_, chosenKind_};
    });
  }
  void TearDown() override {
    SetConfigFileDialogHook({});
    fake_.ReleaseAnswers();
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }

  // The keep-alive of the next poll fails (unanswered, then unanswered on
  // the retry): `during` runs inside its first wait; afterwards the link is
  // found lost.
  void FailingKeepAlive(const std::function<void()>& during) {
    fake_.SetUnanswered(code::kKeepAlive, 2);
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(store::IsWaitingForReply());
      during();
      Settle();
    });
    frame_->ResetPollTickCounter();  // this tick carries the keep-alive
    PollTick();
    EXPECT_FALSE(connection::IsConnected());
  }

  // The office saved to the file the dialogs choose, while connected.
  void SaveOfficeToFile() {
    Prompts().Expect(platform::IDOK, "File saving performed with success!");
    ASSERT_TRUE(ChooseFromMenu(kCmdSaveFile));
    ASSERT_TRUE(Prompts().AllAnswered());
    dialogs_.clear();
    Prompts().ClearShown();
  }

  // Connected with Config on disconnect off, the office saved to a file of
  // `kind`: Read file is chosen while the keep-alive fails, and the file is
  // read once the program is idle; the clean-up closes the link and tells
  // the user.
  void ReadFileWhileTheKeepAliveFails(int kind) {
    ConnectAndRead();
    theApp().KeepConfigOnDisconnect = 0;
    chosenKind_ = kind;
    SaveOfficeToFile();
    Prompts().RunEventsWhileOpen();
    Prompts().Expect(platform::IDOK, "Connection to Pabx hang up!");
    FailingKeepAlive([this] { EXPECT_TRUE(ChooseFromMenu(kCmdReadFile)); });
    UntilIdle();
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_FALSE(connection::IsConnected());
  }

  // Waits until the held work (the clean-up among it) has run.
  void UntilIdle() {
    ASSERT_TRUE(Pump([] { return !platform::HasHeldWork() && !platform::IsBusy(); }));
    Settle();
  }

  // Once the program's own file dialog is open (no stand-in), inside its
  // event loop: the keep-alive fails, then the user picks the file and
  // confirms, if the dialog is still there to pick in.
  void LoseTheLinkUnderTheFileDialog() {
    auto* timer = new QTimer(frame_.get());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [this, timer] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      timer->stop();
      timer->deleteLater();
      LoseTheLink();
      fileDialogStayed_ = dialog->isVisible();
      if (!fileDialogStayed_) return;
      // The user types the whole path into the name field and confirms.
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(path_));
      static_cast<QDialog*>(dialog)->accept();  // as OK does
      if (dialog->isVisible()) dialog->reject();  // refused: never hang
    });
    timer->start();
  }
  // The keep-alive of a poll fails, where the program is now.
  void LoseTheLink() {
    fake_.SetUnanswered(code::kKeepAlive, 2);
    frame_->ResetPollTickCounter();
    PollTick();
    EXPECT_FALSE(connection::IsConnected());
  }

  std::vector<std::string> dialogs_;
  std::string path_;
  bool fileDialogStayed_ = false;
  int chosenKind_ = 1;
  std::function<void()> whileFileDialogOpen_;
};

// Read file chosen while a keep-alive fails: the file is read once the
// program is idle, then the clean-up closes the link and tells the user, but
// the configuration read from the file stays.
TEST_F(LinkLostCleanUpTest, AFileReadWhileTheKeepAliveFailsStays) {
  ReadFileWhileTheKeepAliveFails(1);
  EXPECT_EQ(dialogs_, std::vector<std::string>{"open file"});
  EXPECT_EQ(Stored(kNameToken, office::kDesk), std::string("Desk") + '\0');
  EXPECT_EQ(TreeLeafTexts(TK_EXTENSIONS), (std::vector<std::string>{"200-Reception", "201-Desk", "202-Loop"}));
  EXPECT_EQ(theApp().ConfigFilePath, path_);
}

// The same with a file of the public directory alone: the directory read is
// kept with the rest of the configuration it went into.
TEST_F(LinkLostCleanUpTest, ADirectoryReadWhileTheKeepAliveFailsStaysWithTheConfiguration) {
  ReadFileWhileTheKeepAliveFails(2);
  EXPECT_EQ(TreeLeafTexts(TK_PUBLIC_DIRECTORY).size(), 2u);
  EXPECT_EQ(Stored(kNameToken, office::kDesk), std::string("Desk") + '\0');
}

// Without a read meanwhile, the clean-up frees the configuration it was for.
TEST_F(LinkLostCleanUpTest, WithoutAReadTheCleanUpFreesTheConfiguration) {
  ConnectAndRead();
  theApp().KeepConfigOnDisconnect = 0;
  Prompts().RunEventsWhileOpen();
  Prompts().Expect(platform::IDOK, "Connection to Pabx hang up!");
  FailingKeepAlive([] {});
  UntilIdle();

  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(kNameToken, office::kDesk), "<none>");
  const std::vector<std::string> leaves = TreeLeafTexts(TK_EXTENSIONS);
  EXPECT_EQ(std::find(leaves.begin(), leaves.end(), "201-Desk"), leaves.end());
}

// A change the PBX refused, kept by No to "stop and be disconnected?", then
// the link is lost with Config on disconnect off: the configuration stays
// off line with the change still unsent, the message says so and how to
// keep it, and Save on Pabx is there to send it.
TEST_F(LinkLostCleanUpTest, AChangeThatDidNotReachThePbxKeepsTheConfiguration) {
  ConnectAndRead();
  theApp().KeepConfigOnDisconnect = 0;
  fake_.SetSilencePassesAtOnce(true);  // the missing acknowledge is given up at once
  fake_.RefuseNthChange(1);
  Prompts().Expect(platform::IDNO, "Record saving failed!");
  EXPECT_TRUE(SetTextParam(kNameToken, office::kDesk, PbxText::Stored("Front desk")));
  ASSERT_TRUE(Prompts().AllAnswered());
  ASSERT_EQ(theApp().UnsentParts, PART_CONFIGURATION);
  Prompts().ClearShown();
  Prompts().RunEventsWhileOpen();
  Prompts().Expect(platform::IDOK, "Connection to Pabx hang up!");
  FailingKeepAlive([] {});
  UntilIdle();

  EXPECT_TRUE(Prompts().AllAnswered());
  ASSERT_EQ(Prompts().Texts().size(), 1u) << testing::PrintToString(Prompts().Texts());
  const std::string told = Prompts().Texts().front();
  EXPECT_NE(told.find("did not reach the Pabx"), std::string::npos) << told;
  EXPECT_NE(told.find("Save on Pabx"), std::string::npos) << told;
  EXPECT_NE(told.find("file"), std::string::npos) << told;
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_EQ(theApp().KeepConfigOnDisconnect, 0);
  EXPECT_EQ(Stored(kNameToken, office::kDesk), std::string("Front desk") + '\0');
  EXPECT_EQ(TreeLeafTexts(TK_EXTENSIONS), (std::vector<std::string>{"200-Reception", "201-Front desk", "202-Loop"}));
  EXPECT_EQ(theApp().UnsentParts, PART_CONFIGURATION);
  EXPECT_EQ(theApp().ModifiedOffline, 1);
  EXPECT_TRUE(IsCommandEnabled(kCmdSaveOnPbx));
}

// ---- A file needs no link ----

// Save file while connected; the link is lost while its dialog is open. The
// save the user started finishes: the file holds the configuration the user
// saw; then the clean-up runs and frees it.
TEST_F(LinkLostCleanUpTest, ALinkLostUnderTheSaveDialogStillSaves) {
  ConnectAndRead();
  theApp().KeepConfigOnDisconnect = 0;
  SetConfigFileDialogHook({});  // the program's own file dialog
  Prompts().RunEventsWhileOpen();
  Prompts().AnswerEvery(platform::IDYES, "problems");  // the consistency question, if any
  Prompts().Expect(platform::IDOK, "File saving performed with success!");
  Prompts().Expect(platform::IDOK, "Connection to Pabx hang up!");
  LoseTheLinkUnderTheFileDialog();
  ASSERT_TRUE(ChooseFromMenu(kCmdSaveFile));
  UntilIdle();

  EXPECT_TRUE(fileDialogStayed_);
  EXPECT_TRUE(Prompts().AllAnswered()) << testing::PrintToString(Prompts().Texts());
  QFile file(QString::fromStdString(path_));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "nothing was saved";
  EXPECT_NE(file.readAll().toStdString().find("Desk"), std::string::npos);
  // Then the configuration went with the link.
  EXPECT_EQ(Stored(kNameToken, office::kDesk), "<none>");
}

// Read file while connected, the link lost while its open dialog is open: the
// file the user picks is read and stays.
TEST_F(LinkLostCleanUpTest, ALinkLostUnderTheOpenDialogStillReads) {
  ConnectAndRead();
  theApp().KeepConfigOnDisconnect = 0;
  SaveOfficeToFile();
  SetConfigFileDialogHook({});  // the program's own file dialog
  Prompts().RunEventsWhileOpen();
  Prompts().Expect(platform::IDOK, "Connection to Pabx hang up!");
  LoseTheLinkUnderTheFileDialog();
  ASSERT_TRUE(ChooseFromMenu(kCmdReadFile));
  UntilIdle();

  EXPECT_TRUE(fileDialogStayed_);
  EXPECT_TRUE(Prompts().AllAnswered()) << testing::PrintToString(Prompts().Texts());
  EXPECT_EQ(Stored(kNameToken, office::kDesk), std::string("Desk") + '\0');
  EXPECT_EQ(TreeLeafTexts(TK_EXTENSIONS), (std::vector<std::string>{"200-Reception", "201-Desk", "202-Loop"}));
}

// Document configuration, the link lost while its choice of sections is
// open: the user's OK still writes the document.
TEST_F(LinkLostCleanUpTest, ALinkLostUnderTheSectionChoiceStillWritesTheDocument) {
  ConnectAndRead();
  theApp().KeepConfigOnDisconnect = 0;
  const QString previousDir = QDir::currentPath();
  QDir::setCurrent(tempDir_.path());
  struct Starter : platform::ProgramStarter {
    Starter() : previous(platform::CurrentProgramStarter()) { platform::SetProgramStarter(this); }
    ~Starter() override { platform::SetProgramStarter(previous); }
    platform::StartResult StartDetached(const std::string&, const std::vector<std::string>&) override {
      return platform::StartResult::Started;
    }
    platform::ProgramStarter* previous;
  } starter;
  theApp().PrintSections = 1;  // the extensions alone
  Prompts().RunEventsWhileOpen();
  Prompts().Expect(platform::IDOK, "Connection to Pabx hang up!");
  bool stillOpen = false;
  platform::Dialog::SetModalHook<CSelPrnDt>([&](CSelPrnDt& d) {
    QTimer::singleShot(0, [&] {
      LoseTheLink();
      stillOpen = d.isVisible();
      if (!stillOpen) return;
      d.PressButton(platform::IDOK);
      if (d.isVisible()) d.PressButton(platform::IDCANCEL);  // refused: never hang
    });
    d.hide();  // shown again as a window of its own event loop, as without a hook
    return d.exec();
  });
  ASSERT_TRUE(ChooseFromMenu(kCmdDocumentConfiguration));
  UntilIdle();
  QDir::setCurrent(previousDir);

  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(Prompts().AllAnswered()) << testing::PrintToString(Prompts().Texts());
  QFile document(TempPath("Studio_Rossi.txt"));
  ASSERT_TRUE(document.open(QIODevice::ReadOnly)) << "no document";
  EXPECT_NE(document.readAll().toStdString().find("Desk"), std::string::npos);
}

// ---- What is shown ----

// Config on disconnect ticked, the trunk lines shown: after the link is lost
// the tables are still shown, and Equipment can show the equipment.
TEST_F(LinkLostCleanUpTest, ADisconnectionThatKeepsTheViewsKeepsTheTablesShown) {
  ConnectAndRead();
  theApp().KeepConfigOnDisconnect = 1;
  ASSERT_TRUE(TreeMenuCommand(TK_TRUNK_LINES, ID_SHOW));
  Settle();
  ASSERT_FALSE(frame_->IsTableColumnCollapsed());
  Prompts().RunEventsWhileOpen();
  Prompts().Expect(platform::IDOK, "Connection to Pabx hang up!");
  FailingKeepAlive([] {});
  UntilIdle();

  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_FALSE(frame_->IsTableColumnCollapsed());  // the tables are still shown
  ASSERT_TRUE(ChooseFromMenu(kCmdEquipment)) << "Equipment is greyed while the tables are shown";
  Settle();
  EXPECT_TRUE(frame_->IsTableColumnCollapsed());
}

}  // namespace
}  // namespace linktest
