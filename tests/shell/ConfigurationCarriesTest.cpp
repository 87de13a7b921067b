// What a configuration carries beside its items, against the fake PBX with
// the program wired as main() wires it: a change the PBX did not take is
// unsent and modified; a reset of the public directory reads the directory
// alone, and a link lost during it keeps the configuration when View >
// Config on disconnect says so; a read-back that fails shows the
// configuration put back; a configuration given up has nothing modified;
// the choices made while a command frees the configuration follow it; the
// lists' sorts go with a configuration, and stay with the same one read
// again.
#include <gtest/gtest.h>

#include <QTimer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LinkFixture.h"
#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "kit/ViewHooks.h"
#include "platform/IdleWork.h"
#include "platform/ListViewStates.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "shell/AppWiring.h"
#include "shell/ConfigFileChooser.h"
#include "shell/LinkSupervision.h"
#include "shell/SplitterFrame.h"
#include "store/ConfigFile.h"
#include "store/ConfigState.h"
#include "store/ParamSetters.h"
#include "store/PbxFrames.h"
#include "store/ui/TableResetDlg.h"

namespace linktest {
namespace carries {
namespace {

using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using Texts = std::vector<std::string>;

constexpr std::uint16_t kNameToken = 0x0103;
constexpr std::uint16_t kDirectoryEntry = 0x2D20;
constexpr std::uint16_t kResetOnePhone = 0xFF37;
const char kRefreshQuestion[] = "Do you want to refresh anyway?";  // 65850
const Texts kOfficeLeaves{"200-Reception", "201-Desk", "202-Loop"};

class ConfigurationCarriesTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    WireAsMain(dialogs_);  // every other modal dialog is noted and cancelled
  }
  void TearDown() override {
    SetConfigFileDialogHook({});
    platform::Dialog::ClearModalHooks();
    WireMainWindow(nullptr);
    LinkFixture::TearDown();
  }

  // A change made while another reply is awaited: stored, not sent.
  static void StoreWhileLocked(const std::function<void()>& change) {
    auto& lock = theApp().LinkLock;
    ASSERT_TRUE(lock.Acquire());
    change();
    lock.Release();
  }
  // Table reset with the public directory's box alone ticked.
  bool ResetDirectory() {
    platform::Dialog::SetModalHook<store::CResetTab>([](store::CResetTab& d) {
      d.CheckButton(1315, platform::BST_CHECKED);  // Public directory
      d.PressButton(IDOK);
      return d.result();
    });
    return Command(kCmdTableReset);
  }
  // Runs the command while the fake drops the link a few items into the
  // read it starts; the lost link's messages are allowed.
  void RunWithLinkLostDuringRead(const std::function<bool()>& command) {
    fake_.DropLinkAfterItems(3);
    Prompts().AllowAny();
    ASSERT_TRUE(command());
    EXPECT_TRUE(Pump([] { return !connection::IsConnected(); }));
    platform::DrainPostedMessages();
    Settle();
    Prompts().AllowAny(false);
    fake_.DropLinkAfterItems(-1);
  }
  bool Asked(const std::string& part) {
    for (const auto& box : Prompts().Shown())
      if (box.text.find(part) != std::string::npos) return true;
    return false;
  }
  static int ListRows() { return TheTab() ? TheTab()->RowCount() : -1; }

  std::vector<std::string> dialogs_;
};

// A write or delete the PBX refused, kept by No to "stop and be
// disconnected?": the change is unsent and the configuration modified.
// Refresh asks before it reads over it, and once a disconnection has kept
// the configuration Save on Pabx can send it.
TEST_F(ConfigurationCarriesTest, AChangeThePbxRefusedAndTheUserKeptIsUnsent) {
  struct Case {
    const char* name;
    const char* failed;  // the box that tells of the refusal
    std::function<bool()> change;
    std::uint16_t token, id;
    std::string kept;  // what the data memory holds at the key afterwards
    unsigned part;
  };
  const Case cases[] = {
      {"write", "Record saving failed!",
       [] { return SetTextParam(kNameToken, office::kDesk, PbxText::Stored("Front desk")); }, kNameToken,
       office::kDesk, std::string("Front desk") + '\0', PART_CONFIGURATION},
      {"delete", "Record erase failed", [] { return DeleteParam(kDirectoryEntry, 1); }, kDirectoryEntry, 1, "<none>",
       PART_PUBLIC_DIRECTORY},
  };
  fake_.SetSilencePassesAtOnce(true);  // the missing acknowledge is given up at once
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    theApp().KeepConfigOnDisconnect = 1;
    theApp().ModifiedOffline = 0;  // the configuration the last case kept is given up
    ConnectAndRead();
    Prompts().ClearShown();
    fake_.RefuseNthChange(1);
    Prompts().Expect(IDNO, c.failed);
    EXPECT_TRUE(c.change());
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_TRUE(connection::IsConnected());
    EXPECT_EQ(Stored(c.token, c.id), c.kept);
    EXPECT_EQ(theApp().UnsentParts, c.part);
    EXPECT_EQ(theApp().ModifiedOffline, 1);

    // Refresh asks first; No keeps the change.
    Prompts().Expect(IDNO, kRefreshQuestion);
    EXPECT_TRUE(Command(kCmdRefresh));
    Settle();
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Stored(c.token, c.id), c.kept);

