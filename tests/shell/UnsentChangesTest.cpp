// Changes stored while connected that never reached the PBX: the commands
// that end the link at the user's wish (Disconnect, New configuration, Read
// file) ask before they would drop them, Refresh asks before it reads over
// them, and the ways the link ends on its own ask nothing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LinkFixture.h"
#include "connection/ConnSocket.h"
#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "shell/AppStartup.h"
#include "shell/AppWiring.h"
#include "shell/ConfigFileChooser.h"
#include "shell/LinkSupervision.h"
#include "shell/SplitterFrame.h"
#include "store/ConfigFile.h"
#include "store/ParamSetters.h"
#include "store/ui/SaveSelDlg.h"

namespace linktest {
namespace {

using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

constexpr std::uint16_t kDeskNameToken = 0x0103;
const char kUnsentQuestion[] = "Do you want to disconnect anyway?";  // 65500
const char kRefreshQuestion[] = "Do you want to refresh anyway?";
const char kNeedsDisconnect[] = "This operation requires disconnecting from Pabx.";  // 903
const char kReadLoses[] = "Reading a new configuration from file";                 // 902
const char kConnectLoses[] = "Connecting reads the configuration of the Pabx";       // 66850

class UnsentChangesTest : public LinkFixture {
 protected:
  void TearDown() override {
    SetConfigFileDialogHook({});
    platform::SetUiLanguage(platform::kLangEnglish);
    LinkFixture::TearDown();
  }

