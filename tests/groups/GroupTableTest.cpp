// The group table module: its menus and their states for the selection, its
// four views and their orders, and the erase of groups through the erase
// dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "groups/GroupRecords.h"
#include "groups/ui/GroupTable.h"
#include "platform/ui/Dialog.h"
#include "kit/EraseDlg.h"
#include "shell/EraseDlgFixture.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "kit/ViewModeMenus.h"
#include "image/ConfigImage.h"

namespace {

namespace sample = testsupport::sample;
using erasetest::TreeMessages;
using platform::Dialog;

// Gives the tests four groups: 690 (0x2000), which the items added below do not name, and 691, 70
// and 800, which they do. The helpers mark leaves as selected and read the tree and the list back
// as plain texts in display order, so one comparison checks both content and sorting.
class GroupTableTest : public erasetest::TreeFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override {
    auto items = testsupport::SampleConfiguration();
    testsupport::ConfigBuilder b;
    // The expected rows show how a group's code splits: 0x2205 is node 2, id 5, while 0x2001 is
    // node 0, id 1. The literals break after \x7f because a hex escape takes every hex digit that
    // follows it, so the 8 of "8000" would become part of the escape. The two programmable keys
    // point to 691 and 800, which lets the erase test lose one and keep the other.
    b.Text(0x2401, 0x2001, "691").Text(0x2402, 0x2001, "sales")
        .Text(0x2404, 0x2001, "8001\x7f" "8000\x7f" "8050")  // 8050 names no extension
        .Text(0x2406, 0x2001, "8000\x7f" "8003")             // 8003 is no member
        .Number(0x2403, 0x2001, 3)
        .Number(0x24BB, 0x2001, 20)
        .Text(0x2401, 0x2002, "70").Text(0x2402, 0x2002, "Admin")
        .Number(0x2405, 0x2002, 1)
        .Number(0x24B3, 0x2002, 0x2001)                      // diverts to group 691
        .Text(0x2905, 0x2002, "Line")
        .Text(0x2401, 0x2205, "800").Text(0x2402, 0x2205, "Branch")  // node 2
        .ProgrammableKey(sample::kOperator, 3, 1, 0x2001)
        .ProgrammableKey(sample::kOperator, 4, 1, 0x2205);
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    return items;
  }
  CGroupTable& Table() { return *ConfigGroupTable(); }
  // Replaces the selection: each leaf is cleared before the codes are compared, so an empty list
  // deselects everything and a code without a leaf has no effect. The flags are written directly,
  // hence the explicit UpdateMenus at the end.
  void Select(const std::vector<std::uint16_t>& codes) {
    for (auto& leaf : tree->Root(TK_GROUPS).leaves) {
      leaf->selected = 0;
      for (std::uint16_t code : codes)
        if (static_cast<std::uint16_t>(leaf->key) == code) leaf->selected = 1;
    }
    Table().UpdateMenus();
  }
  std::vector<std::string> Leaves() const {
    std::vector<std::string> texts;
    for (const auto& leaf : tree->Root(TK_GROUPS).leaves) texts.push_back(leaf->item->text(0).toStdString());
    return texts;
  }
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> texts;
    for (int r = 0; r < tab->RowCount(); ++r) texts.push_back(tab->CellText(r, column));
    return texts;
  }

};

