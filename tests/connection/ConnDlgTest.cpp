// The connect dialog: the book and the shown entry, the mode radios, the
// entry buttons, deleting, the settings, and LAN and WAN links to the fake PBX.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <filesystem>

#include "ConnDlgFixture.h"
#include "platform/ui/IpAddressCtrl.h"
#include "connection/ui/ConnEdit.h"
#include "platform/Texts.h"
#include "support/FakePbx.h"

namespace {

using namespace std::chrono_literals;
using namespace connection;
using conntest::ConnDlgFixture;
using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

// All modes usable, preferred PPPoE; a LAN address without its port; WAN and
// analogue only, preferred analogue.
const std::vector<std::string> kBook = {
    "Alpha;10.0.0.1;40000;10.0.0.2;40010;0212345;021234;3",
    "Beta;10.0.0.1;;;0;;;1",
    "Gamma;;0;10.0.0.2;40000;;021234;5",
};

// Rows come back in display order, so comparing the result with a vector checks the sorting as
// well as the contents.
std::vector<std::string> ListNames(const CConnDlg& d) {
  std::vector<std::string> names;
  for (int i = 0; i < d.List()->topLevelItemCount(); ++i)
    names.push_back(d.List()->topLevelItem(i)->text(0).toStdString());
  return names;
}

// Reads the selection from the list widget itself, separately from ShownEntry(), so a test can
// check that the highlighted row and the entry shown agree. No selection gives an empty string.
std::string SelectedName(const CConnDlg& d) {
  auto items = d.List()->selectedItems();
  return items.isEmpty() ? std::string() : items.front()->text(0).toStdString();
}

// Relies on the five radio ids being consecutive from IDC_MODE_LAN, in the order of the mode
// numbers: mode 3 is IDC_MODE_LAN + 2. Returns the first checked mode, or 0 when none is checked.
int CheckedMode(const CConnDlg& d) {
  for (int m = 1; m <= 5; ++m)
    if (d.IsButtonChecked(CConnDlg::IDC_MODE_LAN + m - 1) == platform::BST_CHECKED) return m;
  return 0;
}

// Gives one character per mode, mode 1 first, so "01001" means that only modes 2 and 5 can be
// chosen. A single string lets one comparison cover all five radios.
std::string EnabledModes(const CConnDlg& d) {
  std::string s;
  for (int m = 1; m <= 5; ++m) s += d.IsControlEnabled(CConnDlg::IDC_MODE_LAN + m - 1) ? '1' : '0';
  return s;
}

class ConnDlgTest : public ConnDlgFixture {};

TEST_F(ConnDlgTest, OpensTheBookSortedWithTheLastEntryShown) {
  // The names are written out of order and one starts with a lower-case letter. A plain byte
  // comparison would put "beta" after "Gamma", so the expected list also shows that sorting
  // ignores case.
  WriteBook({"beta;1.2.3.4;40000;;0;;;1", "Alpha;;0;;0;;;1", "Gamma;;0;;0;;;1"});
  WriteConnSetting(kSettingLastName, "Gamma");
  RunConnDlg([](CConnDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Connection to a remote system");
    EXPECT_EQ(ListNames(d), (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
    EXPECT_EQ(SelectedName(d), "Gamma");
    // A null entry must end the check here, because the next line dereferences it.
    ASSERT_NE(d.ShownEntry(), nullptr);
    EXPECT_EQ(d.ShownEntry()->Name, "Gamma");
    EXPECT_TRUE(d.IsControlEnabled(CConnDlg::IDC_DELETE));
    EXPECT_TRUE(d.IsControlEnabled(CConnDlg::IDC_MODIFY));
  });

  // Without a last name, and with an empty book, nothing is shown and the
  // entry buttons stay off.
  EXPECT_EQ(ReadConnSetting(kSettingPppoePort), "40001");  // written once an entry was shown
  // The first run stored the port. Unless it is removed, the last check of this test could not
  // tell a value merely shown from one written by the second run.
  platform::SettingsKey(kConnSettingsKey).Remove(kSettingPppoePort);
  WriteBook({});
  // The name matches nothing in the empty book, so the dialog has to open without a selection
  // instead of falling back to some row.
  WriteConnSetting(kSettingLastName, "Nobody");
  RunConnDlg([](CConnDlg& d) {
    EXPECT_EQ(SelectedName(d), "");
    EXPECT_EQ(d.ShownEntry(), nullptr);
    EXPECT_FALSE(d.IsControlEnabled(CConnDlg::IDC_DELETE));
    EXPECT_FALSE(d.IsControlEnabled(CConnDlg::IDC_MODIFY));
    EXPECT_EQ(EnabledModes(d), "00000");
    EXPECT_EQ(d.GetItemText(CConnDlg::IDC_PPPOE_PORT), "40001");
  });
  // Without an entry the PPPoE port is shown, not written.
  EXPECT_FALSE(ReadConnSetting(kSettingPppoePort));
}

TEST_F(ConnDlgTest, MissingBookSettingUsesTheDefaultPathAndWritesIt) {
  // The setting is removed, not emptied, so the dialog finds no book path at all and has to supply
  // one.
  platform::SettingsKey(kConnSettingsKey).Remove(kSettingFile);
  WriteConnSetting(kSettingLastName, "Ignored without a book setting");
  RunConnDlg([](CConnDlg& d) { EXPECT_EQ(d.BookPath(), InitDefaultBookPath()); });
  EXPECT_EQ(ReadConnSetting(kSettingFile), InitDefaultBookPath());
}

// A "File" left by an earlier version names the book beside the program: the
// dialog takes the data folder's instead and writes it as "File".
TEST_F(ConnDlgTest, ABookSettingBesideTheProgramTurnsToTheDataFolder) {
  // On Linux this link leads to the running executable, whatever the working directory is, so its
  // parent is the folder of the test program.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  const std::string besideProgram = (exe.parent_path() / "TAgenda.csv").string();
  // The case is about a path with no book behind it. A real file there would make it a different
  // case, so the test steps aside and leaves that file alone.
  if (std::filesystem::exists(besideProgram)) GTEST_SKIP() << "a book lies beside the test program";
  WriteConnSetting(kSettingFile, besideProgram);
  RunConnDlg([](CConnDlg& d) { EXPECT_EQ(d.BookPath(), InitDefaultBookPath()); });
  EXPECT_EQ(ReadConnSetting(kSettingFile), InitDefaultBookPath());
  // Guards the two checks above: if the default path were the one beside the program, they would
  // pass even with the old setting left unchanged.
  EXPECT_NE(InitDefaultBookPath(), besideProgram);
}

TEST_F(ConnDlgTest, ALongBookPathSetInTheSettingsSurvivesARestart) {
  // Deep folders with accented names: well over 260 bytes in UTF-8.
  std::filesystem::path folder = TempPath("").toStdString();
  // Each folder name takes 24 bytes, or 25 from number 10 on, because "ù" is two bytes in UTF-8.
  // Twelve of them with their separators add 302 bytes, before the temporary folder and the file
  // name are counted.
  for (int i = 0; i < 12; ++i) folder /= "cartella-più-profonda-" + std::to_string(i);
  std::filesystem::create_directories(folder);
  const std::string longPath = (folder / "Agenda connessioni è mia.csv").string();
  // With a shorter path the rest would pass without proving anything about long paths, so the test
  // stops here.
  ASSERT_GT(longPath.size(), 300u);
  // The fixture's own path is changed before WriteBook, so the book is created at the long path,
  // ready for the settings to name it.
  bookPath_ = longPath;
  WriteBook(kBook);

  // The hook takes the place of the settings dialog's modal loop: it receives the dialog, works
  // its controls, and returns the result that the caller sees. It has to be set before the button
  // that opens the dialog is pressed.
  platform::Dialog::SetModalHook<CConnsetDlg>([&](CConnsetDlg& d) {
    d.SetItemText(CConnsetDlg::IDC_BOOK_FILE, longPath);
    d.PressButton(IDOK);
    return d.result();
  });
  RunConnDlg([](CConnDlg& d) { d.PressButton(CConnDlg::IDC_SETTINGS); });
  platform::Dialog::SetModalHook<CConnsetDlg>({});

  // The program starts again on the same settings file.
  platform::SyncSettings();
  // Setting the same file again, after the sync, makes the next run depend on what was stored and
  // not on what the first dialog held in memory.
  platform::SetSettingsFile(platform::SettingsFile());
  RunConnDlg([&](CConnDlg& d) {
    EXPECT_EQ(d.BookPath(), longPath);
    EXPECT_EQ(ListNames(d), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  });
  EXPECT_EQ(ReadConnSetting(kSettingFile), longPath);  // not replaced by the default
}

TEST_F(ConnDlgTest, RadiosFollowTheEntryAndTheRememberedMode) {
  WriteBook(kBook);
  // "enabled" has the form that EnabledModes returns, and "checked" is a mode number, with 0 for
  // no radio. A remembered mode comes before the preferred one even when it cannot be used: Gamma
  // prefers 5, but with LAN remembered the dialog falls back to 2, the first usable mode. Alpha
  // with "9" likewise gets 1, not its preferred 3.
  const struct {
    const char* entry;
    const char* lastType;  // null: no "LastType"
    const char* enabled;
    int checked;
  } cases[] = {
      {"Alpha", nullptr, "11111", 3},  // the preferred mode
      {"Alpha", "2", "11111", 2},      // the remembered mode first
      {"Gamma", "1", "01001", 2},      // remembered LAN is off: the first usable mode
      {"Gamma", nullptr, "01001", 5},
      {"Beta", nullptr, "00000", 0},   // a LAN address without port is no LAN link
      {"Alpha", "9", "11111", 1},      // a remembered mode that matches nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + "/" + (c.lastType ? c.lastType : "-"));
    WriteConnSetting(kSettingLastName, c.entry);
    // Settings last from one case to the next, so a case without a remembered mode has to remove
    // what the case before it left.
    if (c.lastType)
      WriteConnSetting(kSettingLastType, c.lastType);
    else
      platform::SettingsKey(kConnSettingsKey).Remove(kSettingLastType);
    RunConnDlg([&](CConnDlg& d) {
      EXPECT_EQ(EnabledModes(d), c.enabled);
      EXPECT_EQ(CheckedMode(d), c.checked);
      // The string is indexed from zero, so position 3 is mode 4 (ISDN) and position 4 is mode 5
      // (analogue). The labels must be enabled and disabled together with their radios.
      EXPECT_EQ(d.IsControlEnabled(CConnDlg::IDC_LABEL_ISDN), c.enabled[3] == '1');
      EXPECT_EQ(d.IsControlEnabled(CConnDlg::IDC_LABEL_ANALOG), c.enabled[4] == '1');
    });
  }
}

TEST_F(ConnDlgTest, ShowsTheEntryAndTheConnectionSettings) {
  WriteBook(kBook);
  WriteConnSetting(kSettingLastName, "Alpha");
  WriteConnSetting(kSettingPppoeConnection, "DSL");
  WriteConnSetting(kSettingPppoeIp, "254.1.168.192");
  WriteConnSetting(kSettingIsdnRas, "ISDN 1");
  WriteConnSetting(kSettingAnalogRas, "Modem A");
  RunConnDlg([](CConnDlg& d) {
    // The fields have two sources. Addresses, ports and numbers come from the entry, while the
    // PPPoE connection, its IP and port, and the two RAS names come from the settings. The PPPoE
    // and ISDN fields show the same number, since the book holds one for both.
    const std::pair<int, const char*> fields[] = {
        {CConnDlg::IDC_LAN_ADDRESS, "10.0.0.1"}, {CConnDlg::IDC_LAN_PORT, "40000"},
        {CConnDlg::IDC_WAN_ADDRESS, "10.0.0.2"}, {CConnDlg::IDC_WAN_PORT, "40010"},
        {CConnDlg::IDC_PPPOE_NUMBER, "0212345"}, {CConnDlg::IDC_PPPOE_CONNECTION, "DSL"},
        {CConnDlg::IDC_PPPOE_IP, "192.168.1.254"}, {CConnDlg::IDC_PPPOE_PORT, "40001"},
        {CConnDlg::IDC_ISDN_NUMBER, "0212345"}, {CConnDlg::IDC_ISDN_RAS, "ISDN 1"},
        {CConnDlg::IDC_ANALOG_NUMBER, "021234"}, {CConnDlg::IDC_ANALOG_RAS, "Modem A"},
    };
    for (const auto& [id, text] : fields) {
      SCOPED_TRACE(id);
      EXPECT_EQ(d.GetItemText(id), text);
    }
    // Selecting Beta shows empty fields for what it lacks.
    ASSERT_TRUE(d.SelectEntryByName("Beta"));
    EXPECT_EQ(d.GetItemText(CConnDlg::IDC_LAN_ADDRESS), "10.0.0.1");
    EXPECT_EQ(d.GetItemText(CConnDlg::IDC_LAN_PORT), "");
    EXPECT_EQ(d.GetItemText(CConnDlg::IDC_WAN_ADDRESS), "");
    EXPECT_EQ(d.GetItemText(CConnDlg::IDC_PPPOE_NUMBER), "");
    EXPECT_EQ(d.GetItemText(CConnDlg::IDC_ANALOG_NUMBER), "");
  });
  // A missing PPPoE port was shown as 40001 and written.
  EXPECT_EQ(ReadConnSetting(kSettingPppoePort), "40001");
}

TEST_F(ConnDlgTest, SelectingAnEntryForgetsTheRememberedModeAndMarksIt) {
  WriteBook(kBook);
  WriteConnSetting(kSettingLastName, "Alpha");
  WriteConnSetting(kSettingLastType, "2");
  RunConnDlg([](CConnDlg& d) {
    // Opening selected Alpha by code: that is no choice of the user's.
    EXPECT_EQ(d.RememberedMode(), 2);
    EXPECT_EQ(CheckedMode(d), 2);
    ASSERT_TRUE(d.SelectEntryByName("Gamma"));
    // 255 stands for no remembered mode. From here the entry's preferred mode decides, which is 5
    // for Gamma.
    EXPECT_EQ(d.RememberedMode(), 255);
    EXPECT_EQ(CheckedMode(d), 5);
    ASSERT_TRUE(d.SelectEntryByName("Alpha"));
    // Alpha opened with mode 2 because that was remembered. Chosen again it shows its preferred
    // mode 3, so the remembered mode did not come back with the entry.
    EXPECT_EQ(CheckedMode(d), 3);
    ASSERT_NE(d.Book()->GetSelected(), nullptr);
    EXPECT_EQ(d.Book()->GetSelected()->Name, "Alpha");
    // Alpha and Gamma have both been selected by now. A total of one shows that selecting an entry
    // also clears the mark on the one before it.
    int marked = 0;
    for (const auto& e : d.Book()->Entries()) marked += e->Marked;
    EXPECT_EQ(marked, 1);
  });
}

TEST_F(ConnDlgTest, ConnectNeedsAnEntryAndAMode) {
  WriteBook(kBook);
  // Expected prompts are queued before the dialog runs and are used up in order. Each gives the
  // button to answer with and a piece of the text that must appear.
  Prompts().Expect(IDOK, "Please select a destination");
  Prompts().Expect(IDOK, "Please select a link mode");
  int result = RunConnDlg([](CConnDlg& d) {
    d.PressButton(IDOK);  // nothing selected
    // A result of 0 means that the dialog has not ended, so the refusal leaves it open for another
    // try.
    EXPECT_EQ(d.result(), 0);
    ASSERT_TRUE(d.SelectEntryByName("Beta"));  // no usable mode
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
    d.PressButton(IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Prompts().Shown()[0].style, platform::MB_OK | platform::MB_ICONERROR);
  EXPECT_FALSE(IsConnected());
  // Nothing was remembered for a connection that never started.
  EXPECT_FALSE(ReadConnSetting(kSettingLastType));
}

// LAN and WAN reach the entry's base port plus the offset of the link type,
// and the link posts to the target given to the dialog.
TEST_F(ConnDlgTest, LanAndWanConnectToBasePortPlusOffset) {
  // Types 1, 2 and 3 have offsets 1, 8 and 3. Types 7 and 0 have none of their own and show that
  // other values get 2.
  const struct {
    std::uint8_t mode;
    unsigned linkType;
    unsigned offset;
  } cases[] = {
      {LINK_ETHERNET_LAN, 1, 1}, {LINK_ETHERNET_LAN, 2, 8}, {LINK_ETHERNET_LAN, 3, 3}, {LINK_ETHERNET_LAN, 7, 2},
      {LINK_ETHERNET_WAN, 1, 1}, {LINK_ETHERNET_WAN, 2, 8}, {LINK_ETHERNET_WAN, 3, 3}, {LINK_ETHERNET_WAN, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.linkType));
    testsupport::FakePbx pbx;
    testsupport::LinkRecorder recorder;
    // The base is worked out backwards from the port the fake PBX listens on. With port 45008 and
    // offset 8 the entry holds 45000, and only a dialog that adds the offset reaches the PBX.
    const std::string base = std::to_string(pbx.Port() - c.offset);
    // The other mode's data lead to a port where nothing listens.
    const std::string wrong = std::to_string(conntest::ClosedPort());
    // The last field makes the tested mode the preferred one, so its radio is checked on opening
    // and IDOK can be pressed at once.
    WriteBook({c.mode == LINK_ETHERNET_LAN ? "Office;127.0.0.1;" + base + ";127.0.0.1;" + wrong + ";;;1"
                                           : "Office;127.0.0.1;" + wrong + ";127.0.0.1;" + base + ";;;2"});
    WriteConnSetting(kSettingLastName, "Office");
    // The case before this one stored its mode when it connected. Left in place, the remembered
    // LAN would win over the preferred WAN in the first WAN case.
    platform::SettingsKey(kConnSettingsKey).Remove(kSettingLastType);
    int result = RunConnDlg(
        [&](CConnDlg& d) {
          EXPECT_EQ(d.PortOffset(), c.offset);
          EXPECT_EQ(CheckedMode(d), c.mode);
          d.PressButton(IDOK);
        },
        &recorder, c.linkType);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(LinkState(), c.mode);
    // The socket is global and may be empty, so this must hold before the next line looks inside
    // it.
    ASSERT_TRUE(ProgrammingSocket());
    EXPECT_EQ(ProgrammingSocket()->LinkType, c.linkType);
    EXPECT_TRUE(pbx.WaitUntil([&] { return pbx.ConnectionCount() == 1; }, 2s));
    EXPECT_EQ(ReadConnSetting(kSettingLastName), "Office");
    EXPECT_EQ(ReadConnSetting(kSettingLastType), std::to_string(c.mode));
    // The link is bound to the target: the PBX's bytes reach it.
    pbx.SendRaw(store::BuildReplyFrame(0, 0xFF16, "x", 2));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !recorder.frames.empty(); }, 2s));
    // The link is global while the recorder and the fake PBX belong to this pass of the loop. It
    // has to end before they are destroyed and before the next case connects.
    Disconnect();
  }
}

TEST_F(ConnDlgTest, WithoutATargetTheLinkGoesToTheInstalledLinkHandler) {
  testsupport::FakePbx pbx;
  testsupport::LinkRecorder handler;
  // The handler is installed before the dialog connects, and the dialog is given a null target, so
  // the frames have only this handler to go to.
  SetProgrammingLinkTarget(&handler);
  WriteBook({"Office;127.0.0.1;" + std::to_string(pbx.Port() - 1) + ";;0;;;1"});
  WriteConnSetting(kSettingLastName, "Office");
  ASSERT_EQ(RunConnDlg([](CConnDlg& d) { d.PressButton(IDOK); }, nullptr, 1), IDOK);
  // The client must be connected before anything is sent, or the frame would have no receiver and
  // the check below would fail for the wrong reason.
  ASSERT_TRUE(pbx.WaitUntil([&] { return pbx.ClientConnected(); }, 2s));
  pbx.SendRaw(store::BuildReplyFrame(0, 0xFF16, "x", 2));
  EXPECT_TRUE(testsupport::PumpUntil([&] { return !handler.frames.empty(); }, 2s));
}

TEST_F(ConnDlgTest, FailedConnectionsReportTheSocketThatFailed) {
  const std::uint16_t closed = conntest::ClosedPort();
  WriteBook({"Office;127.0.0.1;" + std::to_string(closed - 1) + ";;0;0212345;;1"});
  WriteConnSetting(kSettingLastName, "Office");
  WriteConnSetting(kSettingPppoeConnection, "DSL");
  // 0x7F000001 is 127.0.0.1. The setting holds addresses reversed, so the helper builds the text
  // in that form instead of having it written by hand.
  WriteConnSetting(kSettingPppoeIp, FormatReversedAddress(0x7F000001));
  // The PPPoE port is stored as the closed port itself, while the LAN base in the book is one
  // lower, because only the LAN and WAN ports have an offset added.
  WriteConnSetting(kSettingPppoePort, std::to_string(closed));
  // The number of this error differs between systems, so the expected text takes it from the
  // constant.
  const std::string refused = std::to_string(ECONNREFUSED);
  // Each message says, after its code, what the error means.
  const std::string words = "\nConnection refused: nothing answers at that address and port";
  Prompts().Expect(IDOK, "Error 00001002 (Error creating the socket) in the programming socket: " + refused + words);
  // The second attempt starts with both saved errors cleared.
  Prompts().Expect(IDOK, "Error 00001002 (Error creating the socket) in the configuration socket: " + refused + words);
  int result = RunConnDlg([](CConnDlg& d) {
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
    EXPECT_FALSE(ProgrammingSocket());
    // The controls are back, with the entry shown again.
    for (int id : {int(CConnDlg::IDC_LIST), int(CConnDlg::IDC_ADD), int(CConnDlg::IDC_SETTINGS), IDOK, IDCANCEL,
                   int(CConnDlg::IDC_MODE_LAN)})
      EXPECT_TRUE(d.IsControlEnabled(id)) << id;
    // The entry has an ISDN number, which makes PPPoE usable. The same dialog can therefore go on
    // to a second failure, this time on the configuration socket.
    d.PressButton(CConnDlg::IDC_MODE_PPPOE);
    d.PressButton(IDOK);
    EXPECT_FALSE(d.IsPppoeWaiting());
    EXPECT_FALSE(ConfigurationSocket());
    EXPECT_TRUE(d.IsControlEnabled(IDOK));
    d.PressButton(IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(LinkState(), LINK_NONE);
  // The mode is stored when an attempt starts, not when it succeeds: both attempts failed, and the
  // later one, PPPoE, is remembered.
  EXPECT_EQ(ReadConnSetting(kSettingLastType), "3");
}

TEST_F(ConnDlgTest, DeleteAsksThenRemovesTheEntryFromTheFile) {
  WriteBook(kBook);
  WriteConnSetting(kSettingLastName, "Beta");
  // The first answer is No and the second Yes, so the same button is seen both keeping the entry
  // and removing it.
  Prompts().Expect(IDNO, "Do you confirm deleting the selected connection?");
  Prompts().Expect(IDYES, "Do you confirm deleting");
  RunConnDlg([&](CConnDlg& d) {
    d.PressButton(CConnDlg::IDC_DELETE);
    EXPECT_EQ(ListNames(d).size(), 3u);
    d.PressButton(CConnDlg::IDC_DELETE);
    EXPECT_EQ(ListNames(d), (std::vector<std::string>{"Alpha", "Gamma"}));
    EXPECT_EQ(d.ShownEntry(), nullptr);
    EXPECT_EQ(SelectedName(d), "");
    // Nothing is shown, so there is nothing to delete or edit.
    EXPECT_FALSE(d.IsControlEnabled(CConnDlg::IDC_DELETE));
    EXPECT_FALSE(d.IsControlEnabled(CConnDlg::IDC_MODIFY));
  });
  // The second button of a Yes/No box is No. Making it the default means that pressing Enter by
  // habit deletes nothing.
  EXPECT_EQ(Prompts().Shown()[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
  EXPECT_EQ(ReadBook().find("Beta"), std::string::npos);
  EXPECT_NE(ReadBook().find("Gamma;"), std::string::npos);
}

TEST_F(ConnDlgTest, FailedSaveAfterDeleteKeepsTheListTrueToTheFile) {
  WriteBook(kBook);
  const std::string before = ReadBook();
  WriteConnSetting(kSettingLastName, "Beta");
  Prompts().Expect(IDYES, "Do you confirm");
  Prompts().Expect(IDOK, "Error updating the connection book's .csv file");
  RunConnDlg([&](CConnDlg& d) {
    {
      // The book is longer than 16 bytes, so the save fails while this object lives. The inner
      // block lifts the limit before the list is checked and other files are written.
      conntest::FileSizeLimit limit(16);
      d.PressButton(CConnDlg::IDC_DELETE);
    }
    // The file still holds Beta, and so does the list; nothing refers to a deleted entry.
    EXPECT_EQ(ListNames(d), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(d.ShownEntry(), nullptr);
    ASSERT_TRUE(d.SelectEntryByName("Beta"));
    EXPECT_EQ(d.ShownEntry()->Name, "Beta");
  });
  // The comparison is of the whole file: a failed save must not leave it cut short or half
  // written.
  EXPECT_EQ(ReadBook(), before);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(ConnDlgTest, ModifyWithoutAShownEntryOpensNothing) {
  WriteBook(kBook);
  WriteConnSetting(kSettingLastName, "Beta");
  Prompts().Expect(IDYES, "Do you confirm");
  int opened = 0;
  // Counts how often the entry dialog opens and cancels it each time, so the book stays as it is.
  platform::Dialog::SetModalHook<CConnEdit>([&](CConnEdit&) {
    ++opened;
    return IDCANCEL;
  });
  RunConnDlg([&](CConnDlg& d) {
    d.PressButton(CConnDlg::IDC_DELETE);
    // A double click on the list asks for the shown entry's dialog: there is none.
    emit d.List()->itemDoubleClicked(d.List()->topLevelItem(0), 0);
    EXPECT_EQ(opened, 0);
    ASSERT_TRUE(d.SelectEntryByName("Alpha"));
    // The signal is emitted directly and selects no row by itself, which is why Alpha had to be
    // selected first.
    emit d.List()->itemDoubleClicked(d.List()->topLevelItem(0), 0);
    EXPECT_EQ(opened, 1);
  });
}

TEST_F(ConnDlgTest, SettingsThatNameAnotherBookReloadIt) {
  WriteBook(kBook);
  WriteConnSetting(kSettingLastName, "Gamma");
  // The second book also has a Gamma, so the selection can carry over, and a Zeta that tells the
  // two lists apart.
  const std::string other = TempPath("other.csv").toStdString();
  {
    std::ofstream out(other, std::ios::binary);
    out << "Gamma;;0;;0;;021234;5\r\nZeta;;0;;0;;0555;5\r\n";
  }
  // The steps run in one dialog, each starting from the book the step before left. The real change
  // comes last, since the first two expect the original names.
  struct Step {
    const char* what;
    std::string file;       // typed into the settings' book field
    int answer;
    std::vector<std::string> names;
  } steps[] = {
      {"cancelled", other, IDCANCEL, {"Alpha", "Beta", "Gamma"}},
      {"same book", bookPath_, IDOK, {"Alpha", "Beta", "Gamma"}},
      {"another book", other, IDOK, {"Gamma", "Zeta"}},
  };
  RunConnDlg([&](CConnDlg& d) {
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      // Kept only to compare addresses: the same object afterwards means that the book was not
      // loaded again.
      CConnectionBook* bookBefore = d.Book();
      platform::Dialog::SetModalHook<CConnsetDlg>([&](CConnsetDlg& set) {
        set.SetItemText(CConnsetDlg::IDC_BOOK_FILE, s.file);
        set.PressButton(s.answer);
        return set.result();
      });
      d.PressButton(CConnDlg::IDC_SETTINGS);
      EXPECT_EQ(ListNames(d), s.names);
      // After a real change the old object may be gone, and a new one could even get its address,
      // so nothing is said about the pointer in that case.
      if (s.answer != IDOK || s.file == bookPath_) {
        EXPECT_EQ(d.Book(), bookBefore);
      }
      // The last entry used is selected in the new book too.
      ASSERT_NE(d.ShownEntry(), nullptr);
      EXPECT_EQ(d.ShownEntry()->Name, "Gamma");
    }
    EXPECT_EQ(d.BookPath(), other);
  });
}

TEST_F(ConnDlgTest, ANewBookFileIsLoadedEvenUnderTheSameName) {
  WriteBook(kBook);
  WriteConnSetting(kSettingLastName, "Alpha");
  RunConnDlg([&](CConnDlg& d) {
    // The chooser stands in for the file window and picks the path already in use. Comparing the
    // old and new paths would show no difference, yet the file's contents have changed.
    SetBookFileChooser([&](QWidget*, const BookFileRequest&) { return std::optional<std::string>(bookPath_); });
    platform::Dialog::SetModalHook<CConnsetDlg>([&](CConnsetDlg& set) {
      set.PressButton(CConnsetDlg::IDC_NEW_FILE);  // empties the book in use
      set.PressButton(IDOK);
      return set.result();
    });
    d.PressButton(CConnDlg::IDC_SETTINGS);
    // Had the old book stayed in memory, its three names would still be listed.
    EXPECT_TRUE(ListNames(d).empty());
    EXPECT_EQ(d.ShownEntry(), nullptr);
    EXPECT_EQ(EnabledModes(d), "00000");
  });
}

}  // namespace

namespace {

// The component's windows speak the interface language chosen, as every other
// window does; the Italian texts are the component's own.
TEST_F(ConnDlgTest, TheWindowsFollowTheInterfaceLanguage) {
  WriteBook({"Office;2130706433;40000;4294967295;65535;;;1"});
  struct Shown {
    std::string connectTitle, connectButton, deleteButton, editTitle, editCreate, settingsTitle, browse;
  };
  // Opens the three dialogs in one language and collects their texts. The language is set before
  // the connect dialog is created, and both hooks answer Cancel, so nothing is saved between the
  // two runs.
  auto shownIn = [&](int language) {
    platform::SetUiLanguage(language);
    Shown s;
    RunConnDlg([&](CConnDlg& d) {
      s.connectTitle = d.windowTitle().toStdString();
      s.connectButton = d.GetItemText(platform::IDOK);
      s.deleteButton = d.GetItemText(CConnDlg::IDC_DELETE);
      platform::Dialog::SetModalHook<CConnEdit>([&](CConnEdit& e) {
        s.editTitle = e.windowTitle().toStdString();
        s.editCreate = e.GetItemText(platform::IDOK);
        return platform::IDCANCEL;
      });
      d.PressButton(CConnDlg::IDC_ADD);
      platform::Dialog::SetModalHook<CConnsetDlg>([&](CConnsetDlg& c) {
        s.settingsTitle = c.windowTitle().toStdString();
        s.browse = c.GetItemText(CConnsetDlg::IDC_BROWSE);
        return platform::IDCANCEL;
      });
      d.PressButton(CConnDlg::IDC_SETTINGS);
      return;
    });
    // The language applies to the whole program, and other tests compare English texts, so it is
    // put back before returning.
    platform::SetUiLanguage(platform::kLangEnglish);
    return s;
  };
  const Shown english = shownIn(platform::kLangEnglish);
  EXPECT_EQ(english.connectTitle, "Connection to a remote system");
  EXPECT_EQ(english.connectButton, "Connect");
  EXPECT_EQ(english.deleteButton, "Delete");
  EXPECT_EQ(english.editTitle, "Create new connection");
  EXPECT_EQ(english.editCreate, "Create");
  EXPECT_EQ(english.settingsTitle, "General connection settings");
  EXPECT_EQ(english.browse, "Browse...");
  const Shown italian = shownIn(platform::kLangItalian);
  EXPECT_EQ(italian.connectTitle, "Connessione a sistema remoto");
  EXPECT_EQ(italian.connectButton, "Connetti");
  EXPECT_EQ(italian.deleteButton, "Elimina");
  EXPECT_EQ(italian.editTitle, "Crea nuova connessione");
  EXPECT_EQ(italian.editCreate, "Crea");
  EXPECT_EQ(italian.settingsTitle, "Impostazioni generali di connessione");
  EXPECT_EQ(italian.browse, "Sfoglia...");
}

}  // namespace
