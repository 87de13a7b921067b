// The command tables of the main menu, the dispatcher, the enable rules, the
// view-mode marks and the application's own messages.
#include <gtest/gtest.h>

#include <cctype>

#include <set>
#include <vector>

#include "connection/LinkState.h"
#include "groups/ui/CpChoo.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "shell/AppCommands.h"
#include "kit/AppMessages.h"
#include "shell/AppViews.h"
#include "shell/MainMenus.h"
#include "shell/MainToolbars.h"
#include "kit/NexaloApp.h"
#include "kit/ViewModeMenus.h"
#include "image/ConfigImage.h"
#include "support/AppFixture.h"
#include "support/ItemFeed.h"
#include "support/TreeDriving.h"

namespace {

using testsupport::AppFixture;

// Records the messages a pane would receive.
struct RecordingTarget : platform::MessageTarget {
  // Copies of the three arguments of one delivered message, so a test can check them after the
  // queue has been drained.
  struct Message {
    unsigned id;
    platform::WPARAM wParam;
    platform::LPARAM lParam;
  };
  // Kept in order of delivery: a test can tell by index which call posted which message.
  std::vector<Message> received;
  void OnMessage(unsigned m, platform::WPARAM w, platform::LPARAM l) override { received.push_back({m, w, l}); }
};

// A separator stays in the result as its command id 0, so comparing the whole vector checks the
// place of every separator as well as the order of the commands.
std::vector<unsigned> PopupIds(const MenuPopupDef& popup) {
  std::vector<unsigned> ids;
  for (const MenuItemDef& item : popup.items) ids.push_back(item.commandId);
  return ids;
}

TEST(MenuTablesTest, EveryCommandSitsAtItsPlaceWithItsSeparators) {
  auto popups = MainMenuDefs();
  // Stops the test on a wrong count, because the lines below index popups 0 to 3 and the two title
  // arrays without a check of their own.
  ASSERT_EQ(popups.size(), 4u);
  EXPECT_EQ(PopupIds(popups[0]), (std::vector<unsigned>{32866, 0, 57607, 57609, 57606, 0, 32776, 32777, 32778, 0,
                                                        57665}));
  EXPECT_EQ(PopupIds(popups[1]),
            (std::vector<unsigned>{32772, 32773, 32853, 32774, 32775, 0, 32779, 32780, 0, 32781, 32782}));
  EXPECT_EQ(PopupIds(popups[2]), (std::vector<unsigned>{59392, 59393, 32868, 32829, 32831, 32838, 32861}));
  EXPECT_EQ(PopupIds(popups[3]), (std::vector<unsigned>{57664}));
  const char* english[] = {"&File", "&Pabx", "&View", "&?"};
  const char* italian[] = {"&File", "&Pabx", "&Visualizza", "&?"};
  for (std::size_t i = 0; i < popups.size(); ++i) {
    EXPECT_STREQ(popups[i].english, english[i]);
    EXPECT_STREQ(popups[i].italian, italian[i]);
  }
}

// The letter after the single "&" of a menu text (lower case), or 0 when the
// text has none or more than one.
char Mnemonic(const char* text) {
  const std::string s = text;
  const std::size_t amp = s.find('&');
  // "&Pabx" passes and gives 'p'. A text that ends in "&" has no letter to give, and a second "&"
  // anywhere after the first, as in "A && B", also gives 0.
  if (amp == std::string::npos || amp + 1 >= s.size() || s.find('&', amp + 1) != std::string::npos) return 0;
  // tolower is undefined for negative values, which an accented letter can be where char is
  // signed; the inner cast prevents that. Lower case makes "&View" and "&view" count as the same
  // mnemonic.
  return static_cast<char>(std::tolower(static_cast<unsigned char>(s[amp + 1])));
}

TEST(MenuTablesTest, EveryEntryOfEveryMenuHasItsOwnMnemonicInBothLanguages) {
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Italian");
    // Titles and entries are collected apart: a letter has to be unique among the titles, and
    // again within one popup, but two popups may use the same letter. Both sets start empty for
    // each language.
    std::set<char> bar;
    for (const MenuPopupDef& popup : MainMenuDefs()) {
      const char* title = english ? popup.english : popup.italian;
      SCOPED_TRACE(title);
      EXPECT_NE(Mnemonic(title), 0);
      // insert reports false in second when the letter is already there, so the check and the
      // collecting are one step.
      EXPECT_TRUE(bar.insert(Mnemonic(title)).second);
      std::set<char> letters;
      for (const MenuItemDef& item : popup.items) {
        // Id 0 is a separator and needs no mnemonic.
        if (!item.commandId) continue;
        const char* text = english ? item.english : item.italian;
        const char letter = Mnemonic(text);
        EXPECT_NE(letter, 0) << text;
        EXPECT_TRUE(letters.insert(letter).second) << text << " shares its mnemonic";
      }
    }
  }
}