    // Disconnected, the configuration kept: Save on Pabx is there to send it.
    Prompts().AllowAny();  // the check's and the resets' questions, if any
    EXPECT_TRUE(Command(kCmdDisconnect));
    Settle();
    Prompts().AllowAny(false);
    EXPECT_FALSE(connection::IsConnected());
    EXPECT_EQ(Stored(c.token, c.id), c.kept);
    EXPECT_TRUE(IsCommandEnabled(kCmdSaveOnPbx));
    ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 2s));
  }
}

// A reset of the public directory reads the directory alone: the
// configuration's unsent change stays as it was, still unsent, and nothing
// asks about it; the directory shows what the PBX holds.
TEST_F(ConfigurationCarriesTest, ADirectoryResetLeavesTheConfigurationsUnsentChanges) {
  ConnectAndRead();
  StoreWhileLocked([] { EXPECT_TRUE(SetTextParam(kNameToken, office::kDesk, PbxText::Stored("Front desk"))); });
  ASSERT_EQ(theApp().UnsentParts, PART_CONFIGURATION);
  // Meanwhile the PBX's directory lost its second entry and its desk a name.
  fake_.RemoveItem(kDirectoryEntry, 1);
  fake_.SetTextItem(kNameToken, office::kDesk, "Changed on the PBX");
  Prompts().ClearShown();

  ASSERT_TRUE(ResetDirectory());
  Settle();

  EXPECT_TRUE(Prompts().Shown().empty()) << testing::PrintToString(Prompts().Texts());
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(Stored(kNameToken, office::kDesk), std::string("Front desk") + '\0');
  EXPECT_EQ(theApp().UnsentParts, PART_CONFIGURATION);
  EXPECT_EQ(theApp().ModifiedOffline, 1);
  EXPECT_EQ(Stored(kDirectoryEntry, 1), "<none>");
  EXPECT_EQ(TreeLeafTexts(TK_PUBLIC_DIRECTORY).size(), 1u);
  EXPECT_EQ(TreeLeafTexts(TK_EXTENSIONS), (Texts{"200-Reception", "201-Front desk", "202-Loop"}));
}

// The directory's reset reads every item: what another user changed
// meanwhile outside the directory is stored and shown, so a later upload
// does not write the old value back; the user's own unsent change of
// another item stands, still marked.
TEST_F(ConfigurationCarriesTest, ADirectoryResetStoresWhatOtherUsersChangedMeanwhile) {
  ConnectAndRead();
  StoreWhileLocked([] { EXPECT_TRUE(SetTextParam(kNameToken, office::kReception, PbxText::Stored("Hall"))); });
  fake_.SetTextItem(kNameToken, office::kDesk, "Renamed");
  fake_.SetTextItem(kNameToken, office::kReception, "Lobby");
  Prompts().ClearShown();

  ASSERT_TRUE(ResetDirectory());
  Settle();

  EXPECT_TRUE(Prompts().Shown().empty()) << testing::PrintToString(Prompts().Texts());
  EXPECT_EQ(Stored(kNameToken, office::kDesk), std::string("Renamed") + '\0');
  EXPECT_EQ(Stored(kNameToken, office::kReception), std::string("Hall") + '\0');
  EXPECT_EQ(TreeLeafTexts(TK_EXTENSIONS), (Texts{"200-Hall", "201-Renamed", "202-Loop"}));
  EXPECT_EQ(theApp().UnsentParts, PART_CONFIGURATION);
  EXPECT_EQ(theApp().ModifiedOffline, 1);
}

