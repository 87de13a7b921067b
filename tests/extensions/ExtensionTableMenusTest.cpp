// The menus of the extension table for a selection, the copy and paste of
// settings, the confirmation of "CLI with base number", the selection of
// shown rows and the operations that other tables call.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "ExtensionTableFixture.h"
#include "image/ConfigImage.h"
#include "ip/ui/IpPhone.h"
#include "connection/LinkState.h"
#include "rules/ExtensionLinks.h"
#include "rules/VoiceMailAssignments.h"
#include "extensions/ui/AssociatedChecks.h"
#include "extensions/ui/CliBaseNumber.h"
#include "extensions/ui/ExtParam.h"
#include "extensions/ui/ExtensionPage.h"
#include "extensions/ui/ExtensionSheet.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/Prompts.h"
#include "platform/ui/PropertySheet.h"
#include "platform/Texts.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "store/DataMem.h"
#include "support/FakeLink.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace extension_table_menus_test {
namespace {

constexpr std::uint16_t kA = 0x8001;        // "201", company 0
constexpr std::uint16_t kB = 0x8002;        // "202", company 0
constexpr std::uint16_t kRemote = 0x8403;   // "1003" on node 1
constexpr std::uint16_t kIp5 = 0x8004;      // "204" IP phone model 5
constexpr std::uint16_t kIp7 = 0x8005;      // "205" IP phone model 7
constexpr std::uint16_t kSoft = 0x8006;     // "206" soft phone "SU"
constexpr std::uint16_t kOther = 0x8007;    // "207" company 1
constexpr std::uint16_t kPreReg = 0x8008;   // "208" pre-registered IP phone
constexpr std::uint16_t kTestPort = 0x8010; // "210" on the TEST port

class ExtensionTableMenusTest : public testsupport::ExtensionTableFixture {
 protected:
  void SetUp() override {
    ExtensionTableFixture::SetUp();
    FeedModeNames(0, 3);
    FeedModeNames(1, 2);
    AddExtension(kA, 0x0101, "201", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    AddExtension(kRemote, 0x0103, "1003");
    AddExtension(kIp5, 0x0200, "204");
    Feed(0x11D, kIp5, "c0a8000a");
    FeedNumber(0x118, kIp5, 5);
    AddExtension(kIp7, 0x0200, "205");
    Feed(0x11D, kIp7, "c0a8000b");
    FeedNumber(0x118, kIp7, 7);
    AddExtension(kSoft, 0x0104, "206");
    FeedNumber(0x111, kSoft, 0x800000);
    AddExtension(kOther, 0x0105, "207");
    FeedNumber(0x12F, kOther, 1);
    AddExtension(kPreReg, 0x0106, "208");
    FeedNumber(0x117, kPreReg, 0x10);
    AddExtension(kTestPort, 0xFEF8, "210");
    ShowView(kViewDefault);
  }
  bool Enabled(unsigned command) const { return tree->extensions.IsMenuCommandEnabled(command); }

  // The commands of the root and leaf menus, the view-mode submenu included.
  std::vector<unsigned> MenuCommands() const {
    std::vector<unsigned> commands;
    for (QMenu* menu : {tree->extensions.rootMenu, tree->extensions.leafMenu})
      for (QAction* action : menu->actions()) {
        const QList<QAction*> items = action->menu() ? action->menu()->actions() : QList<QAction*>{action};
        for (QAction* item : items)
          if (!item->isSeparator()) commands.push_back(item->property("command").toUInt());
      }
    return commands;
  }

  // Runs, as the tree does, every enabled item that opens a dialog or a page
  // (all but the views, the copies and Paste) in each view, for several
  // selections, profiles and link states; returns those after which
  // `opened` had not grown.
  std::vector<std::string> EnabledItemsOpeningNothing(const int& opened) {
    struct State {
      int profile;
      bool connected;
    };
    const State states[] = {{1, false}, {3, false}, {0, true}};
    const std::vector<std::vector<std::uint16_t>> selections = {
        {}, {kA}, {kA, kB}, {kRemote}, {kIp5}, {kPreReg}, {kServiceExtHdlcKey}};
    std::vector<std::string> found;
    for (const State& state : states) {
      theApp().ProfileLevel = state.profile;
      connection::SetLinkState(state.connected ? 1 : 0xFF);
      for (const ExtensionViewInfo& view : kExtensionViews) {
        for (std::size_t s = 0; s < selections.size(); ++s) {
          // Every view for one and two extensions offline as an installer;
          // the other selections and states in the default view (all of them
          // everywhere takes minutes under the sanitizers).
          const bool firstState = &state == &states[0];
          if (view.command != kViewDefault && !(firstState && (s == 1 || s == 2))) continue;
          ShowView(view.command);
          Select(selections[s]);
          for (unsigned command : MenuCommands()) {
            if (FindExtensionView(command) >= 0 || FindExtensionCopy(command) || command == kCmdPaste) continue;
            if (!Enabled(command)) continue;
            const int before = opened;
            Table().OnCommand(command);
            if (opened == before)
              found.push_back("command " + std::to_string(command) + ", view " + std::to_string(view.command) +
                              ", selection " + std::to_string(s) + ", profile " + std::to_string(state.profile));
            Select(selections[s]);
          }
        }
      }
    }
    connection::SetLinkState(0xFF);
    return found;
  }
};

TEST_F(ExtensionTableMenusTest, MenuRulesForTheSelection) {
  const unsigned kOptions = 32794, kParams = 32795, kRoutesPage = 32797, kBarringPage = 32798, kKeys = 32800,
                 kDirectory = 32801, kDiversions = 32802, kAcd = 32803, kIpPage = 32854, kDdi = 32872,
                 kMobility = 32858, kAlarms = 32796, kAnswer = 32799, kMessages = 32804, kTimeouts = 32856,
                 kShared = 32865;
  struct Case {
    const char* name;
    std::vector<std::uint16_t> selection;
    int profile;
    bool connected;
    std::map<unsigned, bool> expected;
  };
  const Case cases[] = {
      {"two different IP models", {kIp5, kIp7}, 1, false, {{kKeys, false}, {kOptions, true}, {kCmdExtModify, false}}},
      // Keys need an IP phone with keys or a local "SU"/"SH" software phone.
      {"a software phone", {kSoft}, 1, false, {{kKeys, true}}},
      {"plain and soft phone of one company", {kA, kSoft}, 1, false, {{kKeys, false}, {kRoutesPage, false}}},
      {"other company", {kA, kOther}, 1, false, {{kKeys, false}}},
      {"one remote extension",
       {kRemote},
       1,
       false,
       {{kOptions, true}, {kParams, true}, {kKeys, false}, {kAcd, true}, {kMobility, true}, {kTimeouts, true},
        {kRoutesPage, false}, {kBarringPage, false}, {kDirectory, false}, {kDiversions, false}, {kDdi, false},
        {kAlarms, false}, {kMessages, false}, {kShared, false}, {kCmdExtRenumber, false}, {kCmdExtModify, true},
        {kCmdCopyRoutes, false}, {kCmdCopyBarring, false}, {kCmdCopyAnswerGroups, true}, {kCmdExtErase, true}}},
      {"two local extensions",
       {kA, kB},
       1,
       false,
       {{kCmdExtModify, false}, {kOptions, true}, {kRoutesPage, false}, {kAnswer, false}, {kDiversions, true},
        {kCmdExtRenumber, true}, {kCmdCopyRoutes, false}, {kCmdCopyAnswerGroups, false}}},
      {"nothing selected",
       {},
       1,
       false,
       {{kOptions, false}, {kCmdExtErase, false}, {kCmdExtRenumber, false}, {kCmdExtModify, false}, {kCmdExtAdd, true},
        {kCmdPaste, false}}},
      {"IP phone page", {kA}, 1, false, {{kIpPage, false}, {kCmdCopyRoutes, true}}},
      {"IP phone page, phone", {kIp5}, 1, false, {{kIpPage, true}}},
      {"IP phone page, pre-registered", {kPreReg}, 1, false, {{kIpPage, true}}},
      {"service extension 4999", {kServiceExtHdlcKey}, 2, false, {{kCmdExtErase, false}, {kOptions, true}}},
      {"service extension 4999, maker", {kServiceExtHdlcKey}, 3, false, {{kCmdExtErase, true}}},
      {"test-port extension", {kTestPort, kA}, 2, false, {{kCmdExtErase, false}}},
      {"User while connected",
       {kA},
       0,
       true,
       {{kCmdExtAdd, false}, {kCmdExtErase, false}, {kCmdExtRenumber, false}, {kOptions, false},
        {kCmdCopyAnswerGroups, false}, {kCmdExtModify, true}}},
      {"User off line", {kA}, 0, false, {{kCmdExtAdd, true}, {kCmdExtErase, true}, {kOptions, true}}},
  };
  // Every page and dialog is built: the selection, profile and link decide.
  for (const ExtensionPageInfo& page : kExtensionPages)
    ASSERT_NE(FindPageRow(ExtensionSheetPages(), page.command), nullptr) << page.command;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    theApp().ProfileLevel = c.profile;
    connection::SetLinkState(c.connected ? 1 : 0xFF);
    ShowView(kViewDefault);  // leaves for the profile
    Select(c.selection);
    for (const auto& [command, enabled] : c.expected) EXPECT_EQ(Enabled(command), enabled) << command;
    EXPECT_EQ(Table().IsViewModeMenuEnabled(), !(c.connected && c.profile == 0));
    // The Delete key asks the same rule as the menu.
    EXPECT_EQ(Table().CanEraseSelection(), Enabled(kCmdExtErase));
  }
}

TEST_F(ExtensionTableMenusTest, NoEnabledItemOpensNothing) {
  int opened = 0;
  platform::Dialog::SetFallbackModalHook([&opened](platform::Dialog&) {
    ++opened;
    return platform::IDCANCEL;
  });
  // What is not built stays grey: the pages without a page. Add, Erase,
  // Modify and Ri-Number open their dialogs, the built pages the sheet.
  EXPECT_EQ(EnabledItemsOpeningNothing(opened), std::vector<std::string>{});
  theApp().ProfileLevel = 1;
  Select({kIp5});
  for (unsigned command : {kCmdExtAdd, kCmdExtErase, kCmdExtModify, kCmdExtRenumber, kCmdExtOptionsPage, 32802u, 32854u})
    EXPECT_TRUE(Enabled(command)) << command;
  Select({kRemote});
  EXPECT_TRUE(Enabled(kCmdExtOptionsPage));
  EXPECT_FALSE(Enabled(32802));  // the diversions of another system are its own

  // A page lights up once its row is in the table (the rule the menu asks of
  // the program's table), and opens.
  std::vector<RecordPageRow> rows;
  for (const RecordPageRow& row : ExtensionSheetPages())
    if (row.command != 32795) rows.push_back(row);
  const RecordPageRow parameters = *FindPageRow(ExtensionSheetPages(), 32795);
  Select({kA});
  EXPECT_FALSE(IsPageOffered(rows, 32795, Table().SheetContext()));
  rows.push_back(parameters);
  EXPECT_TRUE(IsPageOffered(rows, 32795, Table().SheetContext()));
  EXPECT_TRUE(Enabled(32795));
  EXPECT_FALSE(Enabled(32854));  // "201" has no IP phone
  platform::Dialog::ClearModalHooks();
}

TEST_F(ExtensionTableMenusTest, APageCommandOpensTheSheetOnlyWhenItsItemIsEnabled) {
  int opened = 0;
  platform::Dialog::SetModalHook<CRecordSheet>([&opened](platform::PropertySheet&) {
    ++opened;
    return platform::IDCANCEL;
  });
  constexpr unsigned kRoutesPage = 32797, kDiversionsPage = 32802;
  struct Case {
    const char* name;
    std::vector<std::uint16_t> selection;
    int profile;
    bool connected;
    unsigned command;
    bool opens;
  };
  const Case cases[] = {
      {"routes of one extension", {kA}, 1, false, kRoutesPage, true},
      {"routes of two extensions", {kA, kB}, 1, false, kRoutesPage, false},
      {"diversions of another system's extension", {kRemote}, 1, false, kDiversionsPage, false},
      {"options for the User profile off line", {kA}, 0, false, kCmdExtOptionsPage, true},
      {"options for the User profile while connected", {kA}, 0, true, kCmdExtOptionsPage, false},
      {"routes for the User profile while connected", {kA}, 0, true, kRoutesPage, false},
      {"options for the installer while connected", {kA}, 1, true, kCmdExtOptionsPage, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    theApp().ProfileLevel = c.profile;
    connection::SetLinkState(c.connected ? 1 : 0xFF);
    Select(c.selection);
    EXPECT_EQ(Enabled(c.command), c.opens);
    opened = 0;
    EXPECT_TRUE(Table().OnCommand(c.command));  // the table's command, taken whether it opens or not
    EXPECT_EQ(opened, c.opens ? 1 : 0);
  }
  connection::SetLinkState(0xFF);
  platform::Dialog::ClearModalHooks();
}

TEST_F(ExtensionTableMenusTest, PasteRoutesOnTheModesOfTheTargetCompany) {
  platform::SetExtraTexts({{1130, "Paste \"Routes\"", "Incolla \"Instradamenti\""}});
  const std::uint32_t routes[] = {0x3, 0x5, 0x7, 0x9};
  for (std::uint16_t m = 0; m < 4; ++m) FeedNumber(0x1F0 | m, kA, routes[m]);
  FeedNumber(0x114, kA, 0x301);
  FeedNumber(0x1F3, kB, 0xFF);
  Select({kA});
  Table().OnCommand(kCmdCopyRoutes);
  EXPECT_EQ(Table().CopySource(), kCmdCopyRoutes);
  EXPECT_EQ(Table().CopySourceKey(), kA);
  EXPECT_EQ(Table().MenuCommandText(kCmdPaste), "Paste \"Routes\"");
  EXPECT_EQ(Stored(0x1F0, kB), "<none>");  // copying writes nothing

  Select({kB});
  EXPECT_TRUE(Enabled(kCmdPaste));
  EXPECT_TRUE(Table().OnCommand(kCmdPaste));
  EXPECT_EQ(Stored(0x1F0, kB), "3");
  EXPECT_EQ(Stored(0x1F1, kB), "5");
  EXPECT_EQ(Stored(0x1F2, kB), "7");
  EXPECT_EQ(Stored(0x114, kB), "301");
  EXPECT_EQ(Stored(0x1F3, kB), "ff");  // mode 3 is not one of the company's
  const CExtension& b = *TheConfigImage().extensions.FindByKey(kB);
  EXPECT_EQ(b.routes[2], 0x7u);
  EXPECT_EQ(b.routes[3], 0xFFu);
  EXPECT_EQ(b.defaultRoute, 0x301);
  EXPECT_EQ(Table().CopySource(), kCmdCopyRoutes);  // the source stays for further pastes

  // Routes of one company cannot go onto a selection of two companies.
  Select({kB, kOther});
  EXPECT_FALSE(Enabled(kCmdPaste));
}

TEST_F(ExtensionTableMenusTest, PasteBarringAndAnswerGroups) {
  for (std::uint16_t m = 0; m < 3; ++m) {
    FeedNumber(0x1C0 | m, kA, 0x10u + m);
    FeedNumber(0x1D0 | m, kA, 0x20u + m);
    FeedNumber(0x1E0 | m, kA, 0x30u + m);
  }
  FeedNumber(0x109, kA, 0x804);
  Select({kA});
  Table().OnCommand(kCmdCopyBarring);
  Select({kB});
  EXPECT_TRUE(Table().Paste());
  EXPECT_EQ(Stored(0x1C2, kB), "12");
  EXPECT_EQ(Stored(0x1D1, kB), "21");
  EXPECT_EQ(Stored(0x1E0, kB), "30");
  EXPECT_EQ(Stored(0x109, kB), "<none>");

  // Answer groups go to extensions of any company.
  Select({kA});
  Table().OnCommand(kCmdCopyAnswerGroups);
  Select({kOther, kB});
  EXPECT_TRUE(Enabled(kCmdPaste));
  EXPECT_TRUE(Table().Paste());
  EXPECT_EQ(Stored(0x109, kOther), "804");
  EXPECT_EQ(Stored(0x109, kB), "804");
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kOther)->answerGroups, 0x804u);
}

