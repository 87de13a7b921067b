// The reset questions as a user meets them against the fake PBX: Reset > Now
// ends the link and asks first about the changes the PBX never received;
// every command that ends the link asks the reset questions as Disconnect
// does; a link lost while a question is open ends the questions; off line
// nothing offers a PBX reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LinkFixture.h"
#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "shell/ConfigFileChooser.h"
#include "shell/SplitterFrame.h"
#include "store/ConfigFile.h"
#include "store/ParamSetters.h"
#include "store/ui/PbxResetDlg.h"

namespace linktest {
namespace resetquestions {
namespace {

using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

constexpr std::uint16_t kNameToken = 0x0103;
constexpr std::uint16_t kResetPbx = 0xFF0E;
constexpr std::uint16_t kResetPhone = 0xFF37;
const char kUnsentQuestion[] = "Do you want to disconnect anyway?";         // 65500
const char kResetQuestion[] = "Do you want to reset pabx?";                 // 1203
const char kResetGoingOn[] = "Pabx is being reset.";                        // 1745
const char kNeedsDisconnect[] = "This operation requires disconnecting";    // 903
const char kPhonesQuestion[] = "reset ip-phones";
const char kLinkLost[] = "Connection to Pabx hang up!";                     // 1091

struct Prompt {
  int answer;
  const char* text;
};

class ResetQuestionsTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    // The reset dialog is answered with Now.
    platform::Dialog::SetModalHook<store::CResetMode>([this](store::CResetMode& d) {
      ++resetDialogs_;
      d.CheckButton(1413, platform::BST_CHECKED);
      d.PressButton(IDOK);
      return d.result();
    });
  }
  void TearDown() override {
    SetConfigFileDialogHook({});
    LinkFixture::TearDown();
  }

  // A write while another reply is awaited: stored, refused by the link.
  void StoreUnsentChange() {
    auto& lock = theApp().LinkLock;
    ASSERT_TRUE(lock.Acquire());
    EXPECT_TRUE(SetTextParam(kNameToken, office::kDesk, PbxText::Stored("Front desk")));
    lock.Release();
    ASSERT_NE(theApp().UnsentParts, 0u);
  }
  void NeedReset() {
    theApp().ResetPending = 1;
    theApp().UpdateResetToolbar();
  }
  std::string DeskName() const { return Stored(kNameToken, office::kDesk).c_str(); }
  bool ResetToolbarShown() const { return frame_->ResetToolBar()->isVisibleTo(frame_.get()); }
  bool ResetSent() { return fake_.WaitForCode(kResetPbx, 300ms); }
  void ExpectPrompts(const std::vector<Prompt>& prompts) {
    for (const Prompt& p : prompts) Prompts().Expect(p.answer, p.text);
  }
  // Runs the command, lets the clean-up that follows it run, and checks that
  // exactly `prompts` were shown.
  void RunAndSettle(unsigned command, const std::vector<Prompt>& prompts) {
    ExpectPrompts(prompts);
    ASSERT_TRUE(Command(command));
    Pump([&] { return Prompts().AllAnswered(); }, 2s);
    Settle();
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Prompts().Shown().size(), prompts.size());
  }

  int resetDialogs_ = 0;
};