// What the PBX announces while the program is idle is stored, unless the
// key holds the user's change the PBX did not take: that stands, still
// unsent. Once the PBX takes a change at that key, its announcements count
// again, and with nothing left unsent nothing is modified.
TEST_F(ConfigurationCarriesTest, AnAnnouncementDoesNotOverwriteAnUnsentChange) {
  ConnectAndRead();
  StoreWhileLocked([] { EXPECT_TRUE(SetTextParam(kNameToken, office::kDesk, PbxText::Stored("Front desk"))); });
  const auto announce = [this](std::uint16_t id, const std::string& name) {
    fake_.SendRaw(store::BuildReplyFrame(id, kNameToken, name.c_str(), static_cast<std::uint16_t>(name.size() + 1)));
  };
  announce(office::kDesk, "Renamed");
  announce(office::kReception, "Lobby");
  ASSERT_TRUE(Pump([this] { return Stored(kNameToken, office::kReception) == std::string("Lobby") + '\0'; }));
  Settle();
  EXPECT_EQ(Stored(kNameToken, office::kDesk), std::string("Front desk") + '\0');
  EXPECT_EQ(theApp().UnsentParts, PART_CONFIGURATION);
  EXPECT_EQ(theApp().ModifiedOffline, 1);

  // Sent and taken: the key is the PBX's again.
  EXPECT_TRUE(SetTextParam(kNameToken, office::kDesk, PbxText::Stored("Desk 1")));
  EXPECT_EQ(theApp().UnsentParts, 0u);
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  announce(office::kDesk, "Renamed");
  ASSERT_TRUE(Pump([this] { return Stored(kNameToken, office::kDesk) == std::string("Renamed") + '\0'; }));
  Settle();
}

// A directory reset that drops the only unsent change leaves nothing
// modified: once disconnected with the configuration kept, Save on Pabx is
// not offered and New configuration asks nothing.
TEST_F(ConfigurationCarriesTest, ADirectoryResetDroppingTheOnlyUnsentChangeLeavesNothingModified) {
  ConnectAndRead();
  theApp().KeepConfigOnDisconnect = 1;
  StoreWhileLocked([] { EXPECT_TRUE(DeleteParam(kDirectoryEntry, 1)); });
  ASSERT_EQ(theApp().UnsentParts, PART_PUBLIC_DIRECTORY);
  Prompts().Expect(IDYES, "resetting these tables");

  ASSERT_TRUE(ResetDirectory());
  Settle();
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(theApp().UnsentParts, 0u);
  EXPECT_EQ(theApp().ModifiedOffline, 0);

  Prompts().AllowAny();  // the check's and the resets' questions, if any
  ASSERT_TRUE(Command(kCmdDisconnect));
  Settle();
  Prompts().AllowAny(false);
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_FALSE(IsCommandEnabled(kCmdSaveOnPbx));
  Prompts().ClearShown();
  ASSERT_TRUE(Command(kCmdNewConfiguration));
  Settle();
  EXPECT_FALSE(Asked("would be lost")) << testing::PrintToString(Prompts().Texts());
  ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 2s));
}