  // A write while another reply is awaited: stored, refused by the link,
  // and the configuration marked modified.
  void StoreUnsentChange() {
    auto& lock = theApp().LinkLock;
    ASSERT_TRUE(lock.Acquire());
    EXPECT_TRUE(SetTextParam(kDeskNameToken, office::kDesk, PbxText::Stored("Front desk")));
    lock.Release();
    ASSERT_EQ(theApp().ModifiedOffline, 1);
    ASSERT_EQ(theApp().UnsentParts, PART_CONFIGURATION);
  }
  std::string DeskName() const { return Stored(kDeskNameToken, office::kDesk).c_str(); }
  bool Asked(const std::string& part) {
    for (const auto& box : Prompts().Shown())
      if (box.text.find(part) != std::string::npos) return true;
    return false;
  }
  // The file dialog answers with the office saved as a whole configuration.
  void ChooseOfficeFile() {
    const std::string path = TempPath("office.mem").toStdString();
    ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
    SetConfigFileDialogHook([path](const ConfigFileDialogRequest&) -> std::optional<ConfigFileDialogChoice> {
      return ConfigFileDialogChoice{path, CONFIG_FILE_ALL};
    });
  }
};

// New configuration and Read file while connected, and Disconnect, share
// one question about unsent changes: New asks it after 903, Read file not
// at all once its 902 has accepted every loss, and "Config on disconnect"
// (which keeps the configuration) needs none.
TEST_F(UnsentChangesTest, CommandsThatEndTheLinkAskOnceBeforeDroppingUnsentChanges) {
  struct Prompt {
    int answer;
    const char* text;
  };
  struct Case {
    const char* name;
    unsigned command;
    bool unsent;
    int keepConfig;
    std::vector<Prompt> prompts;  // in order; nothing else may be asked
    bool disconnects;
  };
  const Case cases[] = {
      {"New, nothing unsent", kCmdNewConfiguration, false, 0, {{IDYES, kNeedsDisconnect}}, true},
      {"New, unsent, Yes", kCmdNewConfiguration, true, 0, {{IDYES, kNeedsDisconnect}, {IDYES, kUnsentQuestion}}, true},
      {"New, unsent, No", kCmdNewConfiguration, true, 0, {{IDYES, kNeedsDisconnect}, {IDNO, kUnsentQuestion}}, false},
      {"New, unsent, No to 903", kCmdNewConfiguration, true, 0, {{IDNO, kNeedsDisconnect}}, false},
      {"New, unsent, configuration kept", kCmdNewConfiguration, true, 1, {{IDYES, kNeedsDisconnect}}, true},
      {"Read file, unsent", kCmdReadFile, true, 0, {{IDYES, kReadLoses}, {IDYES, kNeedsDisconnect}}, true},
      {"Read file, nothing unsent", kCmdReadFile, false, 0, {{IDYES, kNeedsDisconnect}}, true},
      {"Disconnect, unsent, No", kCmdDisconnect, true, 0, {{IDNO, kUnsentQuestion}}, false},
      {"Disconnect, unsent, configuration kept", kCmdDisconnect, true, 1, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!connection::IsConnected()) ConnectAndRead();
    theApp().KeepConfigOnDisconnect = c.keepConfig;
    if (c.unsent) StoreUnsentChange();
    if (c.command == kCmdReadFile) ChooseOfficeFile();
    Prompts().ClearShown();
    for (const Prompt& p : c.prompts) Prompts().Expect(p.answer, p.text);

    ASSERT_TRUE(Command(c.command));
    platform::DrainPostedMessages();

    EXPECT_TRUE(Prompts().AllAnswered());
    ASSERT_EQ(Prompts().Shown().size(), c.prompts.size());
    for (const auto& box : Prompts().Shown()) EXPECT_TRUE(box.style & platform::MB_DEFBUTTON2) << box.text;
    EXPECT_EQ(connection::IsConnected(), !c.disconnects);
    if (!c.disconnects && c.unsent) {
      EXPECT_EQ(DeskName(), "Front desk");
    }
    theApp().ModifiedOffline = 0;
    theApp().UnsentParts = 0;
  }
}

// Refresh reads the PBX's configuration over changes it never received: it
// asks first (No by default), and once read nothing is left unsent.
TEST_F(UnsentChangesTest, RefreshAsksBeforeReadingOverUnsentChangesAndThenClearsTheMark) {
  struct Case {
    const char* name;
    bool unsent;
    int language;
    int answer;  // 0: no question
    const char* question;
    bool reads;
  };
  const Case cases[] = {
      {"nothing unsent: no question", false, platform::kLangEnglish, 0, "", true},
      {"unsent, No", true, platform::kLangEnglish, IDNO, kRefreshQuestion, false},
      {"unsent, No, Italian", true, platform::kLangItalian, IDNO, "Rinfrescare comunque?", false},
      {"unsent, Yes", true, platform::kLangEnglish, IDYES, kRefreshQuestion, true},
  };
  ConnectAndRead();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::SetUiLanguage(c.language);
    if (c.unsent) StoreUnsentChange();
    fake_.ClearRequests();
    Prompts().ClearShown();
    if (c.answer) Prompts().Expect(c.answer, c.question);

    ASSERT_TRUE(Command(kCmdRefresh));
    platform::DrainPostedMessages();

    EXPECT_TRUE(Prompts().AllAnswered());
    ASSERT_EQ(Prompts().Shown().size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_TRUE(Prompts().Shown()[0].style & platform::MB_DEFBUTTON2);
    }
    EXPECT_TRUE(connection::IsConnected());
    if (c.reads) {
      EXPECT_FALSE(fake_.RequestsWithCode(0xFF01).empty());
      EXPECT_EQ(DeskName(), "Desk");
      EXPECT_EQ(theApp().ModifiedOffline, 0);
    } else {
      EXPECT_EQ(Codes(), std::vector<std::uint16_t>{});
      EXPECT_EQ(DeskName(), "Front desk");
      EXPECT_EQ(theApp().ModifiedOffline, 1);
    }
  }
  // After the refresh nothing is left to ask about when disconnecting.
  platform::SetUiLanguage(platform::kLangEnglish);
  Prompts().ClearShown();
  Prompts().AllowAny();  // the consistency and reset questions
  ASSERT_TRUE(Command(kCmdDisconnect));
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_FALSE(Asked(kUnsentQuestion));
}

// The link ends without the user's choice, or with a choice that already
// said what becomes of the configuration: nothing asks about unsent changes.
TEST_F(UnsentChangesTest, TheLinkEndingOnItsOwnAsksNothingAboutUnsentChanges) {
  struct Case {
    const char* name;
    bool offline;               // the link ends first, keeping the change
    std::function<void()> act;  // ends the link (or a new one) on its own way
    const char* shown;          // a message that shows the way was taken
  };
  const Case cases[] = {
      {"link lost", false,
       [this] {
         fake_.DropClient();
         ASSERT_TRUE(Pump([] { return connection::ProgrammingSocket()->LinkLost(); }));
         PollTick();
       },
       "Connection to Pabx hang up!"},
      {"failed refresh", false,
       [this] {
         Prompts().Expect(IDYES, kRefreshQuestion);
         fake_.DropLinkAfterItems(3);
         Command(kCmdRefresh);
       },
       "during configuration's reading"},
      {"failed load", true,
       [this] {
         Prompts().Expect(IDYES, kConnectLoses);
         fake_.DropLinkAfterItems(3);
         Command(kCmdConnect);
       },
       "during configuration's reading"},
      {"failed save on the PBX", true,
       [this] {
         fake_.SetEquipment({{office::kSystemType, 0, 0, 0, 0}});  // the plug-in carrier missing
         platform::Dialog::SetModalHook<store::CSaveMode>([](store::CSaveMode& d) {
           d.PressButton(IDOK);
           return d.result();
         });
         Command(kCmdSaveOnPbx);
       },
       "incompatible equipment"},
      {"exit", false,
       [this] {
         Prompts().Expect(IDYES, "exit the program");
         frame_->close();
         // As main() ends the program once its window has closed.
         WireMainWindow(nullptr);
         CAppStartup startup;
         startup.ExitInstance();
       },
       "exit the program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!connection::IsConnected()) ConnectAndRead();
    theApp().KeepConfigOnDisconnect = 0;
    StoreUnsentChange();
    if (c.offline) Disconnect(true, true);
    Prompts().ClearShown();
    Prompts().AllowAny();  // the messages of each way, answered by default

    c.act();
    EXPECT_TRUE(Pump([] { return !connection::IsConnected(); }));
    platform::DrainPostedMessages();

    EXPECT_TRUE(Asked(c.shown)) << testing::PrintToString(Prompts().Texts());
    EXPECT_FALSE(Asked(kUnsentQuestion));
    EXPECT_TRUE(Prompts().AllAnswered());
    Prompts().AllowAny(false);
    fake_.DropLinkAfterItems(-1);
    fake_.SetEquipment({{office::kSystemType, 0, 0, 0, 0}, {3, 2, 1, 1, 1}});
    theApp().ModifiedOffline = 0;
    theApp().UnsentParts = 0;
  }
}

}  // namespace
}  // namespace linktest