TEST(MenuTablesTest, EveryPromptExistsInBothLanguagesAndEveryButtonHasOne) {
  // Filled from the menus first, where a repeated id fails even across two popups. It then serves
  // as the lookup for the toolbar buttons and as the list of ids that must have a prompt.
  std::set<unsigned> commands;
  for (const MenuPopupDef& popup : MainMenuDefs()) {
    for (const MenuItemDef& item : popup.items) {
      if (item.commandId) {
        EXPECT_TRUE(commands.insert(item.commandId).second) << "twice: " << item.commandId;
      }
    }
  }
  for (unsigned id : MainToolbarButtons()) {
    if (id) {
      EXPECT_TRUE(commands.count(id)) << "button without menu item: " << id;
    }
  }
  // Added only after the toolbar check, so that it cannot pass there as a menu command. It is the
  // one button of the reset toolbar and needs its prompt too.
  commands.insert(kCmdResetPending);
  for (unsigned id : commands) {
    SCOPED_TRACE(id);
    unsigned prompt = CommandPromptId(id);
    // Without a prompt id there is no text to load, so the test ends here instead of looking up
    // string 0 in both languages.
    ASSERT_NE(prompt, 0u);
    EXPECT_FALSE(platform::LoadTextIn(prompt, platform::kLangEnglish).empty());
    EXPECT_FALSE(platform::LoadTextIn(prompt, platform::kLangItalian).empty());
  }
  EXPECT_EQ(CommandPromptId(32784), 0u);  // view-mode items have no prompt here
  // The size counts entries of 0 as well, which the loop above skips.
  EXPECT_EQ(MainToolbarButtons().size(), 21u);
  // Begin and end come from two separate calls, so the function has to hand out the same container
  // each time.
  EXPECT_EQ(std::vector<unsigned>(ResetToolbarButtons().begin(), ResetToolbarButtons().end()),
            std::vector<unsigned>{kCmdResetPending});
}

