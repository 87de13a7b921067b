// The new-group and modify-group dialogs as the group menus open them: a
// new group with its members, the endings of the member dialog inside the
// creation, the checks of the Id and the number, and the changes of one
// group's number, name and type.
#include <gtest/gtest.h>

#include "GroupDialogFixture.h"
#include "groups/ui/GrpListE.h"
#include "groups/ui/ModGrp.h"
#include "groups/ui/NewGrp.h"
#include "rules/GroupRules.h"
#include "support/FakeLink.h"

namespace groupstest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using Changes = std::map<std::string, std::string>;
using Texts = std::vector<std::string>;

class GroupDialogsTest : public GroupDialogFixture {
 protected:
  // "Add" on the group root menu: `drive` works the new-group dialog (the
  // member dialog gets its turn through `members`), then exits.
  int RunAdd(const std::function<void(CNewGrp&)>& drive, const std::function<void(CGrpListE&)>& members) {
    platform::Dialog::SetModalHook<CGrpListE>([&](CGrpListE& d) {
      members(d);
      return d.result();
    });
    const int result = RunCommand<CNewGrp>(TK_GROUPS, kCmdGroupAdd, {}, [&](CNewGrp& d) {
      drive(d);
      d.PressButton(IDCANCEL);
    });
    platform::Dialog::SetModalHook<CGrpListE>({});
    return result;
  }
  static void Create(CNewGrp& d, const std::string& id, const std::string& number) {
    d.SetItemText(CNewGrp::kIdEdit, id);
    d.SetItemText(CNewGrp::kNumberEdit, number);
    d.PressButton(IDOK);
    platform::DrainPostedMessages();
  }
  // Assigns the extensions of these labels in this order, then OK.
  static void AssignAndOk(CGrpListE& d, const Texts& labels) {
    for (const std::string& label : labels) {
      SelectRows(d, CGrpListE::kAvailableList, {label});
      d.PressButton(CGrpListE::kRightButton);
    }
    d.PressButton(IDOK);
  }
  int RunModify(std::uint16_t code, const std::function<void(CModGrp&)>& drive) {
    return RunCommand<CModGrp>(TK_GROUPS, kCmdGroupModify, {code}, drive);
  }
};

TEST_F(GroupDialogsTest, ANewGroupIsWrittenWithItsMembersReportedAndTheNextOneProposed) {
  Prompts().Expect(IDOK, "New call group created:\nId = 2\nNumber = 692\nName = \nType = Progressive\n");
  std::string title;
  Changes duringMembers;
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunAdd(
      [](CNewGrp& d) {
        EXPECT_EQ(d.GetItemText(CNewGrp::kIdEdit), "2");
        EXPECT_EQ(d.GetItemText(CNewGrp::kNumberEdit), "692");
        EXPECT_EQ(Chosen(d, CNewGrp::kTypeCombo), "Progressive");
        d.PressButton(IDOK);
        platform::DrainPostedMessages();
        EXPECT_EQ(d.GetItemText(CNewGrp::kIdEdit), "3");
        EXPECT_EQ(d.GetItemText(CNewGrp::kNumberEdit), "693");
      },
      [&](CGrpListE& d) {
        title = d.windowTitle().toStdString();
        duringMembers = ChangedItems(before);
        EXPECT_EQ(ListRows(d, CGrpListE::kAssignedList), Texts{});
        AssignAndOk(d, {"201-Caff\xc3\xa8 bar", "202-Manager"});
      });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(title, "Group 692");
  // Number, name and type first, then the members.
  EXPECT_EQ(duringMembers, (Changes{{"2401/2002", "692|"}, {"2402/2002", "|"}, {"2403/2002", "4|"}}));
  EXPECT_EQ(Stored(0x2404, 0x2002), "8001|8002|");
  EXPECT_EQ(Group(0x2002).members, (std::vector<std::uint16_t>{sample::kSales, sample::kManager}));
  EXPECT_EQ(Leaves(TK_GROUPS), (Texts{"690-OPERATOR", "691-Sales", "692", "800-Branch"}));
  EXPECT_EQ(SelectedLeaves(TK_GROUPS), std::vector<std::uint32_t>{0x2002});
}

TEST_F(GroupDialogsTest, CancellingTheMembersDeletesTheGroupButAFailedWriteStopsEverything) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  // The member dialog refuses an empty list; Cancel then deletes the group.
  Prompts().Expect(IDOK, "Impossible to save an empty extensions list!");
  RunAdd([](CNewGrp& d) { Create(d, "2", "692"); },
         [](CGrpListE& d) {
           d.PressButton(IDOK);
           EXPECT_TRUE(d.isVisible());
           d.PressButton(IDCANCEL);
         });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(ChangedItems(before), Changes{});
  EXPECT_EQ(TheConfigImage().groups.FindByKey(0x2002), nullptr);
  EXPECT_EQ(Leaves(TK_GROUPS), (Texts{"690-OPERATOR", "691-Sales", "800-Branch"}));

  // A refused write of the members and the user stops: nothing is deleted,
  // nothing reported or proposed, and the new-group dialog closes too.
  testsupport::FakeLink link;
  link.acks = {AckResult::Acknowledged, AckResult::Acknowledged, AckResult::Acknowledged,
               AckResult::NotAcknowledged};
  Prompts().Expect(platform::IDYES);  // stop and be disconnected
  platform::Dialog::SetModalHook<CGrpListE>([](CGrpListE& d) {
    AssignAndOk(d, {"203"});
    return d.result();
  });
  std::string idAfter;
  const int result = RunCommand<CNewGrp>(TK_GROUPS, kCmdGroupAdd, {}, [&](CNewGrp& d) {
    Create(d, "2", "692");
    idAfter = d.GetItemText(CNewGrp::kIdEdit);
  });
  platform::Dialog::SetModalHook<CGrpListE>({});
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(idAfter, "2");
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Prompts().Shown().size(), 2u);  // the empty list before, the stop question now
}