// The link lost while the directory's reset reads it: with Config on
// disconnect ticked the configuration stays, as at any lost link, and the
// directory is the one from before the reset, its change still unsent.
// Without it the configuration goes, as the lost link frees it.
TEST_F(ConfigurationCarriesTest, ALinkLostDuringADirectoryResetKeepsTheConfigurationWhenAskedTo) {
  for (int keep : {1, 0}) {
    SCOPED_TRACE(keep);
    theApp().ModifiedOffline = 0;  // the configuration the last case kept is given up
    ConnectAndRead();
    theApp().KeepConfigOnDisconnect = keep;
    StoreWhileLocked([] { EXPECT_TRUE(DeleteParam(kDirectoryEntry, 1)); });
    ASSERT_EQ(theApp().UnsentParts, PART_PUBLIC_DIRECTORY);
    Prompts().ClearShown();
    Prompts().Expect(IDYES, "resetting these tables");

    RunWithLinkLostDuringRead([this] { return ResetDirectory(); });

    EXPECT_TRUE(Asked("during configuration's reading"));
    if (keep) {
      EXPECT_EQ(Stored(kNameToken, office::kDesk), std::string("Desk") + '\0');
      EXPECT_EQ(TreeLeafTexts(TK_EXTENSIONS), kOfficeLeaves);
      EXPECT_EQ(Stored(kDirectoryEntry, 1), "<none>");
      EXPECT_NE(Stored(kDirectoryEntry, 0), "<none>");
      EXPECT_EQ(TreeLeafTexts(TK_PUBLIC_DIRECTORY).size(), 1u);
      EXPECT_EQ(theApp().UnsentParts, PART_PUBLIC_DIRECTORY);
      EXPECT_EQ(theApp().ModifiedOffline, 1);
      EXPECT_TRUE(IsCommandEnabled(kCmdSaveOnPbx));
    } else {
      EXPECT_EQ(Stored(kNameToken, office::kDesk), "<none>");
      EXPECT_EQ(Stored(kDirectoryEntry, 0), "<none>");
      EXPECT_EQ(theApp().UnsentParts, 0u);
    }
    ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 2s));
  }
}

// The link lost while Refresh reads the configuration again: with Config on
// disconnect ticked the configuration read before stays, with its unsent
// change still marked, so Save on Pabx can send it; without it the
// configuration goes.
TEST_F(ConfigurationCarriesTest, ALinkLostDuringRefreshKeepsTheConfigurationWhenAskedTo) {
  for (int keep : {1, 0}) {
    SCOPED_TRACE(keep);
    theApp().ModifiedOffline = 0;  // the configuration the last case kept is given up
    ConnectAndRead();
    theApp().KeepConfigOnDisconnect = keep;
    StoreWhileLocked([] { EXPECT_TRUE(SetTextParam(kNameToken, office::kDesk, PbxText::Stored("Front desk"))); });
    Prompts().ClearShown();
    Prompts().Expect(IDYES, kRefreshQuestion);

    RunWithLinkLostDuringRead([this] { return Command(kCmdRefresh); });

    EXPECT_TRUE(Asked("during configuration's reading"));
    if (keep) {
      EXPECT_EQ(Stored(kNameToken, office::kDesk), std::string("Front desk") + '\0');
      EXPECT_EQ(TreeLeafTexts(TK_EXTENSIONS), (Texts{"200-Reception", "201-Front desk", "202-Loop"}));
      EXPECT_NE(Stored(kDirectoryEntry, 1), "<none>");
      EXPECT_EQ(theApp().UnsentParts, PART_CONFIGURATION);
      EXPECT_EQ(theApp().ModifiedOffline, 1);
      EXPECT_TRUE(IsCommandEnabled(kCmdSaveOnPbx));
    } else {
      EXPECT_EQ(Stored(kNameToken, office::kDesk), "<none>");
      EXPECT_EQ(theApp().UnsentParts, 0u);
      EXPECT_FALSE(IsCommandEnabled(kCmdSaveOnPbx));
    }
    ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 2s));
  }
}

// A configuration read from a file, sent with Save on Pabx (which connects
// without reading first): another value the PBX announces meanwhile for one
// of the file's items, after a change the PBX took, does not replace it, so
// the PBX receives the file's value.
TEST_F(ConfigurationCarriesTest, SaveOnPbxSendsTheFilesValueOverOneThePbxAnnounced) {
  LoadOffice();
  const std::string path = TempPath("office.mem").toStdString();
  ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
  ASSERT_TRUE(Command(kCmdNewConfiguration));
  Settle();
  ASSERT_EQ(Stored(kNameToken, office::kDesk), "<none>");
  SetConfigFileDialogHook([path](const ConfigFileDialogRequest&) -> std::optional<ConfigFileDialogChoice> {
    return ConfigFileDialogChoice{path, CONFIG_FILE_ALL};
  });
  ASSERT_TRUE(Command(kCmdReadFile));
  Settle();
  ASSERT_EQ(Stored(kNameToken, office::kDesk), std::string("Desk") + '\0');
  // At the second write of the save, once the PBX has taken the first (the
  // generation), another user renames the desk.
  std::atomic<int> writes = 0;
  std::atomic<bool> announced = false;
  fake_.SetChatter([&writes, &announced](const testsupport::FakeRequest& r) -> std::vector<testsupport::FakeItem> {
    if (r.code != testsupport::fakecode::kWriteItem || ++writes != 2) return {};
    announced = true;
    const std::string renamed("Renamed");
    testsupport::Bytes value(renamed.begin(), renamed.end());
    value.push_back(0);
    return {{kNameToken, office::kDesk, value}};
  });
  fake_.ClearRequests();
  Prompts().AllowAny();  // the save's messages

  ASSERT_TRUE(SaveOnPbx(PART_ALL));
  platform::DrainPostedMessages();
  Settle();
  Prompts().AllowAny(false);
  fake_.SetChatter({});
  EXPECT_TRUE(Asked("Saving performed without errors!")) << testing::PrintToString(Prompts().Texts());

  EXPECT_TRUE(announced);
  std::vector<std::string> sent;
  for (const testsupport::FakeRequest& r : fake_.Requests())
    if (r.code == testsupport::fakecode::kWriteItem && r.arg2 == kNameToken && r.arg1 == office::kDesk)
      sent.emplace_back(r.payload.begin(), r.payload.end());
  EXPECT_EQ(sent, std::vector<std::string>{std::string("Desk") + '\0'});
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(Stored(kNameToken, office::kDesk), std::string("Desk") + '\0');  // read back from the PBX
}