TEST_F(ExtensionTableMenusTest, PasteWithAVanishedSourceWritesNothing) {
  FeedNumber(0x109, kA, 0x804);
  Select({kA});
  Table().OnCommand(kCmdCopyAnswerGroups);
  // The source is erased meanwhile: its items, then its record.
  testsupport::DropDataItems(kA, [](std::uint16_t) { return true; });
  TheConfigImage().extensions.RemoveRecord(kA);
  ShowView(kViewDefault);
  Select({kB});
  Prompts().Expect(platform::IDOK, "Error executing Paste command!");
  EXPECT_FALSE(Table().Paste());
  EXPECT_EQ(Stored(0x109, kB), "<none>");
  EXPECT_TRUE(Prompts().AllAnswered());

  // A new configuration (its items, then its tables) forgets the copy source.
  ClearDataMem(CLEAR_ALL);
  tree->DestroyTables();
  EXPECT_EQ(Table().CopySource(), 0u);
}

TEST_F(ExtensionTableMenusTest, ConfirmCliBaseNumberAsksForEveryOtherExtensionOnThePort) {
  AddExtension(0x8011, 0x0101, "211", "X");
  AddExtension(0x8012, 0x0101, "212");
  AddExtension(0x8013, 0x0101, "213");
  FeedNumber(0x111, 0x8011, 0x400 | 0x2);
  FeedNumber(0x111, 0x8012, 0x400);
  FeedNumber(0x111, 0x8020, 0x400);  // another port
  ShowView(kViewDefault);
  Select({kA});

  // A No stops at once and changes nothing.
  Prompts().Expect(platform::IDYES, "for the extension 211-X.");
  Prompts().Expect(platform::IDNO, "212");
  EXPECT_FALSE(ConfirmCliBaseN(SelectedExtensions()));
  EXPECT_EQ(Stored(0x111, 0x8011), "402");
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8012)->options, 0x400u);

  // Every Yes: still nothing written; the save clears the option there.
  Prompts().Expect(platform::IDYES, "211");
  Prompts().Expect(platform::IDYES, "212");
  EXPECT_TRUE(ConfirmCliBaseN(SelectedExtensions()));
  EXPECT_EQ(Stored(0x111, 0x8011), "402");
  EXPECT_TRUE(ClearCliBaseN(kA));
  EXPECT_EQ(Stored(0x111, 0x8011), "2");
  EXPECT_EQ(Stored(0x111, 0x8020), "400");
  EXPECT_EQ(Stored(0x111, 0x8012), "0");
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8011)->options, 0x2u);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_NE(Prompts().Texts().back().find("Do you want to continue?"), std::string::npos);
}