TEST_F(GroupTableTest, MenuStatesFollowTheSelection) {
  // In the list's first order, by number.
  EXPECT_EQ(Leaves(), (std::vector<std::string>{"70-Admin", "690-OPERATOR", "691-sales", "800-Branch"}));
  // Each case names the complete set of allowed commands. The members, exclusions, ACD and modify
  // commands need exactly one local group, diversions accept several local ones, and a single
  // group of another node in the selection leaves only add, erase and options.
  struct Case {
    const char* what;
    std::vector<std::uint16_t> selected;
    std::vector<unsigned> allowed;
  } cases[] = {
      {"nothing selected", {}, {kCmdGroupAdd}},
      {"a group of node 2 alone", {0x2205}, {kCmdGroupAdd, kCmdGroupErase, kCmdGroupOptionsPage}},
      {"one local group", {0x2001},
       {kCmdGroupAdd, kCmdGroupErase, kCmdGroupModify, kCmdGroupOptionsPage, kCmdGroupMembersPage,
        kCmdGroupExclusionsPage, kCmdGroupDiversionsPage, kCmdGroupAcdPage}},
      {"two local groups", {0x2001, 0x2002},
       {kCmdGroupAdd, kCmdGroupErase, kCmdGroupOptionsPage, kCmdGroupDiversionsPage}},
      {"a local and a remote group", {0x2001, 0x2205}, {kCmdGroupAdd, kCmdGroupErase, kCmdGroupOptionsPage}},
  };
  const unsigned commands[] = {kCmdGroupAdd,         kCmdGroupErase,          kCmdGroupModify,
                               kCmdGroupOptionsPage, kCmdGroupMembersPage,    kCmdGroupExclusionsPage,
                               kCmdGroupDiversionsPage, kCmdGroupAcdPage};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select(c.selected);
    // Goes through all eight commands and not just the allowed ones, so a command enabled by
    // mistake fails too. The table's own answer and the state of the menu entry must agree.
    for (unsigned command : commands) {
      SCOPED_TRACE(command);
      const bool allowed =
          std::find(c.allowed.begin(), c.allowed.end(), command) != c.allowed.end();
      EXPECT_EQ(Table().AllowsCommand(command), allowed);
      EXPECT_EQ(Table().IsMenuCommandEnabled(command), allowed);
    }
  }
}

TEST_F(GroupTableTest, SheetTitleNamesTheSelectedGroups) {
  Select({0x2001});
  EXPECT_EQ(Table().BuildGroupSheetTitle(), "Group 691-sales");
  // One group is titled with number and name, several with their numbers only. The numbers come
  // out as 70,691,800 although 691 has the lowest of the three codes.
  Select({0x2001, 0x2002, 0x2205});
  EXPECT_EQ(Table().BuildGroupSheetTitle(), "Groups 70,691,800");
}

