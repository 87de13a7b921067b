// The answer-groups page of the extension sheet: the two lists from the
// mask, moving rows in group-number order, the buttons' enabling, and the
// mask a save writes.
#include <gtest/gtest.h>

#include "ExtensionPageFixture.h"
#include "extensions/ui/ExtAnsGp.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/Messages.h"
#include "platform/ui/ListBox.h"
#include "image/ConfigImage.h"
#include "support/ConfigFixture.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace ext_ans_gp_test {
namespace {

using platform::IDCANCEL;
using Sheet = platform::PropertySheet;

constexpr std::uint16_t kA = 0x8001;  // "201"
constexpr unsigned kAnswerGroupsPage = 32799;

class ExtAnsGpTest : public testsupport::ExtensionPageFixture {
 protected:
  void SetUp() override {
    ExtensionPageFixture::SetUp();
    AddExtension(kA, 0x0101, "201", "Anna");
    ShowView(kViewDefault);
  }
  // The page is always run for 201 alone, so the lists show one extension's mask and not a value
  // common to several.
  int Run(const std::function<void(Sheet&, CExtAnsGp&)>& drive) {
    return RunPage<CExtAnsGp>(kAnswerGroupsPage, {kA}, drive);
  }
  // Keeps the order of the rows on screen, which lets the tests check sorting as well as content.
  static std::vector<std::string> RowsOf(const platform::ListBox& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetCount(); ++i) rows.push_back(list.GetText(i));
    return rows;
  }
  // Selects the rows of these groups as the user would.
  static void SelectGroups(platform::ListBox& list, const std::vector<int>& groups) {
    // Clearing first makes the given groups the whole selection, and an empty list of groups
    // deselects everything. The groups must be rows of this list at the time of the call.
    list.SelectOnly(-1);
    // The match has to be exact, since "Group 1" is also the beginning of "Group 10" to "Group
    // 19".
    for (int n : groups) list.SetSel(list.FindStringExact("Group " + std::to_string(n)), true);
    // Selecting rows from code does not stand in for the user's click, so the notice is sent by
    // hand; the page enables or disables its buttons in response.
    emit list.selectNotice();
  }
};

TEST_F(ExtAnsGpTest, TheMaskDecidesTheListsAndTheButtons) {
  struct Case {
    std::uint32_t mask;
    int assigned;
    bool assign;
    bool remove;
  };
  // Bit n-1 of the mask stands for group n, so 0x80000001 assigns groups 1 and 32. A button is
  // expected to be enabled on opening when its own list has rows: with mask 0 there is nothing to
  // remove, with all 32 bits set nothing to assign.
  const Case cases[] = {{0, 0, true, false}, {0xFFFFFFFF, 32, false, true}, {0x80000001, 2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    FeedNumber(0x109, kA, c.mask);
    Run([&c](Sheet& sheet, CExtAnsGp& page) {
      EXPECT_EQ(page.Assigned()->GetCount(), c.assigned);
      EXPECT_EQ(page.Available()->GetCount(), 32 - c.assigned);
      EXPECT_EQ(page.IsControlEnabled(CExtAnsGp::IDC_ASSIGN), c.assign);
      EXPECT_EQ(page.IsControlEnabled(CExtAnsGp::IDC_REMOVE), c.remove);
      sheet.PressButton(IDCANCEL);
    });
  }
  // Relies on the mask of the last case, 0x80000001, still being stored; reordering the cases
  // would break the rows expected here.
  Run([](Sheet& sheet, CExtAnsGp& page) {
    EXPECT_EQ(RowsOf(*page.Assigned()), (std::vector<std::string>{"Group 1", "Group 32"}));
    EXPECT_EQ(page.Available()->GetText(0), "Group 2");
    // The first row is selected on opening, which is why the buttons above are enabled before the
    // user selects anything.
    EXPECT_EQ(page.Available()->GetSelItems(), std::vector<int>{0});
    sheet.PressButton(IDCANCEL);
  });
}

TEST_F(ExtAnsGpTest, AssignedGroupsKeepNumberOrderAndTheirMaskIsWritten) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Run([](Sheet& sheet, CExtAnsGp&) {
    EXPECT_TRUE(PressOk(sheet));  // untouched: nothing written
  });
  EXPECT_EQ(testsupport::DataMemItems(), before);

  Run([](Sheet& sheet, CExtAnsGp& page) {
    SelectGroups(*page.Available(), {3, 12});
    page.PressButton(CExtAnsGp::IDC_ASSIGN);
    // Sorted as text, "Group 12" would come before "Group 3"; the rows must follow the group
    // numbers.
    EXPECT_EQ(RowsOf(*page.Assigned()), (std::vector<std::string>{"Group 3", "Group 12"}));
    EXPECT_EQ(page.Available()->GetCount(), 30);
    EXPECT_TRUE(page.IsControlEnabled(CExtAnsGp::IDC_REMOVE));
    EXPECT_TRUE(sheet.IsApplyEnabled());
    EXPECT_TRUE(PressOk(sheet));
  });
  // Group 3 is bit 2 (0x4) and group 12 is bit 11 (0x800), together 0x804.
  EXPECT_EQ(Stored(0x109, kA), "804");
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kA)->answerGroups, 0x804u);

  // Group 10 goes after Group 9 and Group 3, not between "Group 1" and "Group 2".
  FeedNumber(0x109, kA, 0x100 | 0x4);  // groups 3 and 9
  Run([](Sheet& sheet, CExtAnsGp& page) {
    // Given out of order on purpose: the place of a moved row depends on its number, not on the
    // order of selection.
    SelectGroups(*page.Available(), {10, 2});
    page.PressButton(CExtAnsGp::IDC_ASSIGN);
    EXPECT_EQ(RowsOf(*page.Assigned()), (std::vector<std::string>{"Group 2", "Group 3", "Group 9", "Group 10"}));
    // Back again: Group 3 returns between Group 2's old place and Group 4.
    SelectGroups(*page.Assigned(), {3});
    page.PressButton(CExtAnsGp::IDC_REMOVE);
    EXPECT_EQ(page.Available()->GetText(0), "Group 1");
    // Group 2 is still assigned, so Group 3 comes directly after Group 1.
    EXPECT_EQ(page.Available()->GetText(1), "Group 3");
    EXPECT_EQ(page.Available()->GetText(2), "Group 4");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x109, kA), "302");  // groups 2, 9 and 10
}