TEST(MenuRulesTest, EnableRulesFollowLinkProfileAndModification) {
  // One row is the complete input of a rule plus the expected answer, so no row depends on another
  // or on the state of the application.
  struct Case {
    unsigned id;
    bool connected;
    int profile;
    int modified;
    const char* path;
    int equipment;
    int diagnostic;
    bool enabled;
  };
  // Rows of one command mostly differ in the input that decides. Reset on line is refused at
  // profile 0 and allowed at 1. Save on Pabx needs either modified 1 or a path: (1, "") and (0,
  // "/home/u/a.mem") pass, (0, "") does not. Equipment is allowed when equipment is 0 or
  // diagnostic is 1, and Tables when equipment is 1.
  const Case cases[] = {
      {kCmdConnect, false, 0, 0, "", 1, 0, true},
      {kCmdConnect, true, 3, 0, "", 1, 0, false},
      {kCmdDisconnect, false, 3, 0, "", 1, 0, false},
      {kCmdDisconnect, true, 0, 0, "", 1, 0, true},
      {kCmdRefresh, true, 0, 0, "", 1, 0, true},
      {kCmdRefresh, false, 0, 0, "", 1, 0, false},
      {kCmdReset, true, 0, 0, "", 1, 0, false},
      {kCmdReset, true, 1, 0, "", 1, 0, true},
      {kCmdReset, false, 3, 0, "", 1, 0, false},
      {kCmdTableReset, true, 0, 0, "", 1, 0, false},
      {kCmdTableReset, true, 2, 0, "", 1, 0, true},
      {kCmdDateTime, true, 1, 0, "", 1, 0, true},
      {kCmdDateTime, false, 1, 0, "", 1, 0, false},
      // Save on Pabx: off line, above User, with something to save.
      {kCmdSaveOnPbx, false, 1, 1, "", 1, 0, true},
      {kCmdSaveOnPbx, false, 1, 0, "/home/u/a.mem", 1, 0, true},
      {kCmdSaveOnPbx, false, 1, 0, "", 1, 0, false},  // just connected and back: nothing changed
      {kCmdSaveOnPbx, false, 0, 1, "a.mem", 1, 0, false},
      {kCmdSaveOnPbx, true, 3, 1, "a.mem", 1, 0, false},
      // The right-hand column.
      {kCmdEquipment, false, 0, 0, "", 1, 0, false},
      {kCmdEquipment, false, 0, 0, "", 1, 1, true},
      {kCmdEquipment, false, 0, 0, "", 0, 0, true},
      {kCmdTables, false, 0, 0, "", 1, 0, true},
      {kCmdTables, false, 0, 0, "", 1, 1, true},
      {kCmdTables, false, 0, 0, "", 0, 0, false},
      {kCmdDiagnostic, true, 0, 0, "", 1, 0, true},
      {kCmdDiagnostic, true, 0, 0, "", 1, 1, false},
      {kCmdDiagnostic, false, 3, 0, "", 0, 0, false},
      // Always enabled.
      {kCmdLanguage, true, 0, 0, "", 1, 1, true},
      {kCmdReadFile, true, 0, 1, "", 0, 0, true},
      {kCmdUserProfile, false, 0, 0, "", 1, 0, true},
      {kCmdConfigOnDisconnect, true, 0, 0, "", 1, 0, true},
      {kCmdResetPending, false, 0, 0, "", 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " connected " << c.connected << " profile " << c.profile
                                    << " modified " << c.modified << " path '" << c.path << "' equipment "
                                    << c.equipment << " diagnostic " << c.diagnostic);
    // The rule reads only this context, which is why the test needs no fixture and no registered
    // handler. IsCommandEnabled asks for a handler as well.
    CommandContext context;
    context.connected = c.connected;
    context.profileLevel = c.profile;
    context.modifiedOffline = c.modified;
    context.configFilePath = c.path;
    context.equipmentShown = c.equipment;
    context.diagnosticMode = c.diagnostic;
    EXPECT_EQ(CommandRuleAllows(c.id, context), c.enabled);
  }
}

class MenuCommandsTest : public AppFixture {};

TEST_F(MenuCommandsTest, CommandsStayDisabledUntilAHandlerIsRegistered) {
  int runs = 0;
  // Relies on no handler being registered for this command at the start. Its rule allows it in any
  // state, so the missing handler is the only reason for the refusal.
  EXPECT_FALSE(IsCommandEnabled(kCmdReadFile));
  EXPECT_FALSE(OnCommand(kCmdReadFile));
  // Registering returns the handler that was there before; the first time that is an empty one,
  // which tests as false.
  EXPECT_FALSE(RegisterCommandHandler(kCmdReadFile, [&] { ++runs; }));
  EXPECT_TRUE(IsCommandEnabled(kCmdReadFile));
  EXPECT_TRUE(OnCommand(kCmdReadFile));
  EXPECT_EQ(runs, 1);
  // An empty handler takes the command away again and hands back the old one.
  CommandHandler old = RegisterCommandHandler(kCmdReadFile, nullptr);
  ASSERT_TRUE(old);
  EXPECT_FALSE(IsCommandEnabled(kCmdReadFile));
  EXPECT_FALSE(OnCommand(kCmdReadFile));
  // Still 1: neither taking the handler away nor the refused command ran it.
  EXPECT_EQ(runs, 1);
}

