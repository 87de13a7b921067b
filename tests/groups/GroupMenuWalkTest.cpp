// Every item of the group menus for a selection: the enabled ones are those
// the selection allows, and each enabled command opens its dialog or the
// group sheet at its page; a double click opens the sheet at the members, or
// at the first page offered.
#include <gtest/gtest.h>

#include <QMenu>
#include <typeinfo>

#include "GroupDialogFixture.h"
#include "groups/ui/ModGrp.h"
#include "groups/ui/NewGrp.h"
#include "kit/EraseDlg.h"

namespace groupstest {
namespace {

using Texts = std::vector<std::string>;

// The tests select groups in the tree, start a command or a double click through Run, and compare
// what opened with tables of expected dialogs, tabs and pages. No dialog waits for input: Run
// catches each one in a hook, notes it and cancels it at once, so many commands can follow each
// other in one test.
class GroupMenuWalkTest : public GroupDialogFixture {
 protected:
  // What the command opened: the dialog's class, or for the sheet its tabs
  // and the page it shows; empty when nothing opened.
  struct Opened {
    // The name that typeid gives for the class; it is only compared with other typeid names of the
    // same program, never with a fixed text.
    std::string dialog;
    Texts tabs;
    std::string activePage;
  };
  // Installs the hook, runs the action and hands back what the hook noted. The modal call returns
  // inside `action`, so the result is complete when the action ends.
  Opened Run(const std::function<void()>& action) {
    Opened opened;
    platform::Dialog::SetFallbackModalHook([&](platform::Dialog& d) {
      if (auto* sheet = dynamic_cast<CRecordSheet*>(&d)) {
        opened.tabs = Tabs(*sheet);
        // A sheet without an active page gives an empty caption, not a null access.
        opened.activePage = sheet->ActivePage() ? sheet->ActivePage()->Caption() : "";
      }
      // `d` is a reference to a polymorphic base, so typeid yields the class of the dialog
      // actually opened.
      opened.dialog = typeid(d).name();
      d.EndDialog(platform::IDCANCEL);
      return platform::IDCANCEL;
    });
    action();
    // The hook refers to the local `opened` and must be gone before this method returns.
    platform::Dialog::SetFallbackModalHook({});
    // Handles messages still queued by the closed dialog, so that they do not run during the next
    // command.
    platform::DrainPostedMessages();
    return opened;
  }
};

TEST_F(GroupMenuWalkTest, EveryEnabledCommandOpensItsDialogOrPage) {
  const unsigned commands[] = {kCmdGroupAdd,         kCmdGroupErase,          kCmdGroupModify,
                               kCmdGroupOptionsPage, kCmdGroupMembersPage,    kCmdGroupExclusionsPage,
                               kCmdGroupDiversionsPage, kCmdGroupAcdPage};
  const std::string sheet = typeid(CRecordSheet).name();
  // This table and the next split the eight commands between them. A command added to the list
  // above needs an entry in one of them, or `at` throws.
  const std::map<unsigned, std::string> dialogOf{
      {kCmdGroupAdd, typeid(CNewGrp).name()}, {kCmdGroupErase, typeid(CDelete).name()},
      {kCmdGroupModify, typeid(CModGrp).name()}};
  const std::map<unsigned, std::string> pageOf{
      {kCmdGroupOptionsPage, "Options"},      {kCmdGroupMembersPage, "Extensions list"},
      {kCmdGroupExclusionsPage, "Exclusions list"}, {kCmdGroupDiversionsPage, "Diversions"},
      {kCmdGroupAcdPage, "Automatic call delivering"}};
  struct Case {
    const char* what;
    std::vector<std::uint16_t> selected;
    std::vector<unsigned> enabled;
    // The tabs depend on the selection alone, so each page command of a case must show the same
    // tabs and differ only in the active page.
    Texts tabs;
  } cases[] = {
      {"one local group", {kSalesGroup},
       {kCmdGroupAdd, kCmdGroupErase, kCmdGroupModify, kCmdGroupOptionsPage, kCmdGroupMembersPage,
        kCmdGroupExclusionsPage, kCmdGroupDiversionsPage, kCmdGroupAcdPage},
       {"Options", "Extensions list", "Exclusions list", "Diversions", "Automatic call delivering"}},
      {"a group of node 2", {kRemoteGroup}, {kCmdGroupAdd, kCmdGroupErase, kCmdGroupOptionsPage}, {"Options"}},
      {"two local groups", {kOperatorGroup, kSalesGroup},
       {kCmdGroupAdd, kCmdGroupErase, kCmdGroupOptionsPage, kCmdGroupDiversionsPage}, {"Options", "Diversions"}},
      {"no group", {}, {kCmdGroupAdd}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (unsigned command : commands) {
      SCOPED_TRACE(command);
      // Selected anew for each command, so that no command depends on what the one before left
      // behind.
      Select(TK_GROUPS, c.selected);
      const bool enabled = std::find(c.enabled.begin(), c.enabled.end(), command) != c.enabled.end();
      ASSERT_EQ(Enabled(TK_GROUPS, command), enabled);
      // For disabled commands the check of the menu state is enough; they are not run.
      if (!enabled) continue;
      const Opened opened = Run([&] { tree->OnCommand(command, 0); });
      if (pageOf.count(command)) {
        EXPECT_EQ(opened.dialog, sheet);
        EXPECT_EQ(opened.tabs, c.tabs);
        EXPECT_EQ(opened.activePage, pageOf.at(command));
      } else {
        EXPECT_EQ(opened.dialog, dialogOf.at(command));
      }
    }
  }
}

// The members page is offered for one local group only. With a remote group or two groups selected
// the sheet falls back to its first tab, "Options", and the tab counts 5, 1 and 2 match the menus
// of the same selections.
TEST_F(GroupMenuWalkTest, ADoubleClickOpensTheMembersOrTheFirstPageOffered) {
  struct Case {
    const char* what;
    std::vector<std::uint16_t> selected;
    std::uint16_t clicked;
    std::string activePage;
    std::size_t tabs;
  } cases[] = {
      {"one local group", {kSalesGroup}, kSalesGroup, "Extensions list", 5},
      {"a group of node 2", {kRemoteGroup}, kRemoteGroup, "Options", 1},
      {"two local groups", {kOperatorGroup, kSalesGroup}, kSalesGroup, "Options", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select(TK_GROUPS, c.selected);
    // The clicked group belongs to the selection in each case. With two groups selected, the sheet
    // opens for both and not just for the one clicked, as its two tabs show.
    const Opened opened = Run([&] { tree->OpenItem(TK_GROUPS, LeafIndex(c.clicked)); });
    EXPECT_EQ(opened.activePage, c.activePage);
    EXPECT_EQ(opened.tabs.size(), c.tabs);
  }
}

}  // namespace
}  // namespace groupstest
