// What every page of the extension sheet shares: it works on the extensions
// it was opened for, and one of them erased while the sheet is open is passed
// over, the others still written.
#include <gtest/gtest.h>

#include "CallHandlingPagesFixture.h"
#include "rules/ExtensionDelete.h"
#include "extensions/ui/ExtTim.h"
#include "extensions/ui/ExtensionViews.h"
#include "image/ConfigImage.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace extension_page_test {
namespace {

using Texts = std::vector<std::string>;

constexpr std::uint16_t kA = 0x8001;
constexpr std::uint16_t kB = 0x8002;
constexpr std::uint16_t kC = 0x8003;
constexpr unsigned kTimeoutsPage = 32856;

class ExtensionPageTest : public testsupport::CallHandlingPagesFixture {
 protected:
  void SetUp() override {
    CallHandlingPagesFixture::SetUp();
    SetModes(0, 2);
    AddExtension(kA, 0x0101, "201", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    AddExtension(kC, 0x0103, "203", "Carla");
    ShowView(kViewTimeouts);
  }
};

TEST_F(ExtensionPageTest, AnExtensionErasedWhileThePageIsOpenIsPassedOver) {
  FeedNumber(0x121, kA, 3000);
  FeedNumber(0x121, kB, 5000);
  FeedNumber(0x121, kC, 3000);
  testsupport::FakeLink link;
  RunPage<CExtTim>(kTimeoutsPage, {kA, kB, kC}, [&](platform::PropertySheet& sheet, CExtTim& page) {
    EXPECT_EQ(page.Keys(), (std::vector<std::uint16_t>{kA, kB, kC}));
    EXPECT_EQ(page.GetItemText(CExtTim::IDC_LOCK_TIME), "$");
    ASSERT_TRUE(DeleteExtension(TheConfigImage().extensions, kB));
    link.sent.clear();
    // Filled again, the page shows what the remaining two have in common.
    page.Reinitialise();
    EXPECT_EQ(page.GetItemText(CExtTim::IDC_LOCK_TIME), "3000");
    page.SetItemText(CExtTim::IDC_LOCK_TIME, "4000");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Sent(link), (Texts{"W 121 8001 fa0", "W 121 8003 fa0"}));
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kB), nullptr);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kC)->autoLockTimeout, 4000);
}

}  // namespace
}  // namespace extension_page_test