TEST_F(ExtAnsGpTest, ButtonsFollowTheSelections) {
  FeedNumber(0x109, kA, 0x1);
  Run([](Sheet& sheet, CExtAnsGp& page) {
    // With rows in the list but none selected, the button must be disabled: it follows the
    // selection, not the number of rows.
    SelectGroups(*page.Available(), {});
    EXPECT_FALSE(page.IsControlEnabled(CExtAnsGp::IDC_ASSIGN));
    SelectGroups(*page.Available(), {5});
    EXPECT_TRUE(page.IsControlEnabled(CExtAnsGp::IDC_ASSIGN));
    SelectGroups(*page.Assigned(), {});
    EXPECT_FALSE(page.IsControlEnabled(CExtAnsGp::IDC_REMOVE));
    SelectGroups(*page.Assigned(), {1});
    page.PressButton(CExtAnsGp::IDC_REMOVE);
    EXPECT_FALSE(page.IsControlEnabled(CExtAnsGp::IDC_REMOVE));  // nothing left there
    EXPECT_EQ(page.Available()->GetCount(), 32);
    EXPECT_TRUE(PressOk(sheet));
  });
  // Removing the last group stores a mask of 0 and keeps the item, unlike a cleared alarm, whose
  // item is deleted.
  EXPECT_EQ(Stored(0x109, kA), "0");
}

TEST_F(ExtAnsGpTest, TheAnswerGroupsViewShowsTheNewMask) {
  FeedNumber(0x109, kA, 0x1);
  ShowView(kViewAnswerGroups);
  Run([](Sheet& sheet, CExtAnsGp& page) {
    // Group 4 is added to group 1, which was already stored, so the cell must show both and not
    // just the new one.
    SelectGroups(*page.Available(), {4});
    page.PressButton(CExtAnsGp::IDC_ASSIGN);
    EXPECT_TRUE(PressOk(sheet));
  });
  // Messages posted during the save are handled before the table is read, so the cell is compared
  // after the view has caught up.
  platform::DrainPostedMessages();
  EXPECT_EQ(Column(2), std::vector<std::string>{"Group 1, Group 4"});
}

}  // namespace
}  // namespace ext_ans_gp_test
