// The member and exclusion pages of the group sheet: the order of the
// members, the limits of the move buttons, what a removal does to the
// exclusions, the hidden service extension, and one OK over both pages.
#include <gtest/gtest.h>

#include "GroupDialogFixture.h"
#include "groups/ui/GrpDiv.h"
#include "groups/ui/GrpExtEx.h"
#include "groups/ui/GrpListE.h"
#include "kit/NexaloApp.h"
#include "platform/ui/ListBox.h"
#include "support/FakeLink.h"

namespace groupstest {
namespace {

using Changes = std::map<std::string, std::string>;
using Texts = std::vector<std::string>;
using platform::PropertySheet;

// Each test loads the member item 0x2404 and, where needed, the exclusion item 0x2406, then works
// the lists and buttons of the open sheet. Both items hold extension keys in hexadecimal in the
// order of the members, joined by the byte 0x7F when loaded and shown with bars when read back.
// The two pages depend on each other, as only a member can be excluded, so several tests edit one
// page and check the other.
class GroupMemberPagesTest : public GroupDialogFixture {
 protected:
  // Takes one code and not a list, because the member page is offered for a single group only.
  int RunMembers(std::uint16_t code, const std::function<void(PropertySheet&, CGrpListE&)>& drive) {
    return RunPage<CGrpListE>(kCmdGroupMembersPage, {code}, drive);
  }
  // The exclusions page is likewise bound to one group.
  int RunExclusions(std::uint16_t code, const std::function<void(PropertySheet&, CGrpExtEx&)>& drive) {
    return RunPage<CGrpExtEx>(kCmdGroupExclusionsPage, {code}, drive);
  }
  // Selects first, since the buttons act on the selected rows and are enabled by them. The
  // selection replaces an earlier one in the same list.
  static void Press(platform::Dialog& d, int button, const Texts& rows, int list) {
    SelectRows(d, list, rows);
    d.PressButton(button);
  }
  // A configuration of `count` more extensions, numbers 300, 301, ...
  void LoadExtensions(int count) {
    // The keys run from 0x8100 in step with the numbers from 300: a count of 101 ends at key
    // 0x8164 and number 400.
    testsupport::ConfigBuilder b;
    for (int i = 0; i < count; ++i)
      b.Extension(static_cast<std::uint16_t>(0x8100 + i), 0x0103, std::to_string(300 + i), "");
    Load(b);
  }
};

// Two presses take 203 from the third place to the first, where the button turns grey. The second
// press works without a new selection, so the moved row has to stay selected.
TEST_F(GroupMemberPagesTest, MovingAMemberUpChangesTheOrderOfTheMemberItem) {
  EXPECT_EQ(RunMembers(kSalesGroup,
                       [](PropertySheet& sheet, CGrpListE& d) {
                         EXPECT_EQ(ListRows(d, CGrpListE::kAssignedList),
                                   (Texts{"201-Caff\xc3\xa8 bar", "202-Manager", "203"}));
                         EXPECT_EQ(ListRows(d, CGrpListE::kAvailableList), (Texts{"200-Reception", "204-Desk", "4999"}));
                         SelectRows(d, CGrpListE::kAssignedList, {"203"});
                         d.PressButton(CGrpListE::kMoveUpButton);
                         d.PressButton(CGrpListE::kMoveUpButton);
                         EXPECT_FALSE(d.IsControlEnabled(CGrpListE::kMoveUpButton));
                         EXPECT_TRUE(PressOk(sheet));
                       }),
            platform::IDOK);
  // The stored order follows the assigned list and not the extension numbers.
  EXPECT_EQ(Stored(0x2404, kSalesGroup), "8003|8001|8002|");
  EXPECT_EQ(Group(kSalesGroup).members, (std::vector<std::uint16_t>{0x8003, 0x8001, 0x8002}));
}

// The limit counts the members after the move, not before it: 99 + 1 and 98 + 2 reach exactly 100
// and are allowed, while 100 + 1 and 99 + 2 would make 101.
TEST_F(GroupMemberPagesTest, RightStaysGreyAtOneHundredMembers) {
  // 101 extensions fill the largest case and still leave one of them available.
  LoadExtensions(101);
  struct Case {
    int members;
    int selected;
    bool enabled;
  } cases[] = {{100, 1, false}, {99, 2, false}, {99, 1, true}, {98, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.members) + " + " + std::to_string(c.selected));
    std::string keys;
    char hex[16];
    // Joins the keys as "8100", 0x7F, "8101" and so on, with no separator before the first.
    for (int i = 0; i < c.members; ++i) {
      std::snprintf(hex, sizeof hex, "%x", 0x8100 + i);
      keys += (i ? "\x7f" : "") + std::string(hex);
    }
    Load(testsupport::ConfigBuilder().Text(0x2404, kSalesGroup, keys));
    RunMembers(kSalesGroup, [&](PropertySheet& sheet, CGrpListE& d) {
      auto* available = d.ControlAs<platform::ListBox>(CGrpListE::kAvailableList);
      // Starts from an empty selection, so that exactly `selected` rows are counted.
      available->SelectOnly(-1);
      for (int row = 0; row < c.selected; ++row) available->SetSel(row, true);
      // The rows were selected in code, so the notice that a user's selection would cause is sent
      // by hand; the page sets its buttons on it.
      emit available->selectNotice();
      EXPECT_EQ(d.IsControlEnabled(CGrpListE::kRightButton), c.enabled);
      // Cancelled, since only the state of the button matters; the next case loads its own
      // members.
      sheet.PressButton(platform::IDCANCEL);
    });
  }
}

// A removed member must also leave the exclusion item, or the item would name an extension outside
// the group. When 202 was the only exclusion the item is deleted and not stored empty.
TEST_F(GroupMemberPagesTest, RemovingAnExcludedMemberRewritesTheExclusions) {
  struct Case {
    // The literals are split after each \x7f because a hexadecimal escape takes in all hex digits
    // that follow; written in one piece, the key would become part of the escape.
    const char* excluded;
    const char* stored;
  } cases[] = {{"8002\x7f" "8003", "8003|"}, {"8002", "<none>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Both items are loaded again for each case, as the first case has already removed 202.
    Load(testsupport::ConfigBuilder()
             .Text(0x2404, kSalesGroup, "8001\x7f" "8002\x7f" "8003")
             .Text(0x2406, kSalesGroup, c.excluded));
    RunMembers(kSalesGroup, [](PropertySheet& sheet, CGrpListE& d) {
      Press(d, CGrpListE::kLeftButton, {"202-Manager"}, CGrpListE::kAssignedList);
      // The removed extension returns to its sorted place between 200 and 204, not to the end.
      EXPECT_EQ(ListRows(d, CGrpListE::kAvailableList), (Texts{"200-Reception", "202-Manager", "204-Desk", "4999"}));
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_EQ(Stored(0x2404, kSalesGroup), "8001|8003|");
    EXPECT_EQ(Stored(0x2406, kSalesGroup), c.stored);
  }
}

// At level 1 the page shows three rows for four members, yet the save must write the hidden key
// ffff back between 8001 and 8002. At level 2 the same member is visible as 4999, and both levels
// store the same item.
TEST_F(GroupMemberPagesTest, TheServiceExtensionIsHiddenBelowAdministratorAndKeepsItsPlace) {
  Load(testsupport::ConfigBuilder().Text(0x2404, kSalesGroup, "8001\x7f" "ffff\x7f" "8002"));
  ASSERT_TRUE(TheConfigImage().extensions.FindByKey(sample::kHdlcService)->onServicePort);
  struct Case {
    int profile;
    Texts assigned;
    const char* stored;
  } cases[] = {
      {1, {"201-Caff\xc3\xa8 bar", "202-Manager", "204-Desk"}, "8001|ffff|8002|8004|"},
      {2, {"201-Caff\xc3\xa8 bar", "4999", "202-Manager", "204-Desk"}, "8001|ffff|8002|8004|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    // The previous case has added 204. Without a fresh load it would not be in the available list
    // for this one.
    Load(testsupport::ConfigBuilder().Text(0x2404, kSalesGroup, "8001\x7f" "ffff\x7f" "8002"));
    // Set before the sheet opens, so that the page builds its lists for this level.
    theApp().ProfileLevel = c.profile;
    RunMembers(kSalesGroup, [&](PropertySheet& sheet, CGrpListE& d) {
      Press(d, CGrpListE::kRightButton, {"204-Desk"}, CGrpListE::kAvailableList);
      EXPECT_EQ(ListRows(d, CGrpListE::kAssignedList), c.assigned);
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_EQ(Stored(0x2404, kSalesGroup), c.stored);
  }
}

// At least one member has to stay included, so the button depends on how many rows are selected
// and not only on whether there are some.
TEST_F(GroupMemberPagesTest, AGroupOfOneMemberCannotExcludeIt) {
  RunExclusions(kOperatorGroup, [](PropertySheet& sheet, CGrpExtEx& d) {
    EXPECT_EQ(ListRows(d, CGrpExtEx::kIncludedList), Texts{"200-Reception"});
    EXPECT_FALSE(d.IsControlEnabled(CGrpExtEx::kRightButton));
    SelectRows(d, CGrpExtEx::kIncludedList, {"200-Reception"});
    // Selecting the only member does not enable the button, so the group cannot be emptied this
    // way.
    EXPECT_FALSE(d.IsControlEnabled(CGrpExtEx::kRightButton));
    sheet.PressButton(platform::IDCANCEL);
  });
  // With three members, two may go and the last one stays.
  RunExclusions(kSalesGroup, [](PropertySheet& sheet, CGrpExtEx& d) {
    SelectRows(d, CGrpExtEx::kIncludedList, {"201-Caff\xc3\xa8 bar", "202-Manager", "203"});
    // All three members are selected, which would leave nobody included.
    EXPECT_FALSE(d.IsControlEnabled(CGrpExtEx::kRightButton));
    Press(d, CGrpExtEx::kRightButton, {"203", "201-Caff\xc3\xa8 bar"}, CGrpExtEx::kIncludedList);
    // The excluded rows stand in member order, though 203 was named first in the selection.
    EXPECT_EQ(ListRows(d, CGrpExtEx::kExcludedList), (Texts{"201-Caff\xc3\xa8 bar", "203"}));
    EXPECT_FALSE(d.IsControlEnabled(CGrpExtEx::kRightButton));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x2406, kSalesGroup), "8001|8003|");
}

// The exclusions are edited first and the members afterwards on another page. The member change
// must not reset the pending exclusion of 202, and one OK writes both items.
TEST_F(GroupMemberPagesTest, OneOkKeepsTheExclusionsEditedBeforeTheMembersChanged) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunMembers(kSalesGroup, [](PropertySheet& sheet, CGrpListE&) {
    CGrpExtEx& exclusions = Show<CGrpExtEx>(sheet);
    Press(exclusions, CGrpExtEx::kRightButton, {"202-Manager"}, CGrpExtEx::kIncludedList);
    CGrpListE& members = Show<CGrpListE>(sheet);
    Press(members, CGrpListE::kRightButton, {"204-Desk"}, CGrpListE::kAvailableList);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(ChangedItems(before), (Changes{{"2404/2001", "8001|8002|8003|8004|"}, {"2406/2001", "8002|"}}));

  // An exclusions page left alone shows the new members after an Apply.
  Load(testsupport::ConfigBuilder().Text(0x2404, kSalesGroup, "8001\x7f" "8002"));
  RunMembers(kSalesGroup, [](PropertySheet& sheet, CGrpListE& members) {
    CGrpExtEx& exclusions = Show<CGrpExtEx>(sheet);
    // 202 is missing because its exclusion, stored by the first part, is still in force.
    EXPECT_EQ(ListRows(exclusions, CGrpExtEx::kIncludedList), (Texts{"201-Caff\xc3\xa8 bar"}));
    Show<CGrpListE>(sheet);
    // `members` is still the same page object after another page was shown, so the reference can
    // be used again.
    Press(members, CGrpListE::kLeftButton, {"201-Caff\xc3\xa8 bar"}, CGrpListE::kAssignedList);
    Press(members, CGrpListE::kRightButton, {"200-Reception", "203"}, CGrpListE::kAvailableList);
    sheet.PressButton(platform::ID_APPLY_NOW);
    // Read without showing the page again: the Apply itself has to refresh it. 201 is gone and 200
    // and 203 appear, while 202 is still a member and so stays excluded.
    EXPECT_EQ(ListRows(exclusions, CGrpExtEx::kIncludedList), (Texts{"200-Reception", "203"}));
    EXPECT_EQ(ListRows(exclusions, CGrpExtEx::kExcludedList), (Texts{"202-Manager"}));
    // A refresh is not an edit. Were the page marked as modified, the next save would write
    // exclusions that the user never touched.
    EXPECT_FALSE(exclusions.IsModified());
    sheet.PressButton(platform::IDCANCEL);
  });
  EXPECT_EQ(Stored(0x2406, kSalesGroup), "8002|");
}

// OK checks every page against what the whole sheet will save before any
// page writes: a voice-mail diversion needs a first member with a voice
// mail, and at least one member stays included. A refusal shows its page and
// its message, and nothing is written.
TEST_F(GroupMemberPagesTest, OkChecksEachPageAgainstWhatTheWholeSheetSaves) {
  Load(testsupport::ConfigBuilder()
           .Text(0x0116, sample::kSales, "900")  // 201, the first member, has a voice mail
           .Number(0x24B2, kSalesGroup, kExt204));
  const struct Case {
    const char* name;
    // Runs inside the open sheet and ends on the members page, so the refusal has to switch to
    // another page.
    std::function<void(PropertySheet&)> edit;
    const char* message;
    const char* refusingPage;
  } cases[] = {
      {"voice mail, then 202 first",
       [](PropertySheet& sheet) {
         // The choice is valid when made, as 201 is first and has 900. Moving 202 to the top
         // afterwards takes the voice mail away.
         CGrpDiv& diversions = Show<CGrpDiv>(sheet);
         ChooseStart(diversions, CGrpDiv::kKindCombos[0], "Voice mail");
         CGrpListE& members = Show<CGrpListE>(sheet);
         Press(members, CGrpListE::kMoveUpButton, {"202-Manager"}, CGrpListE::kAssignedList);
       },
       "no voice mail", "Diversions"},
      {"202 and 203 excluded, then 201 removed",
       [](PropertySheet& sheet) {
         // Excluding 202 and 203 is allowed while 201 remains. Removing 201 then leaves two
         // members, both excluded.
         CGrpExtEx& exclusions = Show<CGrpExtEx>(sheet);
         Press(exclusions, CGrpExtEx::kRightButton, {"202-Manager", "203"}, CGrpExtEx::kIncludedList);
         CGrpListE& members = Show<CGrpListE>(sheet);
         Press(members, CGrpListE::kLeftButton, {"201-Caff\xc3\xa8 bar"}, CGrpListE::kAssignedList);
       },
       "must stay included", "Exclusions list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testsupport::ConfigItemMap before = testsupport::DataMemItems();
    Prompts().Expect(platform::IDOK, c.message);
    RunMembers(kSalesGroup, [&](PropertySheet& sheet, CGrpListE&) {
      c.edit(sheet);
      EXPECT_FALSE(PressOk(sheet));
      ASSERT_NE(sheet.ActivePage(), nullptr);
      // The page shown must be the one with the refused setting, not the page edited last.
      EXPECT_EQ(sheet.ActivePage()->Caption(), c.refusingPage);
      sheet.PressButton(platform::IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(ChangedItems(before), Changes{});
  }
  // Entry 2 is the on-busy row. The image still holds 204, though choosing a voice mail for Always
  // clears that row on the page.
  EXPECT_EQ(Group(kSalesGroup).diversions[2].target, kExt204);
}

// The peer sends dozens of new companies while the delete of a member's
// message waits for its acknowledge: the save goes on over the companies as
// they were and clears the members' messages and "Don't disturb".
TEST_F(GroupMemberPagesTest, ASaveGoesOnWhileThePeerAddsCompanies) {
  // Sales answers in mode 0 of company 0 and mode 1 of company 1; 201 has a
  // message and "Don't disturb", the other members neither.
  Load(testsupport::ConfigBuilder()
           .Number(0x2AF0, 0x0600, kSalesGroup)
           .Number(0x2AF1, 0x0601, kSalesGroup)
           .Text(0x27A1, 0x0501, "Day")
           .Text(0x0110, 0x8001, "Back soon")
           .Number(0x0112, 0x8001, 0x10));
  // Calls `chatter` during the save, which lets the test bring in new records while the program
  // waits on the link.
  testsupport::ChattyLink link;
  int fedItems = 0;
  link.chatter = [&](std::uint16_t token, std::uint16_t) {
    const std::vector<std::uint8_t>& frame = link.sent.back();
    // Bytes 5 and 6 of the last frame sent, high byte first, tell a delete from other requests.
    // The size is tested first so that a short frame is not read past its end.
    const bool isDelete = frame.size() >= 7 && (frame[5] << 8 | frame[6]) == 0xFF03;
    if (!isDelete || token != 0x0110) return;
    // 0x20 to 0x47 makes 40 companies, the count that is checked after the save.
    for (std::uint16_t number = 0x20; number < 0x48; ++number, ++fedItems)
      testsupport::SendDataItem(0x7001, number, "C" + std::to_string(number));
  };
  RunMembers(kSalesGroup, [](PropertySheet& sheet, CGrpListE& d) {
    Press(d, CGrpListE::kMoveUpButton, {"203"}, CGrpListE::kAssignedList);
    EXPECT_TRUE(PressOk(sheet));
  });
  // Proves that the companies came in during the save; otherwise the test would pass without
  // trying anything.
  EXPECT_GE(fedItems, 40);
  Texts ops = testsupport::SentItemOps(link);
  ASSERT_FALSE(ops.empty());
  // Only the 11 characters of operation, token and group are compared. The entry is then removed,
  // so that the rest can be checked as a whole.
  EXPECT_EQ(ops.front().substr(0, 11), "W 2404 2001");
  ops.erase(ops.begin());
  // Only 201 has a message and "Don't disturb", so exactly two deletes follow, with none for 202
  // or 203.
  EXPECT_EQ(ops, (Texts{"D 110 8001", "D 112 8001"}));
  EXPECT_EQ(Stored(0x2404, kSalesGroup), "8001|8003|8002|");
  // 0x47 is the last company sent, so the whole series has reached the image.
  EXPECT_NE(TheConfigImage().companies.FindByKey(0x47), nullptr);
}

}  // namespace
}  // namespace groupstest