// The read-back after Save on Pabx fails: the configuration put back is
// what the list and the tree show.
TEST_F(ConfigurationCarriesTest, AFailedReadBackShowsTheConfigurationPutBack) {
  LoadOffice();
  theApp().ModifiedOffline = 1;
  PostTreeRebuildMessage(1);  // the tree and the list show the office
  Settle();
  const Texts leaves = TreeLeafTexts(TK_EXTENSIONS);
  const int rows = ListRows();
  ASSERT_EQ(rows, static_cast<int>(leaves.size()));
  ASSERT_GE(rows, 3);
  fake_.DropLinkAfterItems(3);
  Prompts().Expect(IDOK, "Saving performed without errors!");
  Prompts().Expect(IDOK, "during configuration's reading");

  ASSERT_TRUE(SaveOnPbx(1));
  Pump([&] { return Prompts().AllAnswered(); }, 2s);
  platform::DrainPostedMessages();
  Settle();

  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_EQ(Stored(kNameToken, office::kDesk), std::string("Desk") + '\0');
  EXPECT_EQ(ListRows(), rows);
  EXPECT_EQ(TreeLeafTexts(TK_EXTENSIONS), leaves);
  EXPECT_EQ(theApp().ModifiedOffline, 1);
  EXPECT_TRUE(IsCommandEnabled(kCmdSaveOnPbx));  // the save can be tried again
}

// Yes to "the actual configuration would be lost", then a PBX this program
// works with off line only: the edits given up leave nothing modified, so
// New configuration asks nothing and Save on Pabx stays greyed.
TEST_F(ConfigurationCarriesTest, EditsGivenUpForAnOfflineOnlyPbxLeaveNothingModified) {
  LoadOffice();
  theApp().ModifiedOffline = 1;
  fake_.SetGeneration(2);
  Prompts().Expect(IDYES, "would be lost");
  Prompts().Expect(IDOK, "version of Pabx");

  ASSERT_TRUE(Command(kCmdConnect));
  platform::DrainPostedMessages();
  Settle();

  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_FALSE(connection::IsConnected());
  EXPECT_EQ(Stored(kNameToken, office::kDesk), std::string("Desk") + '\0');  // what was read stays
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_FALSE(IsCommandEnabled(kCmdSaveOnPbx));
  Prompts().ClearShown();
  ASSERT_TRUE(Command(kCmdNewConfiguration));
  EXPECT_TRUE(Prompts().Shown().empty()) << testing::PrintToString(Prompts().Texts());
}