TEST_F(ExtensionTableMenusTest, SelectedLeavesNameTheirRecordsPastHiddenOnes) {
  // Profile 1: the service extensions 4998 and 4999 and the TEST-port one are
  // hidden; records by number: 201 202 204 205 206 207 208 210 1003 4998 4999.
  ShowView(kViewDefault);
  std::vector<std::string> leaves;
  for (int i = 0; i < Table().LeafCount(); ++i) leaves.push_back(Table().RecordOfLeaf(i)->number);
  ASSERT_EQ(leaves, (std::vector<std::string>{"201", "202", "204", "205", "206", "207", "208", "1003"}));
  Select({kA, kRemote});  // leaves 0 and 7
  const std::vector<const CExtension*> selected = Table().SelectedRecords();
  ASSERT_EQ(selected.size(), 2u);
  EXPECT_EQ(selected[0]->number, "201");
  EXPECT_EQ(selected[1]->number, "1003");
  EXPECT_EQ(TheConfigImage().extensions.Records()[8], selected[1]);  // the hidden "210" sits before it
}

TEST_F(ExtensionTableMenusTest, PageCommandsOpenOnlyPagesWithARow) {
  Select({kA});
  EXPECT_FALSE(Enabled(32854));  // "201" has no IP phone: the IP-phone page is not offered
  std::vector<std::string> titles;
  platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet& sheet) {
    titles.push_back(sheet.windowTitle().toStdString());
    // Every page of the program's table that the selection allows (not the
    // IP-phone page: "201" has no IP phone), on the parameters page.
    int expected = 0;
    int parameters = -1;
    for (const RecordPageRow& row : ExtensionSheetPages()) {
      if (!IsRowOffered(row, Table().SheetContext())) continue;
      if (row.command == 32795) parameters = expected;
      ++expected;
    }
    EXPECT_FALSE(Table().IsPageAllowed(EP_IP_PHONE));
    EXPECT_EQ(sheet.PageCount(), expected);
    for (int i = 0; i < sheet.PageCount(); ++i) EXPECT_EQ(dynamic_cast<CIpPhone*>(sheet.Page(i)), nullptr) << i;
    EXPECT_EQ(sheet.ActiveIndex(), parameters);
    EXPECT_NE(dynamic_cast<CExtParam*>(sheet.ActivePage()), nullptr);
    sheet.PressButton(platform::IDCANCEL);
    return sheet.result();
  });
  Table().OnCommand(32795);
  EXPECT_EQ(titles, std::vector<std::string>{"Ext. 201-Anna"});
  // (A saved page whose row asks for a reset notes the pending reset: the
  // record sheet's rule, which the extension sheet runs.)
  platform::Dialog::ClearModalHooks();
}