TEST_F(MenuCommandsTest, TheRuleIsCheckedAgainWhenTheCommandRuns) {
  // A toolbar button or accelerator that lags behind the link state runs nothing.
  int runs = 0;
  // The two handlers add different amounts, 1 here and 10 for Connect. The final 11 therefore
  // shows that each ran once and that both refused calls ran nothing.
  RegisterCommandHandler(kCmdDisconnect, [&] { ++runs; });
  RegisterCommandHandler(kCmdConnect, [&] { runs += 10; });
  EXPECT_FALSE(OnCommand(kCmdDisconnect));
  EXPECT_TRUE(OnCommand(kCmdConnect));
  // Only the link state changes; the handlers stay registered. The answers of both commands swap
  // because the rule is evaluated at the moment of the call.
  connection::SetLinkState(connection::LINK_ETHERNET_LAN);
  EXPECT_FALSE(OnCommand(kCmdConnect));
  EXPECT_TRUE(OnCommand(kCmdDisconnect));
  EXPECT_EQ(runs, 11);
}

TEST_F(MenuCommandsTest, MonitorsAreHiddenBeforeTheCommandsThatChangeTheConfiguration) {
  // The hook and the handlers write to the same log, so it shows the order too: "hide" has to come
  // before "run".
  std::vector<std::string> log;
  SetHidePopupsHook([&] { log.push_back("hide"); });
  const std::pair<unsigned, bool> cases[] = {
      {kCmdReadFile, true},       {kCmdSaveFile, true},          {kCmdNewConfiguration, true},
      {kCmdUserProfile, true},    {kCmdCheckConfiguration, true}, {kCmdTables, true},
      {kCmdLanguage, false},      {kCmdConnect, false},          {kCmdConfigOnDisconnect, false},
      {kCmdDocumentConfiguration, false}, {kCmdAbout, false},    {kCmdResetPending, false},
  };
  theApp().EquipmentShown = 1;  // Tables is enabled
  for (const auto& [id, hides] : cases) {
    SCOPED_TRACE(id);
    // The log lives across the rows, so without this the entries of the previous command would be
    // compared again.
    log.clear();
    RegisterCommandHandler(id, [&log] { log.push_back("run"); });
    // A disabled command would run nothing and leave the log empty. Every row therefore has to be
    // enabled in the state set up here, with the link down as Connect requires.
    ASSERT_TRUE(OnCommand(id));
    EXPECT_EQ(log, hides ? (std::vector<std::string>{"hide", "run"}) : std::vector<std::string>{"run"});
    // The predicate must agree with what the dispatcher just did for the same command.
    EXPECT_EQ(CommandHidesPopups(id), hides);
  }
}

TEST_F(MenuCommandsTest, ConfigOnDisconnectTogglesItsMark) {
  // Registers the handler of this command; without one OnCommand would return false.
  InstallViewCommands();
  EXPECT_FALSE(IsCommandChecked(kCmdConfigOnDisconnect));
  ASSERT_TRUE(OnCommand(kCmdConfigOnDisconnect));
  EXPECT_EQ(theApp().KeepConfigOnDisconnect, 1);
  EXPECT_TRUE(IsCommandChecked(kCmdConfigOnDisconnect));
  // The second run has to bring the flag back from 1 to 0, which tells a toggle from a handler
  // that merely sets it.
  ASSERT_TRUE(OnCommand(kCmdConfigOnDisconnect));
  EXPECT_EQ(theApp().KeepConfigOnDisconnect, 0);
  EXPECT_FALSE(IsCommandChecked(kCmdConfigOnDisconnect));
}