// Tables chosen while Disconnect's phone resets pause: Disconnect frees the
// configuration, and the choice is carried out on the one it leaves.
TEST_F(ConfigurationCarriesTest, AChoiceMadeDuringDisconnectsPhoneResetsIsCarriedOut) {
  ConnectAndRead();
  theApp().KeepConfigOnDisconnect = 0;
  if (!theApp().EquipmentShown) ASSERT_TRUE(Command(kCmdEquipment));
  Settle();
  ASSERT_EQ(theApp().EquipmentShown, 1);
  TheLinkTimings().phoneResetPauseMs = 300;
  theApp().PhoneResetList = {office::kDesk, office::kReception};
  Prompts().Expect(IDYES, "reset ip-phones");
  Prompts().AllowAny();  // the check's questions, if any

  bool chosen = false;
  QTimer inside;
  inside.setInterval(1);
  QObject::connect(&inside, &QTimer::timeout, [&] {
    if (fake_.RequestsWithCode(kResetOnePhone).empty() || !platform::MustHoldNow()) return;
    inside.stop();
    chosen = ChooseFromMenu(kCmdTables);
  });
  inside.start();
  ASSERT_TRUE(Command(kCmdDisconnect));
  inside.stop();
  ASSERT_TRUE(chosen);
  EXPECT_TRUE(Pump([] { return !platform::HasHeldWork(); }));
  Settle();

  EXPECT_FALSE(connection::IsConnected());
  EXPECT_TRUE(platform::HeldChoiceFaults().empty()) << testing::PrintToString(platform::HeldChoiceFaults());
  EXPECT_EQ(theApp().EquipmentShown, 0);
}

// A sort chosen for an extension's private directory and for a carrier's
// scales: the commands that start a new configuration drop them; those that
// read the same configuration again keep them.
TEST_F(ConfigurationCarriesTest, ListSortsGoWithTheirConfiguration) {
  const std::string file = TempPath("office.mem").toStdString();
  struct Case {
    const char* name;
    std::function<void()> before;  // brings the office into memory
    std::function<void()> act;
    bool kept;
  };
  const Case cases[] = {
      {"new configuration", [this] { LoadOffice(); }, [this] { ASSERT_TRUE(Command(kCmdNewConfiguration)); },
       false},
      {"connect", [this] { LoadOffice(); }, [this] { ASSERT_TRUE(Command(kCmdConnect)); }, false},
      {"whole file read", [this] { LoadOffice(); },
       [&] {
         SetConfigFileDialogHook([&](const ConfigFileDialogRequest&) -> std::optional<ConfigFileDialogChoice> {
           return ConfigFileDialogChoice{file, CONFIG_FILE_ALL};
         });
         ASSERT_TRUE(Command(kCmdReadFile));
       },
       false},
      {"disconnect", [this] { ConnectAndRead(); },
       [this] {
         theApp().KeepConfigOnDisconnect = 0;
         Prompts().AllowAny();
         ASSERT_TRUE(Command(kCmdDisconnect));
       },
       false},
      {"refresh", [this] { ConnectAndRead(); }, [this] { ASSERT_TRUE(Command(kCmdRefresh)); }, true},
      {"save on the PBX", [this] { LoadOffice(); },
       [this] {
         theApp().ModifiedOffline = 1;
         Prompts().Expect(IDOK, "Saving performed without errors!");
         Prompts().AllowAny();  // the reset question after the save
         ASSERT_TRUE(SaveOnPbx(1));
       },
       true},
      {"failed read back", [this] { LoadOffice(); },
       [this] {
         theApp().ModifiedOffline = 1;
         fake_.DropLinkAfterItems(3);
         Prompts().AllowAny();  // the save's and the lost read's messages
         ASSERT_TRUE(SaveOnPbx(1));
         fake_.DropLinkAfterItems(-1);
       },
       true},
  };
  LoadOffice();
  ASSERT_TRUE(SaveConfigFile(file, CONFIG_FILE_ALL).Ok());
  const ListSort sort = ListSort::Of(1, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (connection::IsConnected()) {
      Disconnect(true, true);
      ASSERT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 2s));
    }
    c.before();
    theApp().ModifiedOffline = 0;
    Prompts().ClearShown();
    ListViewStates().SetSort(ListView::PrivateDirectory, office::kDesk, sort, {});
    ListViewStates().SetSort(ListView::LcrScales, 0x0B01, sort, {});

    c.act();
    Pump([] { return !platform::HasHeldWork(); });
    Settle();
    Prompts().AllowAny(false);

    EXPECT_EQ(ListViewStates().Sort(ListView::PrivateDirectory, office::kDesk).has_value(), c.kept);
    EXPECT_EQ(ListViewStates().Sort(ListView::LcrScales, 0x0B01).has_value(), c.kept);
  }
}

}  // namespace
}  // namespace carries
}  // namespace linktest