// Reset > Now ends the link, and the changes the PBX never received go with
// the configuration: the Pabx menu and the reset button's question ask
// first, No sending nothing and keeping the link and the change; Disconnect
// has asked already and does not ask twice.
TEST_F(ResetQuestionsTest, ResetNowAsksBeforeDroppingUnsentChanges) {
  const struct {
    const char* name;
    unsigned command;
    std::vector<Prompt> prompts;
    bool reset;
  } cases[] = {
      {"Pabx > Reset, No", kCmdReset, {{IDNO, kUnsentQuestion}}, false},
      {"reset button, No", kCmdResetPending, {{IDYES, kResetQuestion}, {IDNO, kUnsentQuestion}}, false},
      {"Pabx > Reset, Yes", kCmdReset, {{IDYES, kUnsentQuestion}, {IDOK, kResetGoingOn}}, true},
      {"Disconnect", kCmdDisconnect, {{IDYES, kUnsentQuestion}, {IDYES, kResetQuestion}, {IDOK, kResetGoingOn}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!connection::IsConnected()) ConnectAndRead();
    StoreUnsentChange();
    NeedReset();
    fake_.ClearRequests();
    Prompts().ClearShown();

    RunAndSettle(c.command, c.prompts);

    EXPECT_EQ(ResetSent(), c.reset);
    EXPECT_EQ(connection::IsConnected(), !c.reset);
    EXPECT_EQ(DeskName(), c.reset ? "<none>" : "Front desk");
    if (!c.reset) EXPECT_NE(theApp().UnsentParts, 0u);
    theApp().ModifiedOffline = 0;
    theApp().UnsentParts = 0;
    theApp().ResetPending = 0;
  }
}

// New configuration and Read file while connected end the link as
// Disconnect does, with its reset questions. Now ends the link through the
// reset's clean-up: the new configuration (or the file read) stays, and
// "Pabx is being reset" is shown once.
TEST_F(ResetQuestionsTest, NewAndReadFileAskTheResetQuestionsBeforeTheLinkEnds) {
  const std::string path = TempPath("office.mem").toStdString();
  const struct {
    const char* name;
    unsigned command;
    std::vector<Prompt> prompts;
    bool reset;
    const char* deskAfter;
  } cases[] = {
      {"New, Now", kCmdNewConfiguration, {{IDYES, kNeedsDisconnect}, {IDYES, kResetQuestion}, {IDOK, kResetGoingOn}},
       true, "<none>"},
      {"Read file, Now", kCmdReadFile, {{IDYES, kNeedsDisconnect}, {IDYES, kResetQuestion}, {IDOK, kResetGoingOn}},
       true, "Desk"},
      {"Read file, No", kCmdReadFile, {{IDYES, kNeedsDisconnect}, {IDNO, kResetQuestion}}, false, "Desk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConnectAndRead();
    if (c.command == kCmdReadFile) {
      ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
      SetConfigFileDialogHook([path](const ConfigFileDialogRequest&) -> std::optional<ConfigFileDialogChoice> {
        return ConfigFileDialogChoice{path, CONFIG_FILE_ALL};
      });
    }
    NeedReset();
    ASSERT_TRUE(ResetToolbarShown());
    fake_.ClearRequests();
    Prompts().ClearShown();
    resetDialogs_ = 0;

    RunAndSettle(c.command, c.prompts);

    EXPECT_EQ(resetDialogs_, c.reset ? 1 : 0);
    EXPECT_EQ(ResetSent(), c.reset);
    EXPECT_FALSE(connection::IsConnected());
    EXPECT_FALSE(ResetToolbarShown());
    EXPECT_EQ(DeskName(), c.deskAfter);
    if (c.command == kCmdReadFile) EXPECT_EQ(theApp().ConfigFilePath, path);
  }
}

// A link lost while the reset question is open closes it; that is no answer
// No: the IP phones are not offered, and the user learns of the lost link.
TEST_F(ResetQuestionsTest, ALinkLostWhileTheResetQuestionIsOpenEndsTheQuestions) {
  ConnectAndRead();
  theApp().PhoneResetList = {office::kDesk};
  NeedReset();
  Prompts().Expect(IDNO, kResetQuestion, [this] {
    fake_.DropClient();
    ASSERT_TRUE(Pump([] { return connection::ProgrammingSocket()->LinkLost(); }));
    PollTick();  // the program finds it lost, which closes the box
    ASSERT_FALSE(connection::IsConnected());
  });
  Prompts().Expect(IDOK, kLinkLost);
  ASSERT_TRUE(Command(kCmdDisconnect));
  Pump([&] { return Prompts().AllAnswered(); }, 2s);
  Settle();
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Prompts().Shown().size(), 2u);
  EXPECT_TRUE(fake_.RequestsWithCode(kResetPhone).empty());
  EXPECT_FALSE(ResetToolbarShown());
}

// Off line there is no PBX to reset: a reset left pending offers nothing.
TEST_F(ResetQuestionsTest, OffLineTheResetButtonOffersNoReset) {
  LoadOffice();
  NeedReset();
  Command(kCmdResetPending);
  Settle();
  EXPECT_TRUE(Prompts().Shown().empty());
  EXPECT_EQ(resetDialogs_, 0);
}

}  // namespace
}  // namespace resetquestions
}  // namespace linktest