TEST_F(GroupTableTest, ViewsAndTheirOrders) {
  // The sort column and the column read back may differ: "excluded members" sorts by number in
  // column 1 and reads the names in column 2. Numbers compare as values, since as text "690" would
  // come before "70". Type and queuing are not alphabetical either: Sequential precedes
  // Progressive. The diversions view lists three groups, as 800 has nothing to show there.
  struct Case {
    const char* what;
    unsigned view;
    int column;
    bool ascending;
    int shownColumn;
    std::vector<std::string> texts;
  } cases[] = {
      {"number", kGroupViewDefault, 3, true, 3, {"70", "690", "691", "800"}},
      {"number, descending", kGroupViewDefault, 3, false, 3, {"800", "691", "690", "70"}},
      {"name without case", kGroupViewDefault, 4, true, 4, {"Admin", "Branch", "OPERATOR", "sales"}},
      {"type, then the order before", kGroupViewDefault, 5, true, 5,
       {"Sequential", "Progressive", "Progressive", "Progressive"}},
      {"node", kGroupViewDefault, 1, false, 1, {"2", "0", "0", "0"}},
      {"id", kGroupViewDefault, 2, true, 2, {"0", "1", "2", "5"}},
      {"members", kGroupViewMembers, 2, true, 2, {"", "", "", "201-Caff\u00e8 bar, 200-Reception"}},
      {"excluded members", kGroupViewExclusions, 1, true, 2, {"", "", "200-Reception", ""}},
      {"diversions listed", kGroupViewDiversions, 1, true, 1, {"70", "690", "691"}},
      {"diversion summary", kGroupViewDiversions, 2, false, 2, {"TIM G.691", "", ""}},
      {"queuing", kGroupViewDiversions, 3, true, 3,
       {"", "Queuing on trunk call", "Queuing on extension call, Queuing on trunk call"}},
      {"timeout", kGroupViewDiversions, 4, false, 4, {"20", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table().OnCommand(c.view);
    Drained();
    EXPECT_EQ(Table().CurrentView(), c.view);
    Table().FillRows(c.column, c.ascending, true);
    EXPECT_EQ(Column(c.shownColumn), c.texts);
  }
  // The leaves follow the order of the list.
  Table().OnCommand(kGroupViewDefault);
  // The last case left the diversions view sorted by timeout, so the number order has to be asked
  // for again before the leaves are compared.
  Table().FillRows(3, true, true);
  EXPECT_EQ(Leaves(), (std::vector<std::string>{"70-Admin", "690-OPERATOR", "691-sales", "800-Branch"}));
  EXPECT_EQ(GroupViewKindIndex(kGroupViewDiversions), GV_DIVERSIONS);
  EXPECT_EQ(GroupViewKindIndex(32855), GV_DEFAULT);  // not a view of the groups
}

TEST_F(GroupTableTest, ViewModeMarksFollowTheShownTable) {
  // The commands of the root menu's "View mode" submenu that carry a mark.
  const auto marked = [this] {
    // The marks are read only after UpdateMenus, so that they reflect the table shown now.
    // Comparing the whole list also catches a second mark left on the former view.
    Table().UpdateMenus();
    std::vector<unsigned> commands;
    for (QAction* entry : Table().rootMenu->actions())
      if (QMenu* views = entry->menu())
        for (QAction* view : views->actions())
          if (view->isChecked()) commands.push_back(view->property("command").toUInt());
    return commands;
  };
  Table().OnCommand(kGroupViewMembers);
  Drained();
  EXPECT_EQ(marked(), std::vector<unsigned>{kGroupViewMembers});
  // Another table shown: the groups' submenu loses its mark, and gets it
  // back with the groups.
  theApp().SelectedTableKind = TK_EXTENSIONS;
  ShowTableFamily(TK_EXTENSIONS);
  Drained();
  EXPECT_EQ(marked(), std::vector<unsigned>{});
  // The view command alone brings the groups back; unlike the switch to the extensions, it needs
  // no ShowTableFamily call from the test.
  Table().OnCommand(kGroupViewDiversions);
  Drained();
  EXPECT_EQ(marked(), std::vector<unsigned>{kGroupViewDiversions});
}

TEST_F(GroupTableTest, EraseDeletesTheSelectedGroupsAndTheKeysToThem) {
  Select({0x2001, 0x2002});
  std::vector<std::string> rows;
  std::string title, question;
  // The hook has to be in place before the command, because the erase dialog runs inside
  // OnCommand. It copies the texts while the dialog exists and then presses OK in the user's
  // place.
  Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    rows = d.ListedRows();
    title = d.windowTitle().toStdString();
    question = d.GetItemText(CDelete::kQuestionText);
    d.PressButton(platform::IDOK);
    return d.result();
  });
  ASSERT_TRUE(Table().OnCommand(kCmdGroupErase));
  // The hook holds references to this test's locals, so it must not outlive them.
  Dialog::SetModalHook<CDelete>(nullptr);

  EXPECT_EQ(rows, (std::vector<std::string>{"70-Admin", "691-sales"}));
  EXPECT_EQ(title, "Call groups erase");
  // Searching backwards from position 0 can only match at the start, so this checks the prefix and
  // leaves the rest of the question open.
  EXPECT_EQ(question.rfind("Are you sure you want to erase the following call groups?", 0), 0u);
  const CGroupRecords& groups = TheConfigImage().groups;
  EXPECT_EQ(groups.CollectCodes(), (std::vector<std::uint16_t>{0x2000, 0x2205}));
  EXPECT_FALSE(Has(0x2401, 0x2001));
  // The 0x2905 text of group 70 goes with the group, although it lies outside the 0x24xx items.
  EXPECT_FALSE(Has(0x2905, 0x2002));
  EXPECT_FALSE(Has(0x0803, sample::kOperator));  // a key to an erased group
  EXPECT_TRUE(Has(0x0804, sample::kOperator));   // a key to a group still there
  // Exactly one message is expected for the two erased groups: a refresh of the groups table.
  EXPECT_EQ(Drained(), (std::vector<TreeMessages::Posted>{{platform::WM_REFRESH_TABLE, TK_GROUPS, 0}}));
  tree->RefreshTable(TK_GROUPS, false);
  EXPECT_EQ(Leaves(), (std::vector<std::string>{"690-OPERATOR", "800-Branch"}));
}

}  // namespace
