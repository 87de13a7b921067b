// The group sheet's exclusions page after Apply: an extension excluded,
// applied and included again is included again on the PBX, and the page
// keeps the rows the user selected.
#include <gtest/gtest.h>

#include "GroupDialogFixture.h"
#include "groups/ui/GrpExtEx.h"
#include "image/ConfigImage.h"
#include "platform/ui/ListBox.h"
#include "support/FakeLink.h"

namespace groupstest::exclusion_taken_back {
namespace {

using Texts = std::vector<std::string>;
using platform::PropertySheet;

class ExclusionTakenBackTest : public GroupDialogFixture {};

TEST_F(ExclusionTakenBackTest, AnExclusionTakenBackAfterApplyIsTakenBackOnThePbx) {
  testsupport::FakeLink link;
  RunPage<CGrpExtEx>(kCmdGroupExclusionsPage, {kSalesGroup}, [](PropertySheet& sheet, CGrpExtEx& d) {
    SelectRows(d, CGrpExtEx::kIncludedList, {"202-Manager"});
    d.PressButton(CGrpExtEx::kRightButton);
    SelectRows(d, CGrpExtEx::kIncludedList, {"203"});
    SelectRows(d, CGrpExtEx::kExcludedList, {"202-Manager"});
    ASSERT_TRUE(sheet.IsApplyEnabled());
    sheet.PressButton(platform::ID_APPLY_NOW);
    EXPECT_EQ(Stored(0x2406, kSalesGroup), "8002|");
    // The rows the user had selected stay selected.
    EXPECT_EQ(d.ControlAs<platform::ListBox>(CGrpExtEx::kIncludedList)->GetSelItems(), std::vector<int>{1});
    EXPECT_EQ(d.ControlAs<platform::ListBox>(CGrpExtEx::kExcludedList)->GetSelItems(), std::vector<int>{0});
    d.PressButton(CGrpExtEx::kLeftButton);
    EXPECT_EQ(ListRows(d, CGrpExtEx::kExcludedList), Texts{});
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x2406, kSalesGroup), "<none>");
  EXPECT_TRUE(Group(kSalesGroup).excluded.empty());
}

}  // namespace
}  // namespace groupstest::exclusion_taken_back
