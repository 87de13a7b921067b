// A walk over the extension table's menus (root, leaf and the view-mode list,
// in every view) for several selections, profiles and link states: every
// enabled command does what it names. A page command opens the sheet on its
// own page, a record command opens its dialog, a view command shows its view,
// a copy command arms the paste; a page command without a row in the page
// table is grey. The walk holds for whichever pages have a row.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "ExtensionTableFixture.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtensionSheet.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/ui/PropertySheet.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "shell/Tree.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace extension_menu_walk_test {
namespace {

constexpr std::uint16_t kA = 0x8001;       // "201", company 0
constexpr std::uint16_t kB = 0x8002;       // "202", company 0
constexpr std::uint16_t kRemote = 0x8403;  // "1003" on node 1
constexpr std::uint16_t kIp = 0x8004;      // "204" with an IP phone
constexpr std::uint16_t kPreReg = 0x8005;  // "205" pre-registered IP phone
constexpr std::uint16_t kOther = 0x8006;   // "206", company 1

class ExtensionMenuWalkTest : public testsupport::ExtensionTableFixture {
 protected:
  void SetUp() override {
    ExtensionTableFixture::SetUp();
    FeedModeNames(0, 3);
    FeedModeNames(1, 2);
    AddExtension(kA, 0x0101, "201", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    AddExtension(kRemote, 0x0103, "1003");
    AddExtension(kIp, 0x0200, "204");
    Feed(0x11D, kIp, "c0a8000a");
    FeedNumber(0x118, kIp, 5);
    AddExtension(kPreReg, 0x0104, "205");
    FeedNumber(0x117, kPreReg, 0x10);
    AddExtension(kOther, 0x0105, "206");
    FeedNumber(0x12F, kOther, 1);
    Feed(0x2302, 0x0300, "1");   // a route
    Feed(0x2C01, 0x0800, "\x7f");  // a barring table
    ShowView(kViewDefault);
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    connection::SetLinkState(0xFF);
    ExtensionTableFixture::TearDown();
  }

  // The commands of the root and leaf menus and of the view-mode list.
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

  // Every view is walked for one and for two extensions of the own system,
  // offline as an installer; every selection, profile and link state in the
  // default view. (Walking all of them in every view takes minutes under the
  // sanitizers and finds nothing more.)
  static bool WalkedInView(const ExtensionViewInfo& view, bool firstState, std::size_t selection) {
    return view.command == kViewDefault || (firstState && (selection == 1 || selection == 2));
  }

  // Runs every enabled command as the menu does (through the tree) and
  // returns a line for each one that did not do what it names.
  std::vector<std::string> Walk() {
    std::string openedPage;  // the class of the sheet's active page
    int dialogs = 0;
    platform::Dialog::SetModalHook<CRecordSheet>([&](platform::PropertySheet& sheet) {
      platform::PropertyPage* active = sheet.ActivePage();
      openedPage = active ? typeid(*active).name() : "no page";
      return platform::IDCANCEL;
    });
    platform::Dialog::SetFallbackModalHook([&](platform::Dialog&) {
      ++dialogs;
      return platform::IDCANCEL;
    });
    struct State {
      int profile;
      bool connected;
    };
    const State states[] = {{1, false}, {3, false}, {0, true}};
    const std::vector<std::vector<std::uint16_t>> selections = {{},        {kA},     {kA, kB},  {kRemote},
                                                                 {kIp},     {kPreReg}, {kA, kOther}, {kServiceExtHdlcKey}};
    std::vector<std::string> faults;
    for (const State& state : states) {
      theApp().ProfileLevel = state.profile;
      connection::SetLinkState(state.connected ? 1 : 0xFF);
      for (const ExtensionViewInfo& view : kExtensionViews) {
        for (std::size_t s = 0; s < selections.size(); ++s) {
          if (!WalkedInView(view, &state == &states[0], s)) continue;
          ShowView(view.command);
          const std::string where = ", view " + std::to_string(view.command) + ", selection " + std::to_string(s) +
                                    ", profile " + std::to_string(state.profile);
          for (unsigned command : MenuCommands()) {
            // The view again when a command changed it; the selection always.
            if (Table().CurrentViewIndex() != FindExtensionView(view.command)) ShowView(view.command);
            Select(selections[s]);
            const int page = FindExtensionPage(command);
            const RecordPageRow* row = page >= 0 ? FindPageRow(ExtensionSheetPages(), command) : nullptr;
            if (page >= 0 && !row && Table().IsMenuCommandEnabled(command))
              faults.push_back("page without a page enabled: " + std::to_string(command) + where);
            if (!Table().IsMenuCommandEnabled(command)) continue;
            // What the command should open, asked before it runs.
            std::string expectedPage;
            if (row) {
              std::unique_ptr<platform::PropertyPage> probe(row->make(Table().SheetContext()));
              platform::PropertyPage* made = probe.get();
              expectedPage = made ? typeid(*made).name() : "no page";
            }
            openedPage.clear();
            const int dialogsBefore = dialogs;
            tree->OnCommand(command, 0);
            platform::DrainPostedMessages();
            bool done = true;
            if (page >= 0)
              done = !openedPage.empty() && openedPage == expectedPage;
            else if (FindExtensionView(command) >= 0)
              done = Table().CurrentViewIndex() == FindExtensionView(command);
            else if (FindExtensionCopy(command))
              done = Table().CopySource() == command;
            else if (command != kCmdPaste)
              done = dialogs > dialogsBefore;
            if (!done) faults.push_back("command " + std::to_string(command) + where);
          }
        }
      }
    }
    connection::SetLinkState(0xFF);
    return faults;
  }
};

TEST_F(ExtensionMenuWalkTest, EveryEnabledCommandOpensWhatItNames) {
  EXPECT_EQ(Walk(), std::vector<std::string>{});
  EXPECT_TRUE(Prompts().AllAnswered());
  // The pages of this sheet are among those walked: one extension of the own
  // system offers each of them.
  theApp().ProfileLevel = 1;
  ShowView(kViewDefault);
  Select({kA});
  for (ExtensionPage page : {EP_ROUTES, EP_BARRING, EP_DDI, EP_USER_MESSAGES, EP_TIMEOUTS})
    EXPECT_TRUE(Table().IsMenuCommandEnabled(kExtensionPages[static_cast<std::size_t>(page)].command)) << page;
  // Several: DDI/POA and timeouts only.
  Select({kA, kB});
  for (ExtensionPage page : {EP_ROUTES, EP_BARRING, EP_USER_MESSAGES})
    EXPECT_FALSE(Table().IsMenuCommandEnabled(kExtensionPages[static_cast<std::size_t>(page)].command)) << page;
  for (ExtensionPage page : {EP_DDI, EP_TIMEOUTS})
    EXPECT_TRUE(Table().IsMenuCommandEnabled(kExtensionPages[static_cast<std::size_t>(page)].command)) << page;
}

TEST_F(ExtensionMenuWalkTest, APageCommandWithoutItsPageIsGrey) {
  // Only the options page has a row: every other page command is grey (the
  // rule the menu asks of the program's table, which has every page).
  const RecordPageRow onlyOptions[] = {*FindPageRow(ExtensionSheetPages(), kCmdExtOptionsPage)};
  ShowView(kViewDefault);
  Select({kA});
  for (const ExtensionPageInfo& page : kExtensionPages) {
    EXPECT_EQ(IsPageOffered(onlyOptions, page.command, Table().SheetContext()), page.command == kCmdExtOptionsPage)
        << page.command;
    EXPECT_EQ(IsPageOffered(ExtensionSheetPages(), page.command, Table().SheetContext()),
              Table().IsMenuCommandEnabled(page.command))
        << page.command;
  }
}

}  // namespace
}  // namespace extension_menu_walk_test
