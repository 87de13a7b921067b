// The "Options" page of the trunk-number sheet, opened from the leaf menu
// and by a double click on several numbers: its boxes over one or several
// numbers and the words it writes.
#include <gtest/gtest.h>

#include "TrunkNumberDialogFixture.h"
#include "support/ItemFeed.h"
#include "trunks/ui/TkNOpt.h"

namespace trunkstest {
namespace {

using platform::BST_CHECKED;
using platform::BST_INDETERMINATE;
using platform::BST_UNCHECKED;
using platform::IDOK;
using Changes = std::map<std::string, std::string>;

class TrunkNumberOptionsTest : public TrunkNumberDialogFixture {};

TEST_F(TrunkNumberOptionsTest, ClearingBaseNumberKeepsTheIpPagesBit) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunPage<CTkNOpt>(kCmdTknOptionsPage, {kTkn0}, [](platform::PropertySheet& sheet, CTkNOpt& page) {
    EXPECT_EQ(page.IsButtonChecked(CTkNOpt::kBaseNumberBox), BST_CHECKED);
    page.PressButton(CTkNOpt::kBaseNumberBox);
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(ChangedItems(before), (Changes{{"2103/0200", "800|"}}));
  EXPECT_EQ(Number(kTkn0)->options, 0x800u);
}

TEST_F(TrunkNumberOptionsTest, ADoubleClickOnSeveralNumbersOpensTheOptionsOverAll) {
  // 0x0201 and 0x0203 share "Base number"; "STS enabled" is set on both, and
  // each keeps the bits its boxes do not show.
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  testsupport::LoadItemText(0x2103, kTknIp, "80a");  // as if the IP page had set PRACK
  const int result = RunOpen<CRecordSheet>(TK_TRUNK_NUMBERS, {kTkn0, kTknIp}, kTkn0, [](CRecordSheet& sheet) {
    auto* page = dynamic_cast<CTkNOpt*>(sheet.ActivePage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->IsButtonChecked(CTkNOpt::kBaseNumberBox), BST_CHECKED);
    EXPECT_EQ(page->IsButtonChecked(CTkNOpt::kStsBox), BST_UNCHECKED);
    page->PressButton(CTkNOpt::kStsBox);
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(ChangedItems(before), (Changes{{"2103/0200", "806|"}, {"2103/0203", "80e|"}}));
}

TEST_F(TrunkNumberOptionsTest, ABoxLeftIndeterminateKeepsEachNumbersBit) {
  testsupport::LoadItemText(0x2103, kTkn1, "3");
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunPage<CTkNOpt>(kCmdTknOptionsPage, {kTkn0, kTkn1}, [](platform::PropertySheet& sheet, CTkNOpt& page) {
    EXPECT_EQ(page.IsButtonChecked(CTkNOpt::kRestrictedBox), BST_INDETERMINATE);
    page.PressButton(CTkNOpt::kRecordInBox);
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(ChangedItems(before), (Changes{{"2103/0200", "902|"}, {"2103/0201", "103|"}}));
}

}  // namespace
}  // namespace trunkstest
