// The system timeouts and the numbering plan in the tree and the list: rows
// and leaves at each profile, sorts, menu states, the restores and the two
// dialogs that change one entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SystemTablesFixture.h"
#include "platform/Messages.h"
#include "platform/Texts.h"
#include "platform/ui/Dialog.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "system/ui/ModNumP.h"
#include "system/ui/ModTim.h"
#include "support/FakeLink.h"
#include "ui_helpers/ValueFormat.h"

namespace systest {
namespace {

// Adds Show() to the fixture and removes the dialog hooks that the tests install for the two edit
// dialogs.
class SystemTablesModuleTest : public SystemTablesFixture {
 protected:
  // The hooks refer to locals of the test body, which are gone by now, so they are cleared before
  // the rest is taken down.
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    SystemTablesFixture::TearDown();
  }
  // Shows the kind in the list.
  void Show(int kind) {
    theApp().SelectedTableKind = kind;
    // Each table has its own Show command, so the command has to match the module that receives
    // it.
    tree->Module(kind)->OnCommand(kind == TK_SYSTEM_TIMEOUTS ? CSysTimeoutTable::kCmdShow
                                                            : CNumberingPlanTable::kCmdShow);
    // Handles what the command posted, so that a test can read the list and the leaves straight
    // after Show().
    platform::DrainPostedMessages();
  }
};

TEST_F(SystemTablesModuleTest, RestrictedRowsShowAboveTheInstallerProfileOnly) {
  struct Case {
    int profile;
    std::size_t timers, services;
  };
  // The step lies between profiles 1 and 2: 53 more timers (124 - 71) and 42 more services (93 -
  // 51) appear there, and nothing changes on either side of it.
  for (const Case c : {Case{0, 71, 51}, Case{1, 71, 51}, Case{2, 124, 93}, Case{3, 124, 93}}) {
    SCOPED_TRACE(c.profile);
    theApp().ProfileLevel = c.profile;
    Show(TK_SYSTEM_TIMEOUTS);
    EXPECT_EQ(tab->RowCount(), static_cast<int>(c.timers));
    const std::vector<std::string> names = Column(1);
    EXPECT_EQ(tree->Root(TK_SYSTEM_TIMEOUTS).leaves.size(), c.timers);
    // Samples of the restricted timers: each name stands in the list exactly once from profile 2
    // up and not at all below, which also rules out double rows.
    for (const char* restricted : {"DTMF receiver", "T200", "Make"})
      EXPECT_EQ(std::count(names.begin(), names.end(), restricted), c.profile > 1 ? 1 : 0) << restricted;
    Show(TK_NUMBERING_PLAN);
    EXPECT_EQ(tab->RowCount(), static_cast<int>(c.services));
    EXPECT_EQ(tree->Root(TK_NUMBERING_PLAN).leaves.size(), c.services);
  }
}

TEST_F(SystemTablesModuleTest, RowsLeavesAndSortsShowTheValuesRead) {
  theApp().ProfileLevel = 2;
  // Timer values are stored as hexadecimal text and listed in decimal: 12c is 256 + 2 * 16 + 12 =
  // 300.
  Feed(0x2601, 0x92, "12c");   // Reinvite T38: 300 ms
  Feed(0x2501, 0x13, "70");    // Private directory
  Show(TK_SYSTEM_TIMEOUTS);
  // The stored order: by group, then by name without regard to case.
  std::vector<std::string> names = Column(1);
  ASSERT_EQ(names.size(), 124u);
  EXPECT_EQ(names.front(), "2 anal. t.l. talk");
  const auto reinvite = std::find(names.begin(), names.end(), "Reinvite T38") - names.begin();
  EXPECT_EQ(Column(2)[static_cast<std::size_t>(reinvite)], "300");
  const auto roomAlarm = std::find(names.begin(), names.end(), "Room alarm") - names.begin();
  EXPECT_EQ(roomAlarm, 70);  // after the 70 timers of group 0
  // Leaves and rows are compared as whole sequences, so the tree has to follow the list's order
  // and not just hold the same names.
  EXPECT_EQ(LeafTexts(TK_SYSTEM_TIMEOUTS), names);
  // Column 2 descending: the longest first.
  tree->SortShownTable(2);
  // A second sort by the same column reverses the order, so two calls are needed to bring the
  // largest value to the top.
  tree->SortShownTable(2);
  EXPECT_EQ(Column(2).front(), "1800000");
  EXPECT_EQ(Column(1).front(), "Auto logout");

  Show(TK_NUMBERING_PLAN);
  const std::vector<std::string> leaves = LeafTexts(TK_NUMBERING_PLAN);
  EXPECT_NE(std::find(leaves.begin(), leaves.end(), "70 - Private directory"), leaves.end());
  tree->SortShownTable(2);  // by name
  const std::vector<std::string> byName = Column(2);
  // The comparison ignores case, as the table's own order does; a plain string comparison would
  // put capitals before all small letters.
  EXPECT_TRUE(std::is_sorted(byName.begin(), byName.end(),
                             [](const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; }));
}

TEST_F(SystemTablesModuleTest, LeafRestoreIsOfferedWhenTheFirstSelectedEntryDiffers) {
  Feed(0x2601, 0x05, "7");  // Trunk line call, changed
  Feed(0x2501, 0x11, "70");  // Menu, changed
  struct Case {
    const char* what;
    int kind;
    std::vector<std::uint32_t> keys;
    bool restore, modify;
  };
  // Restore depends on the first selected entry alone, whereas Modify needs exactly one selected
  // entry, changed or not. The pair 0x05 and 0x0E therefore offers Restore without Modify.
  const Case cases[] = {
      {"nothing", TK_SYSTEM_TIMEOUTS, {}, false, false},
      {"a changed timer", TK_SYSTEM_TIMEOUTS, {0x05}, true, true},
      {"a default timer first", TK_SYSTEM_TIMEOUTS, {0x01, 0x05}, false, false},
      {"a changed timer first", TK_SYSTEM_TIMEOUTS, {0x05, 0x0E}, true, false},
      {"a default service", TK_NUMBERING_PLAN, {0x05}, false, true},
      {"a changed service", TK_NUMBERING_PLAN, {0x11}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTableModule* module = tree->Module(c.kind);
    module->RefreshList(true);
    // The leaves follow the list's order: select in that order.
    std::vector<std::uint32_t> keys = c.keys;
    // The order of the keys has no effect, since Select() walks the leaves. "Selection" (0x01)
    // sorts before "Trunk line call" (0x05), so in the pair of these two the default timer decides
    // and Restore stays grey.
    Select(c.kind, keys);
    bool restore = false, modify = false;
    if (c.kind == TK_SYSTEM_TIMEOUTS) {
      // The first selected in leaf order decides.
      Timeouts().UpdateMenus();
      restore = Timeouts().IsMenuCommandEnabled(CSysTimeoutTable::kCmdRestore);
      modify = Timeouts().IsMenuCommandEnabled(CSysTimeoutTable::kCmdModify);
    } else {
      Plan().UpdateMenus();
      restore = Plan().IsMenuCommandEnabled(CNumberingPlanTable::kCmdRestore);
      modify = Plan().IsMenuCommandEnabled(CNumberingPlanTable::kCmdModify);
      // These two commands concern the whole plan and stay enabled whichever service is selected.
      EXPECT_TRUE(Plan().IsMenuCommandEnabled(CNumberingPlanTable::kCmdRenumber));
      EXPECT_TRUE(Plan().IsMenuCommandEnabled(CNumberingPlanTable::kCmdRestoreAll));
    }
    EXPECT_EQ(restore, c.restore);
    EXPECT_EQ(modify, c.modify);
  }
  // "Show" is grey while the list shows the table.
  Show(TK_NUMBERING_PLAN);
  Plan().UpdateMenus();
  EXPECT_FALSE(Plan().IsMenuCommandEnabled(CNumberingPlanTable::kCmdShow));
  // The timeouts are not the table shown now, so their own Show command remains available.
  Timeouts().UpdateMenus();
  EXPECT_TRUE(Timeouts().IsMenuCommandEnabled(CSysTimeoutTable::kCmdShow));
}

TEST_F(SystemTablesModuleTest, RestoreCommandsAskThenWriteAndRefresh) {
  theApp().ProfileLevel = 2;
  Feed(0x2601, 0x05, "7");
  Feed(0x2501, 0x11, "70");
  // Cleared so that the check at the end of the first round sees only what the command itself
  // sets.
  theApp().ModifiedOffline = 0;
  struct Case {
    const char* what;
    int kind;
    unsigned command;
    const char* question;
    int answer;
  };
  // For each table No comes before Yes: the refusal must find the changed value still in place,
  // and the Yes after it then has something to restore.
  const Case cases[] = {
      {"timer, No", TK_SYSTEM_TIMEOUTS, CSysTimeoutTable::kCmdRestore, "restore the timeout's default", platform::IDNO},
      {"timer, Yes", TK_SYSTEM_TIMEOUTS, CSysTimeoutTable::kCmdRestore, "restore the timeout's default", platform::IDYES},
      {"service, No", TK_NUMBERING_PLAN, CNumberingPlanTable::kCmdRestoreAll, "default numbering plan", platform::IDNO},
      {"service, Yes", TK_NUMBERING_PLAN, CNumberingPlanTable::kCmdRestoreAll, "default numbering plan", platform::IDYES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.kind);
    Select(c.kind, {c.kind == TK_SYSTEM_TIMEOUTS ? 0x05u : 0x11u});
    Prompts().Expect(c.answer, c.question);
    theApp().SelectedTableKind = c.kind;
    tree->OnCommand(c.command, 0);
    platform::DrainPostedMessages();
    const bool yes = c.answer == platform::IDYES;
    if (c.kind == TK_SYSTEM_TIMEOUTS) {
      // The default 2bf20 is 180000 in decimal, the figure the list has to show after the restore;
      // after a No both still give 7.
      EXPECT_EQ(Stored(0x2601, 0x05), yes ? "2bf20" : "7");
      const std::vector<std::string> names = Column(1);
      const auto row = std::find(names.begin(), names.end(), "Trunk line call") - names.begin();
      EXPECT_EQ(Column(2)[static_cast<std::size_t>(row)], yes ? "180000" : "7");
    } else {
      EXPECT_EQ(Stored(0x2501, 0x11), yes ? "7" : "70");
      const std::vector<std::string> leaves = LeafTexts(TK_NUMBERING_PLAN);
      EXPECT_NE(std::find(leaves.begin(), leaves.end(), yes ? "7 - Menu" : "70 - Menu"), leaves.end());
    }
    // Only a restore that was carried out marks the configuration as modified. The flag is cleared
    // again below so that one round cannot satisfy the next.
    EXPECT_EQ(theApp().ModifiedOffline, yes ? 1 : 0);
    theApp().ModifiedOffline = 0;
    EXPECT_TRUE(Prompts().AllAnswered());
  }
}

TEST_F(SystemTablesModuleTest, ModTimTakesZeroOrThirtyUpToTheLargestValue) {
  theApp().ProfileLevel = 2;
  struct Case {
    const char* text;  // null: OK without typing
    bool accepted;
    const char* stored;
  };
  // The cases sit on both sides of each limit: 29 and 30 at the lower one, 4294967295 (ffffffff)
  // and the next number, which no longer fits 32 bits, at the upper one. A refused text leaves
  // ea60, which is 60000, and 30 is stored as 1e.
  const Case cases[] = {
      {"29", false, "ea60"},         {"30", true, "1e"},  {"0", true, "0"},
      {"4294967295", true, "ffffffff"}, {"4294967296", false, "ea60"}, {"", false, "ea60"},
      {nullptr, true, "ea60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(untouched)");
    // Stored afresh in each round, because an accepted case leaves its own value behind.
    Feed(0x2601, 0x01, "ea60");
    Show(TK_SYSTEM_TIMEOUTS);
    const std::uint32_t selection = 0x01;
    if (!c.accepted) Prompts().Expect(platform::IDOK, "Invalid timeout: must be >=30 or 0!");
    // Refused: the dialog stays open, and is then cancelled.
    Select(TK_SYSTEM_TIMEOUTS, {selection});
    bool stayedOpen = false;
    // The hook runs in place of the modal loop: it types, presses OK and returns the result with
    // which the dialog is to end.
    platform::Dialog::SetModalHook<CModTim>([&](CModTim& d) {
      EXPECT_EQ(d.GetItemText(CModTim::kNameGroup), "Selection");
      EXPECT_EQ(d.GetItemText(CModTim::kValueEdit), "60000");
      if (c.text) d.SetItemText(CModTim::kValueEdit, c.text);
      d.PressButton(platform::IDOK);
      // A refused value leaves the result other than IDOK. The dialog then has to be cancelled
      // here, or it would have no proper end.
      stayedOpen = d.result() != platform::IDOK;
      if (stayedOpen) d.PressButton(platform::IDCANCEL);
      return d.result();
    });
    // OpenItem() takes the leaf's position, not its key, and the leaves are sorted by name, so the
    // position is searched for; -1 means that no leaf has the key.
    const int leaf = [&] {
      const auto& leaves = tree->Root(TK_SYSTEM_TIMEOUTS).leaves;
      for (std::size_t i = 0; i < leaves.size(); ++i)
        if (leaves[i]->key == selection) return static_cast<int>(i);
      return -1;
    }();
    tree->OpenItem(TK_SYSTEM_TIMEOUTS, leaf);
    platform::DrainPostedMessages();
    EXPECT_EQ(stayedOpen, !c.accepted);
    EXPECT_EQ(Stored(0x2601, 0x01), c.stored);
    const std::vector<std::string> names = Column(1);
    const auto row = std::find(names.begin(), names.end(), "Selection") - names.begin();
    const CSysTimeout* entry = TheConfigImage().timeouts.FindByKey(0x01);
    // The list is checked against the image and the data memory against the expected text, so both
    // have to follow an accepted change.
    EXPECT_EQ(Column(2)[static_cast<std::size_t>(row)], std::to_string(entry->value));
    EXPECT_TRUE(Prompts().AllAnswered());
  }
}

TEST_F(SystemTablesModuleTest, ModNumPChecksTheDigitsAgainstNumbersAndServices) {
  // The two extensions provide the conflicts with numbers: 100 is longer than the digits tried
  // against it, while 20 is matched exactly.
  testsupport::LoadItems(testsupport::ConfigBuilder()
                             .Extension(0x8001, 0x0101, "100", "Desk")
                             .Extension(0x8002, 0x0102, "20", "Door")
                             .Items());
  struct Case {
    const char* what;
    std::uint16_t code;
    const char* digits;
    std::vector<std::pair<int, std::string>> boxes;  // answer, part of the text
    const char* stored;
  };
  // A conflict asks and the user may insist: "1" answered with No keeps 11, "10" answered with Yes
  // is stored although extension 100 begins with it. Text that is empty or not a dial string gets
  // a plain message and is never stored.
  const Case cases[] = {
      {"an extension begins with the digits, No", 0x05, "1",
       {{platform::IDNO, "The extension 100 isn't selectable because contains as prefix\nthe service 'Resume (code 1)'"}},
       "11"},
      {"an extension begins with the digits, Yes", 0x05, "10", {{platform::IDYES, "The extension 100"}}, "10"},
      {"equal to an extension: one warning", 0x06, "20",
       {{platform::IDYES, "The service 'Answer greeting all (code 20)'\nisn't selectable because contains as prefix the extension 20."}},
       "20"},
      {"another service begins the digits", 0x11, "80",
       {{platform::IDNO, "The service 'Menu (code 80)'\nisn't selectable because contains as prefix\nthe service 'Private directory (code 80)'"}},
       "7"},
      {"not a dial string", 0x11, "1x", {{platform::IDOK, "Only the following digits are valid"}}, "7"},
      {"empty", 0x11, "", {{platform::IDOK, "At least one digit must be provided!"}}, "7"},
      {"no conflict", 0x11, "76", {}, "76"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The three codes are put back in each round, since an accepted case changes the plan: the
    // second one, for example, leaves 10 in service 0x05.
    Feed(0x2501, 0x05, "11");
    Feed(0x2501, 0x06, "12");
    Feed(0x2501, 0x11, "7");
    Show(TK_NUMBERING_PLAN);
    // Earlier messages are dropped so that the count below covers this case alone.
    Prompts().ClearShown();
    for (const auto& [answer, text] : c.boxes) Prompts().Expect(answer, text);
    Select(TK_NUMBERING_PLAN, {c.code});
    bool closed = false;
    platform::Dialog::SetModalHook<CModNumP>([&](CModNumP& d) {
      d.SetItemText(CModNumP::kDigitsEdit, c.digits);
      d.PressButton(platform::IDOK);
      closed = d.result() == platform::IDOK;
      if (!closed) d.PressButton(platform::IDCANCEL);
      return d.result();
    });
    Plan().OnCommand(CNumberingPlanTable::kCmdModify);
    platform::DrainPostedMessages();
    // The exact count catches a message too many, such as a second warning when the digits equal
    // an extension's number.
    EXPECT_EQ(Prompts().Shown().size(), c.boxes.size());
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Stored(0x2501, c.code), c.stored);
    EXPECT_EQ(TheConfigImage().numberingPlan.FindByKey(c.code)->digits, c.stored);
    // The dialog closes with OK only if the typed digits were stored; in the refused cases the old
    // digits differ from the typed ones, so the comparison holds for both outcomes.
    EXPECT_EQ(closed, std::string(c.stored) == c.digits);
  }
}

TEST_F(SystemTablesModuleTest, ARefusedWriteEndsTheTimeoutAndServiceDialogsWithoutOk) {
  // The PBX refuses the item and the user stops: the dialog touches nothing
  // more and ends at once with Cancel.
  Feed(0x2601, 0x01, "ea60");
  Feed(0x2501, 0x11, "7");
  int result = -1;
  // Unlike the hooks of the tests above, these two do not press Cancel themselves: the dialog has
  // to end on its own after the refusal.
  platform::Dialog::SetModalHook<CModTim>([&](CModTim& d) {
    d.SetItemText(CModTim::kValueEdit, "100");
    d.PressButton(platform::IDOK);
    return result = d.result();
  });
  platform::Dialog::SetModalHook<CModNumP>([&](CModNumP& d) {
    d.SetItemText(CModNumP::kDigitsEdit, "76");
    d.PressButton(platform::IDOK);
    return result = d.result();
  });
  const struct {
    const char* what;
    int kind;
    std::uint16_t key;
    unsigned command;
  } cases[] = {{"timeout", TK_SYSTEM_TIMEOUTS, 0x01, CSysTimeoutTable::kCmdModify},
               {"service", TK_NUMBERING_PLAN, 0x11, CNumberingPlanTable::kCmdModify}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.kind);
    Select(c.kind, {c.key});
    // Made after the table is shown, so that its list of sent items starts with the command under
    // test, and made anew for each case.
    testsupport::FakeLink link;
    link.defaultAck = AckResult::NotAcknowledged;
    // Set back so that a dialog that never opens cannot pass with the result of the previous case.
    result = -1;
    Prompts().Expect(platform::IDYES, "stop saving records");
    tree->Module(c.kind)->OnCommand(c.command);
    platform::DrainPostedMessages();
    // One item means that nothing was sent after the one the PBX refused.
    EXPECT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_TRUE(Prompts().AllAnswered());
  }
}

}  // namespace
}  // namespace systest

namespace systest {
namespace {

TEST_F(SystemTablesModuleTest, NamesFollowAChangeOfLanguage) {
  // With digits of its own the service shows that only the name is translated: the leaf keeps 70
  // in front of the Italian text.
  Feed(0x2501, 0x13, "70");
  platform::SetUiLanguage(platform::kLangItalian);
  tree->OnLanguageChanged();
  // The leaves are read only after the posted messages have been handled, since the change of
  // language may reach them that way.
  platform::DrainPostedMessages();
  const std::vector<std::string> timers = LeafTexts(TK_SYSTEM_TIMEOUTS);
  EXPECT_NE(std::find(timers.begin(), timers.end(), "Selezione"), timers.end());
  const std::vector<std::string> services = LeafTexts(TK_NUMBERING_PLAN);
  EXPECT_NE(std::find(services.begin(), services.end(), "70 - Rubrica privata"), services.end());
  platform::SetUiLanguage(platform::kLangEnglish);  // changed back, as the program changes it
  tree->OnLanguageChanged();
  platform::DrainPostedMessages();
}

}  // namespace
}  // namespace systest