TEST_F(MenuCommandsTest, ViewModeMarksFollowTheShownFamily) {
  RecordingTarget tree;
  // Refresh messages for the tree now go to the recorder. They are posted, so nothing arrives
  // before the drain near the end of the test.
  ViewHooks().tree = &tree;
  EXPECT_EQ(CurrentViewModeItem(kExtensionFamily), 32784u);
  EXPECT_EQ(CurrentViewModeItem(2), 0u);  // trunk lines have no view-mode menu
  // An item that is not in the family's menu is refused.
  EXPECT_FALSE(SetCurrentViewModeItem(kGroupFamily, 32785));
  ASSERT_TRUE(SetCurrentViewModeItem(kGroupFamily, 32806));

  theApp().SelectedTableKind = kExtensionFamily;
  // The selected kind is set before each show call, so the two agree as they would after a choice
  // in the tree.
  ShowTableFamily(kExtensionFamily);
  EXPECT_TRUE(IsViewModeItemChecked(kExtensionFamily, 32784));
  EXPECT_EQ(testsupport::MarkedViewModeItems(kGroupFamily), 0);

  // Groups take over: the extension marks go, the group's current item is marked.
  theApp().SelectedTableKind = kGroupFamily;
  ShowTableFamily(kGroupFamily);
  EXPECT_EQ(theApp().TableFamily, kGroupFamily);
  EXPECT_EQ(testsupport::MarkedViewModeItems(kExtensionFamily), 0);
  EXPECT_TRUE(IsViewModeItemChecked(kGroupFamily, 32806));
  // Item 32784 exists in both families, so a mark belongs to the pair of family and item. Here it
  // must not show for the groups just because the extensions had it.
  EXPECT_FALSE(IsViewModeItemChecked(kGroupFamily, 32784));

  // A new current item moves the one mark of the family.
  ASSERT_TRUE(SetCurrentViewModeItem(kGroupFamily, 32790));
  // Shows the selected family again, which is still the groups, and posts the third of the five
  // refresh messages.
  ShowTables();
  EXPECT_TRUE(IsViewModeItemChecked(kGroupFamily, 32790));
  EXPECT_FALSE(IsViewModeItemChecked(kGroupFamily, 32806));

  // A table without a view-mode menu leaves every mark of the others off.
  theApp().SelectedTableKind = 5;
  ShowTableFamily(5);
  for (int kind : {kExtensionFamily, kGroupFamily, kTrunkNumberFamily}) EXPECT_EQ(testsupport::MarkedViewModeItems(kind), 0) << kind;

  theApp().SelectedTableKind = kGroupFamily;
  ShowTableFamily(kGroupFamily);
  EXPECT_EQ(testsupport::MarkedViewModeItems(kGroupFamily), 1);
  // Groups remain the selected kind, yet their mark goes, because no table is in view any more.
  // This call adds no refresh message.
  ShowEquipment();
  EXPECT_EQ(testsupport::MarkedViewModeItems(kGroupFamily), 0);

  platform::DrainPostedMessages();
  // One message for each of the four ShowTableFamily calls and one for ShowTables. Index 1 is the
  // first switch to the groups and index 3 the show of kind 5. The exact count also guards the
  // indexing below.
  ASSERT_EQ(tree.received.size(), 5u);
  for (const auto& m : tree.received) EXPECT_EQ(m.id, platform::WM_REFRESH_TABLE);
  EXPECT_EQ(tree.received[1].wParam, static_cast<platform::WPARAM>(kGroupFamily));
  EXPECT_EQ(tree.received[3].wParam, 5u);
  EXPECT_EQ(tree.received[3].lParam, 0);
}

