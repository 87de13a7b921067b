// Extension pages change only what the user asked for: "CLI with base
// number" leaves the other extension on the port only in the save that gives
// it to this one, and a new Follow me target is the only item its change
// writes.
#include <gtest/gtest.h>

#include "ExtensionPageFixture.h"
#include "extensions/ui/ExtDiv.h"
#include "extensions/ui/ExtOpt.h"
#include "extensions/ui/ExtensionViews.h"
#include "image/ConfigImage.h"
#include "support/FakeLink.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace pages_leave_others_test {
namespace {

using platform::IDCANCEL;
using platform::IDYES;
using Sheet = platform::PropertySheet;

constexpr std::uint16_t kA = 0x8001;  // "200" on 1/01
constexpr std::uint16_t kB = 0x8002;  // "202" on 1/02
constexpr std::uint16_t kC = 0x8003;  // "203" on 1/01, with CLI with base number
constexpr std::uint16_t kD = 0x8004;  // "204" on 1/03
constexpr unsigned kDiversionsPage = 32802;
constexpr std::uint32_t kCliBaseNumber = 0x400;

class PagesLeaveOthersAloneTest : public testsupport::ExtensionPageFixture {
 protected:
  void SetUp() override {
    ExtensionPageFixture::SetUp();
    SetModes(0, 3);
    AddExtension(kA, 0x0101, "200", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    AddExtension(kC, 0x0101, "203", "Carla");
    AddExtension(kD, 0x0103, "204");
    FeedNumber(0x111, kA, 0x1);
    FeedNumber(0x111, kC, kCliBaseNumber | 0x1);
    ShowView(kViewDefault);
  }
  static std::uint32_t Options(std::uint16_t key) { return TheConfigImage().extensions.FindByKey(key)->options; }
  // Ticks "CLI with base number" on 200 and leaves the page for another one,
  // saying Yes to taking the option off 203.
  static void TickAndLeave(Sheet& sheet, CExtOpt& page) {
    page.PressButton(CExtOpt::IDC_CLI_BASE_NUMBER);
    const int other = sheet.PageIndex(&page) == 0 ? 1 : 0;
    EXPECT_TRUE(sheet.SetActivePage(other));
  }
};

TEST_F(PagesLeaveOthersAloneTest, CancelAfterAgreeingToMoveCliWithBaseNumberChangesNoExtension) {
  testsupport::FakeLink link;
  Prompts().Expect(IDYES, "203");
  RunPage<CExtOpt>(kCmdExtOptionsPage, {kA}, [](Sheet& sheet, CExtOpt& page) {
    TickAndLeave(sheet, page);
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(link.sent.empty());
  EXPECT_EQ(Stored(0x111, kC), "401");
  EXPECT_EQ(Options(kC), kCliBaseNumber | 0x1);
  EXPECT_EQ(Options(kA), 0x1u);
}

TEST_F(PagesLeaveOthersAloneTest, CliWithBaseNumberUntickedBeforeTheSaveStaysWithTheOtherExtension) {
  Prompts().Expect(IDYES, "203");
  RunPage<CExtOpt>(kCmdExtOptionsPage, {kA}, [](Sheet& sheet, CExtOpt& page) {
    TickAndLeave(sheet, page);
    EXPECT_TRUE(sheet.SetActivePage(sheet.PageIndex(&page)));
    page.PressButton(CExtOpt::IDC_CLI_BASE_NUMBER);  // unticked again
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x111, kC), "401");
  EXPECT_EQ(Stored(0x111, kA), "1");
}

TEST_F(PagesLeaveOthersAloneTest, TheSaveThatGivesCliWithBaseNumberTakesItOffTheOtherExtension) {
  Prompts().Expect(IDYES, "203");
  RunPage<CExtOpt>(kCmdExtOptionsPage, {kA}, [](Sheet& sheet, CExtOpt& page) {
    TickAndLeave(sheet, page);
    EXPECT_EQ(Stored(0x111, kC), "401");  // nothing yet
    EXPECT_TRUE(PressOk(sheet));          // asked once only
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x111, kC), "1");
  EXPECT_EQ(Stored(0x111, kA), "401");
  EXPECT_EQ(Options(kA), kCliBaseNumber | 0x1);
}

TEST_F(PagesLeaveOthersAloneTest, ANewFollowMeTargetWritesOnlyTheTarget) {
  FeedNumber(0x407, kA, kD);  // Follow me to 204
  FeedNumber(0x408, kA, kB);  // and a stored diversion to 202
  Feed(0x406, kA, "0612");
  ShowView(kViewDiversions);
  testsupport::FakeLink link;
  RunPage<CExtDiv>(kDiversionsPage, {kA}, [](Sheet& sheet, CExtDiv& page) {
    EXPECT_EQ(page.IsButtonChecked(CExtDiv::IDC_FOLLOW_ME), platform::BST_CHECKED);
    ASSERT_TRUE(ChooseText(page, CExtDiv::IDC_FOLLOW_ME_TARGET, "203"));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(link.sent.size(), 1u);  // the target alone
  EXPECT_EQ(Stored(0x407, kA), "8003");
  EXPECT_EQ(Stored(0x408, kA), "8002");
  EXPECT_EQ(Stored(0x406, kA), "0612");
}

}  // namespace
}  // namespace pages_leave_others_test