TEST_F(GroupDialogsTest, TheIdAndTheNumberAreCheckedBeforeAnythingIsWritten) {
  struct Case {
    unsigned generation;
    const char* id;
    const char* number;
    const char* message;
  };
  const Case refused[] = {
      {6, "256", "692", "Invalid Id!"},
      {6, "1", "692", "Id already used!"},
      {5, "64", "692", "Invalid Id!"},  // six index bits: 64 would name node 1
      {6, "2", "691", "Number already used!"},
      {6, "2", "6910", "prefix already used"},
      {6, "2", "", "Invalid number!"},
  };
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  for (const Case& c : refused) {
    SCOPED_TRACE(c.id + std::string("/") + c.number);
    SetGeneration(c.generation);
    Prompts().Expect(IDOK, c.message);
    RunAdd([&](CNewGrp& d) { Create(d, c.id, c.number); }, [](CGrpListE&) { ADD_FAILURE() << "no group"; });
    EXPECT_TRUE(Prompts().AllAnswered());
  }
  SetGeneration(6);
  // "69" begins "690" and "691": each warning is asked, and a No writes nothing.
  Prompts().Expect(platform::IDNO, "69");
  RunAdd([](CNewGrp& d) { Create(d, "2", "69"); }, [](CGrpListE&) { ADD_FAILURE() << "no group"; });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(ChangedItems(before), Changes{});
}

TEST_F(GroupDialogsTest, ModifyWritesOnlyTheChangedFieldsAndRefreshesAsTheViewNeeds) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  // The type alone, while the "Extensions list" view is shown: no refresh.
  tree->OnCommand(kGroupViewMembers, 0);
  ShowKind(TK_GROUPS);
  const std::vector<std::string> rowsBefore = Column(1);
  std::string box;
  EXPECT_EQ(RunModify(kSalesGroup,
                      [&](CModGrp& d) {
                        box = d.GetItemText(CModGrp::kGroupBox);
                        EXPECT_EQ(d.GetItemText(CModGrp::kNumberEdit), "691");
                        Choose(d, CModGrp::kTypeCombo, "Parallel");
                        d.PressButton(IDOK);
                      }),
            IDOK);
  EXPECT_EQ(box, "Group 0-1");
  EXPECT_EQ(ChangedItems(before), (Changes{{"2403/2001", "1|"}}));
  EXPECT_EQ(Group(kSalesGroup).type, kGroupTypeParallel);

  // The same number typed again is checked against the other groups only.
  EXPECT_EQ(RunModify(kSalesGroup,
                      [](CModGrp& d) {
                        d.SetItemText(CModGrp::kNumberEdit, "691");
                        d.SetItemText(CModGrp::kNameEdit, "Sales desk");
                        d.PressButton(IDOK);
                      }),
            IDOK);
  EXPECT_EQ(Stored(0x2401, kSalesGroup), "691|");
  EXPECT_EQ(Stored(0x2402, kSalesGroup), "Sales desk|");
  EXPECT_EQ(Leaves(TK_GROUPS), (Texts{"690-OPERATOR", "691-Sales desk", "800-Branch"}));

  // Another group's number is refused and nothing is written.
  const testsupport::ConfigItemMap beforeRefusal = testsupport::DataMemItems();
  Prompts().Expect(IDOK, "Number already used!");
  RunModify(kSalesGroup, [](CModGrp& d) {
    d.SetItemText(CModGrp::kNumberEdit, "690");
    d.PressButton(IDOK);
    d.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(ChangedItems(beforeRefusal), Changes{});
}

// Whatever view is shown, the list follows what is stored once the dialog
// has closed: the group stored meanwhile gets its row in both.
TEST_F(GroupDialogsTest, AfterModifyTheListShowsWhatIsStoredInEveryView) {
  struct Case {
    unsigned view;
    std::size_t rowsAfter;
  } cases[] = {{kGroupViewDefault, 4}, {kGroupViewDiversions, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    tree->OnCommand(c.view, 0);
    ShowKind(TK_GROUPS);
    // A group the list does not show yet, which both views would list: only
    // a refresh brings its row.
    testsupport::LoadItems(testsupport::ConfigBuilder().Text(0x2405, 0x2003, "1").Items());  // trunk-call queuing
    const std::size_t rowsBefore = Column(1).size();
    RunModify(kOperatorGroup, [](CModGrp& d) {
      Choose(d, CModGrp::kTypeCombo, "Sequential");
      d.PressButton(IDOK);
    });
    EXPECT_EQ(Column(1).size(), c.rowsAfter);
    EXPECT_EQ(rowsBefore, c.view == kGroupViewDefault ? 3u : 0u);
    ASSERT_TRUE(EraseGroup(TheConfigImage().groups, 0x2003));
  }
}

}  // namespace
}  // namespace groupstest