TEST_F(MenuCommandsTest, PerCompanyViewsAskForTheCompanyWhenThereAreSeveral) {
  // companies includes company 0, so 1 means that there is nothing to choose from.
  struct Case {
    int kind;
    unsigned item;
    int companies;
    bool asks;
  };
  // The question needs both a per-company item and more than one company: 32787 asks with 3
  // companies but not with 1, and 32784 does not ask even with 4 or 5.
  const Case cases[] = {
      {kExtensionFamily, 32788, 2, true},    {kExtensionFamily, 32787, 3, true},
      {kExtensionFamily, 32787, 1, false},   {kExtensionFamily, 32784, 4, false},
      {kTrunkNumberFamily, 32875, 2, true},  {kTrunkNumberFamily, 32815, 2, true},
      {kTrunkNumberFamily, 32874, 2, true},  {kTrunkNumberFamily, 32816, 2, true},
      {kTrunkNumberFamily, 32813, 2, false}, {kGroupFamily, 32784, 5, false},
  };
  int asked = 0;
  // Plays the user in place of the modal loop: it picks an entry, presses OK and returns the
  // dialog's result. It also counts how often the dialog opens.
  platform::Dialog::SetModalHook<CCpChoo>([&](CCpChoo& dialog) {
    ++asked;
    // The choice comes before the column switches to the tables, and picks
    // a company of the list.
    EXPECT_EQ(theApp().EquipmentShown, 1);
    // Row 1 is company 1. Row 0 would leave the number at its starting value 0 and could not be
    // told from no choice at all.
    dialog.ComboSetCurSel(CCpChoo::kCompanyCombo, 1);
    dialog.PressButton(platform::IDOK);
    return dialog.result();
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.item << " " << c.companies);
    // Drops the current items left by the previous row before this row sets its own.
    ResetViewModeMenus();
    ASSERT_TRUE(SetCurrentViewModeItem(c.kind, c.item));
    // Company 0, then the companies whose name items are read.
    testsupport::EmptyConfiguration();
    // Starts at 1 because company 0 needs no name item: 3 companies load names 1 and 2, and 1
    // company loads none.
    for (int n = 1; n < c.companies; ++n)
      testsupport::LoadItemText(0x7001, static_cast<std::uint16_t>(n), "Company " + std::to_string(n));
    theApp().CurrentCompanyNumber = 0;
    asked = 0;
    // Starts from the equipment view, so ShowTables has a switch to make and the hook can see that
    // it has not happened yet.
    theApp().EquipmentShown = 1;
    theApp().SelectedTableKind = c.kind;
    ShowTables();
    EXPECT_EQ(asked, c.asks ? 1 : 0);
    EXPECT_EQ(theApp().CurrentCompanyNumber, c.asks ? 1 : 0);
    EXPECT_EQ(theApp().EquipmentShown, 0);
  }
  // The hook refers to the local counter, so it has to be removed before the test returns.
  platform::Dialog::SetModalHook<CCpChoo>(nullptr);
}

TEST_F(MenuCommandsTest, ApplicationMessagesReachTheirHandlers) {
  // Without a handler, 0x800D shows the text of the string id without an icon.
  Prompts().Expect(platform::IDOK, "Offline");
  // The box opens only in the drain, so the expected prompt and its answer have to be set up
  // before that.
  platform::PostMessageTo(AppMessageTarget(), platform::WM_MESSAGE_BOX_ID, 585, 0);
  platform::DrainPostedMessages();
  // Guards the access to the first prompt below.
  ASSERT_EQ(Prompts().Shown().size(), 1u);
  EXPECT_EQ(Prompts().Shown()[0].style & platform::kIconMask, 0u);

  std::vector<std::pair<platform::WPARAM, platform::LPARAM>> got;
  // The handler receives both parameters of the message unchanged, which the pair {3, 1} checks
  // below.
  RegisterAppMessageHandler(platform::WM_ASK_PROFILE, [&](platform::WPARAM w, platform::LPARAM l) {
    got.emplace_back(w, l);
  });
  platform::PostMessageTo(AppMessageTarget(), platform::WM_ASK_PROFILE, 3, 1);
  // Unlike the message box id, this message has no default action. It must reach neither the
  // handler of the other message nor the screen, so one entry in got and one prompt in all are
  // expected.
  platform::PostMessageTo(AppMessageTarget(), platform::WM_SHOW_T0_MONITOR, 4, 2);  // no handler: dropped
  platform::DrainPostedMessages();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (std::pair<platform::WPARAM, platform::LPARAM>{3, 1}));
  EXPECT_EQ(Prompts().Shown().size(), 1u);
}

}  // namespace
