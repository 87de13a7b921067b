// New configuration, the file commands held while a reply is awaited, and
// their place in the command dispatcher.
#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <string>
#include <vector>

#include "FileCommandsFixture.h"
#include "support/ItemFeed.h"
#include "image/ConfigImage.h"
#include "connection/LinkState.h"
#include "platform/IdleWork.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "shell/AppCommands.h"
#include "shell/FileCommands.h"
#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "store/PbxLink.h"
#include "store/PbxLinkWindow.h"
#include "store/ReplyWait.h"
#include "support/FakePbx.h"

namespace {

using filecmdtest::FileCommandsFixture;
using testsupport::ConfigItemMap;
using testsupport::DataMemItems;

class FileCommandsNewTest : public FileCommandsFixture {
 protected:
  // A new configuration as the reset leaves it.
  static bool IsNewConfiguration(const ConfigItemMap& items) {
    // The cards, the two service extensions (with their default route and
    // route 0 in company 0's two working modes: six items more), the
    // "OPERATOR" group, the public directory's digit count, the two default
    // barring tables, the seven default Intercall events, the ten default
    // holidays, company 0, the system record's items, the 124 system timers
    // and the 93 feature codes.
    if (items.size() != 118 + 6 + 124 + 93) return false;
    for (const auto& [key, value] : items) {
      const std::uint16_t token = TokenOfKey(key), id = IdOfKey(key);
      const std::uint8_t cls = static_cast<std::uint8_t>(token >> 8);
      const bool service = id == kServiceExtHdlcKey || id == kServiceExtPppoeKey;
      const bool operatorGroup = id == 0x2000 && cls == 0x24;
      const bool defaults = token == 0x2601 || token == 0x2501;
      const bool directoryDigits = key == MakeConfigKey(TOKEN_PUBLIC_DIR_DIGITS, 0) && value == std::string("3", 2);
      const bool barring = token == 0x2C01 && (id == 0x0800 || id == 0x0801);
      const bool intercallEvent = token == 0x6001;
      const bool holiday = token == 0x2801;
      const bool company0 = (cls == 0x70 && id == 0) || (cls == 0x2A && id == 0x0600);
      const bool system = cls == 0x27 && id == 0x0500;
      if (token != TOKEN_CARD_POSITION && !service && !operatorGroup && !defaults && !directoryDigits && !barring &&
          !intercallEvent && !holiday && !company0 && !system)
        return false;
    }
    return true;
  }
};

TEST_F(FileCommandsNewTest, ClearsAndRebuildsAfterTheQuestionWhenModified) {
  struct Case {
    const char* name;
    bool modified;
    int answer905;  // 0: no question
    bool reset;
  };
  const Case cases[] = {
      {"saved configuration: no question", false, 0, true},
      {"modified, Yes", true, platform::IDYES, true},
      {"modified, No", true, platform::IDNO, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::EmptyConfiguration();
    LoadSample();
    const ConfigItemMap before = DataMemItems();
    theApp().ModifiedOffline = c.modified;
    theApp().ConfigFilePath = "/cfg/office.mem";
    tree_.received.clear();
    Prompts().ClearShown();
    if (c.answer905) Prompts().Expect(c.answer905, "Are you sure you want to create a new configuration?");

    OnNewConfiguration();
    platform::DrainPostedMessages();

    if (c.answer905) {
      ASSERT_EQ(Prompts().Shown().size(), 1u);
      EXPECT_FALSE(Prompts().Shown()[0].style & platform::MB_DEFBUTTON2);  // Yes is the default
    }
    if (c.reset) {
      EXPECT_TRUE(IsNewConfiguration(DataMemItems())) << DataMemItems().size();
      EXPECT_EQ(theApp().ModifiedOffline, 0);
      EXPECT_EQ(theApp().ConfigFilePath, "");
      EXPECT_EQ(tree_.Rebuilds(), 1);
    } else {
      EXPECT_EQ(DataMemItems(), before);
      EXPECT_EQ(theApp().ModifiedOffline, 1);
      EXPECT_EQ(theApp().ConfigFilePath, "/cfg/office.mem");
      EXPECT_TRUE(tree_.received.empty());
    }
  }
}

TEST_F(FileCommandsNewTest, TheImageBecomesANewConfiguration) {
  LoadSample();
  const std::size_t sampleExtensions = TheConfigImage().extensions.Count();
  ASSERT_GT(sampleExtensions, 2u);
  theApp().ModifiedOffline = 0;
  theApp().PbxGeneration = 4;

  OnNewConfiguration();
  platform::DrainPostedMessages();

  // Only the two service extensions of a new configuration, with their items.
  const CExtensionRecords& extensions = TheConfigImage().extensions;
  EXPECT_EQ(extensions.Count(), 2u);
  ASSERT_NE(extensions.FindByKey(kServiceExtHdlcKey), nullptr);
  EXPECT_EQ(extensions.FindByKey(kServiceExtHdlcKey)->number, "4999");
  EXPECT_NE(DataMem().Lookup(TOKEN_EXT_NUMBER, kServiceExtHdlcKey), nullptr);
  EXPECT_EQ(theApp().PbxGeneration, 6u);
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_EQ(tree_.Rebuilds(), 1);
}

TEST_F(FileCommandsNewTest, WhileConnectedOnlyDisconnects) {
  struct Case {
    const char* name;
    int answer903;
    int keepConfig;
    int answerUnsent;  // 0: not asked (the changes the PBX never got stay shown or 903 said No)
    bool disconnected;
    bool cleared;
  };
  const Case cases[] = {
      {"No keeps the link", platform::IDNO, 0, 0, false, false},
      {"Yes disconnects and clears", platform::IDYES, 0, platform::IDYES, true, true},
      {"Yes keeps the configuration shown", platform::IDYES, 1, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::EmptyConfiguration();
    LoadSample();
    const ConfigItemMap before = DataMemItems();
    theApp().ModifiedOffline = 1;  // no 905 question while connected
    theApp().UnsentParts = PART_CONFIGURATION;
    theApp().KeepConfigOnDisconnect = c.keepConfig;
    MarkConnected();
    tree_.received.clear();
    Prompts().ClearShown();
    Prompts().Expect(c.answer903, "This operation requires disconnecting from Pabx.");
    if (c.answerUnsent) Prompts().Expect(c.answerUnsent, "Do you want to disconnect anyway?");

    OnNewConfiguration();
    platform::DrainPostedMessages();

    ASSERT_EQ(Prompts().Shown().size(), c.answerUnsent ? 2u : 1u);
    EXPECT_TRUE(Prompts().Shown()[0].style & platform::MB_DEFBUTTON2);
    EXPECT_EQ(connection::IsConnected(), !c.disconnected);
    if (c.cleared) {
      EXPECT_TRUE(IsNewConfiguration(DataMemItems()));
      EXPECT_EQ(tree_.Rebuilds(), 1);
    } else {
      EXPECT_EQ(DataMemItems(), before);
      // A disconnection that keeps the configuration still rebuilds the tree.
      EXPECT_EQ(tree_.Rebuilds(), c.disconnected ? 1 : 0);
    }
    if (c.disconnected) {
      EXPECT_EQ(theApp().EquipmentShown, 1);
    }
  }
}

TEST_F(FileCommandsNewTest, CommandsWaitForTheAwaitedReply) {
  testsupport::FakePbx fake;
  ASSERT_TRUE(testsupport::ConnectProgrammingSocket(fake, &store::PbxLinkWindow()));
  LoadSample();
  InstallFileCommands();
  theApp().ModifiedOffline = 1;  // each command would ask at once
  const ConfigItemMap before = DataMemItems();
  bool waiting = false;
  std::vector<bool> taken;
  int ended = 0;
  int done = 0;
  QObject context;
  QTimer::singleShot(0, &context, [&] {
    waiting = store::IsWaitingForReply();
    for (unsigned id : {kCmdReadFile, kCmdSaveFile, kCmdNewConfiguration}) {
      EXPECT_TRUE(IsCommandEnabled(id)) << id;
      taken.push_back(OnCommand(id));
    }
    done = 1;
  });

  EXPECT_EQ(store::WaitForReply(ended, done), store::WaitOutcome::Replied);

  // Inside the wait each was taken and none ran.
  EXPECT_TRUE(waiting);
  EXPECT_EQ(taken, std::vector<bool>(3, true));
  EXPECT_TRUE(Prompts().Shown().empty());
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(DataMemItems(), before);

  // After it they run in order: Read file and New ask first, and No, the
  // default, keeps the configuration and the link; Save file's dialog is
  // cancelled.
  Prompts().AllowAny();
  CancelDialog();
  // One held command runs per delivery, each once the one before has finished.
  for (int round = 0; round < 5 && platform::HasHeldWork(); ++round) platform::DrainPostedMessages();
  EXPECT_FALSE(platform::HasHeldWork());
  EXPECT_EQ(requests_.size(), 1u);
  const std::vector<std::string> asked = Prompts().Texts();
  ASSERT_FALSE(asked.empty());
  EXPECT_NE(asked.front().find("Reading a new configuration from file"), std::string::npos) << asked.front();
  EXPECT_EQ(DataMemItems(), before);
  EXPECT_TRUE(connection::IsConnected());
  connection::ResetLinks();
  SetPbxLink(nullptr);
}

TEST_F(FileCommandsNewTest, CommandsRunThroughTheDispatcher) {
  InstallFileCommands();
  for (unsigned id : {kCmdReadFile, kCmdSaveFile, kCmdNewConfiguration}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(IsCommandEnabled(id));
  }
  theApp().ModifiedOffline = 0;
  CancelDialog();
  EXPECT_TRUE(OnCommand(kCmdReadFile));
  CancelDialog();
  EXPECT_TRUE(OnCommand(kCmdSaveFile));
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_TRUE(requests_[0].open);
  EXPECT_FALSE(requests_[1].open);
  EXPECT_TRUE(OnCommand(kCmdNewConfiguration));
  platform::DrainPostedMessages();
  EXPECT_EQ(tree_.Rebuilds(), 1);
}

}  // namespace