TEST_F(ExtensionTableMenusTest, OperationsOnDiversionsMessagesAndPorts) {
  FeedNumber(0x408, kA, kB);
  FeedNumber(0x401, kA, kB);
  Feed(0x409, kOther, "0612");  // list slot: untouched by key clearing
  FeedNumber(0x407, kOther, kB);
  EXPECT_TRUE(TheConfigImage().extensions.DeleteDiversionsTo(kB));
  EXPECT_EQ(Stored(0x408, kA), "<none>");
  EXPECT_EQ(Stored(0x401, kA), "<none>");
  EXPECT_EQ(Stored(0x407, kOther), "<none>");
  EXPECT_EQ(Stored(0x409, kOther), "0612");
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kOther)->followMe.set, 0);

  Feed(0x110, kA, "Back soon");
  FeedNumber(0x112, kA, 0x10);
  FeedNumber(0x112, kB, 0x14);
  EXPECT_TRUE(TheConfigImage().extensions.ClearDndAndMessage({kA, kB, 0x8FFF}));
  EXPECT_EQ(Stored(0x110, kA), "<none>");
  EXPECT_EQ(Stored(0x112, kA), "<none>");  // 0 deletes the item
  EXPECT_EQ(Stored(0x112, kB), "4");
  EXPECT_TRUE(TheConfigImage().extensions.FindByKey(kA)->message.empty());

  Feed(0x116, kA, "9001\x7f" "3c");
  Feed(0x116, kTestPort, "9001");
  std::vector<std::uint16_t> linked;
  for (const VoiceMailRow& row : AssignedToVoiceMail(0x9001)) linked.push_back(row.key);
  EXPECT_EQ(linked, std::vector<std::uint16_t>{kA});

  // Keys over another extension: same port and not an IP port.
  AddExtension(0x8030, 0x0101, "230");
  EXPECT_TRUE(TheConfigImage().extensions.CanProgramOver(kA, kA, false));
  EXPECT_TRUE(TheConfigImage().extensions.CanProgramOver(kA, 0x8030, false));
  EXPECT_FALSE(TheConfigImage().extensions.CanProgramOver(kA, kB, false));
  EXPECT_FALSE(TheConfigImage().extensions.CanProgramOver(kA, 0x8FFF, false));
  AddExtension(0x8430, 0x0101, "1030");  // node 1's port 1/01 is another port
  EXPECT_FALSE(TheConfigImage().extensions.CanProgramOver(kA, 0x8430, false));
  Prompts().Expect(platform::IDOK, "The extension 230 cannot be programmed over itself!");
  EXPECT_TRUE(TheConfigImage().extensions.CanProgramOver(kA, 0x8030, true));

  Select({kB});
  FeedNumber(0x433, kA, kB);  // 201 names 202 as its associated extension
  EXPECT_FALSE(CheckDiversionLoop(SelectedExtensions(), true, kA));
  EXPECT_TRUE(CheckDiversionLoop(SelectedExtensions(), true, kOther));
  EXPECT_FALSE(CheckAssociated(SelectedExtensions(), "Anna"));
  EXPECT_TRUE(CheckAssociated(SelectedExtensions(), "207"));
  FeedNumber(0x2404, 0x2001, kA);  // 201 is a member of group 0x2001
  EXPECT_FALSE(CheckDiversionLoop(SelectedExtensions(), false, 0x2001));
}

TEST_F(ExtensionTableMenusTest, SheetTitleAndChooser) {
  Select({kA});
  EXPECT_EQ(Table().SheetTitle(), "Ext. 201-Anna");
  Select({kA, kB, kRemote});
  EXPECT_EQ(Table().SheetTitle(), "Extensions 201,202,1003");
  FeedNumber(0x433, kB, kA);  // 202 names 201: 201 is no longer free
  QComboBox combo;
  Table().FillChooser(&combo, nullptr, {kSoft}, true, true);
  std::vector<std::string> rows;
  for (int i = 0; i < combo.count(); ++i) rows.push_back(combo.itemText(i).toStdString());
  EXPECT_EQ(rows, (std::vector<std::string>{"202-Bruno", "204", "205", "207", "208"}));
  EXPECT_EQ(combo.itemData(0).toUInt(), kB);
}

}  // namespace
}  // namespace extension_table_menus_test
