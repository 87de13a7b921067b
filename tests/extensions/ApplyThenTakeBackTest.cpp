// The extension sheet's pages after Apply: a change taken back after Apply
// reaches the PBX (routes, barring tables), and a diversion row given back
// once "Always", "Follow me" or "Queuing" no longer rules it out shows what
// is stored now, not what the page showed when it opened. A Queuing box
// ticked and applied is not ticked again by the next OK.
#include <gtest/gtest.h>

#include "CallHandlingPagesFixture.h"
#include "extensions/ui/ExtDiv.h"
#include "extensions/ui/ExtRestr.h"
#include "extensions/ui/ExtRoute.h"
#include "extensions/ui/ExtensionViews.h"
#include "image/ConfigImage.h"
#include "support/ConfigFixture.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace ext_apply_take_back_test {
namespace {

using platform::IDOK;
using Sheet = platform::PropertySheet;
using Texts = std::vector<std::string>;

constexpr std::uint16_t kA = 0x8001;  // "201"
constexpr std::uint16_t kB = 0x8002;  // "202"
constexpr std::uint16_t kC = 0x8003;  // "203"
constexpr unsigned kRoutesPage = 32797;
constexpr unsigned kBarringPage = 32798;
constexpr unsigned kDiversionsPage = 32802;
constexpr int kExtAlways = 0, kExtOnTime = 1, kExtOnBusy = 2;

int KindCombo(int slot) { return CExtDiv::kKindCombos[static_cast<std::size_t>(slot)]; }
int TargetCombo(int slot) { return CExtDiv::kTargetCombos[static_cast<std::size_t>(slot)]; }

class ApplyThenTakeBackTest : public testsupport::CallHandlingPagesFixture {
 protected:
  void SetUp() override {
    CallHandlingPagesFixture::SetUp();
    SetModes(0, 2);
    AddExtension(kA, 0x0101, "201", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    AddExtension(kC, 0x0103, "203", "Carla");
    ShowView(kViewDefault);
  }
  static void Apply(Sheet& sheet) {
    ASSERT_TRUE(sheet.IsApplyEnabled());
    sheet.PressButton(platform::ID_APPLY_NOW);
    EXPECT_FALSE(sheet.IsApplyEnabled());
  }
  static void ChooseKind(CExtDiv& page, int slot, const std::string& kind) {
    ASSERT_TRUE(ChooseText(page, KindCombo(slot), kind)) << "slot " << slot << " kind " << kind;
  }
  static std::string Kind(CExtDiv& page, int slot) { return Chosen(page, KindCombo(slot)); }
};

TEST_F(ApplyThenTakeBackTest, ARouteTakenOutAfterApplyIsTakenOutOnThePbx) {
  for (int n : {0, 3}) Feed(0x2302, static_cast<std::uint16_t>(0x0300 | n), "1");
  FeedNumber(0x1F0, kA, 0x1);  // mode 0: route 0 (off line the page opens on mode 1)
  testsupport::FakeLink link;
  EXPECT_EQ(RunPage<CExtRoute>(kRoutesPage, {kA},
                               [](Sheet& sheet, CExtRoute& page) {
                                 SelectRows(page, CExtRoute::IDC_MODES, {"0-M0"});
                                 SelectRows(page, CExtRoute::IDC_AVAILABLE, {"3"});
                                 page.PressButton(CExtRoute::IDC_ADD);
                                 Apply(sheet);
                                 // The mode shown stays the one the user chose.
                                 EXPECT_EQ(page.GetItemText(CExtRoute::IDC_MODE_FRAME), "0-M0");
                                 EXPECT_EQ(ListRows(page, CExtRoute::IDC_MODE_ROUTES), (Texts{"0", "3"}));
                                 SelectRows(page, CExtRoute::IDC_MODE_ROUTES, {"3"});
                                 page.PressButton(CExtRoute::IDC_REMOVE);
                                 EXPECT_EQ(ListRows(page, CExtRoute::IDC_MODE_ROUTES), (Texts{"0"}));
                                 EXPECT_TRUE(PressOk(sheet));
                               }),
            IDOK);
  EXPECT_EQ(Sent(link), (Texts{"W 1f0 8001 9", "W 1f0 8001 1"}));
  EXPECT_EQ(Stored(0x1F0, kA), "1");
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kA)->routes[0], 0x1u);
}

TEST_F(ApplyThenTakeBackTest, ABarringTableTakenOutAfterApplyIsTakenOutOnThePbx) {
  for (int n : {0, 1}) Feed(0x2C01, static_cast<std::uint16_t>(0x0800 | n), "\x7f");
  testsupport::FakeLink link;
  RunPage<CExtRestr>(kBarringPage, {kA}, [](Sheet& sheet, CExtRestr& page) {
    SelectRows(page, CExtRestr::IDC_MODES, {"1-M1"});
    const int list = CExtRestr::kLists[0];
    SelectRows(page, CExtRestr::IDC_AVAILABLE, {"1"});
    page.PressButton(CExtRestr::kAddButtons[0]);
    Apply(sheet);
    EXPECT_EQ(ListRows(page, list), (Texts{"1"}));
    SelectRows(page, list, {"1"});
    page.PressButton(CExtRestr::kRemoveButtons[0]);
    EXPECT_TRUE(PressOk(sheet));
  });
  // The mask is written also when it is 0.
  EXPECT_EQ(Sent(link), (Texts{"W 1c1 8001 2", "W 1c1 8001 0"}));
  EXPECT_EQ(Stored(0x1C1, kA), "0");
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kA)->trunkBarring[1], 0u);
}

// A row that "Always", "Follow me" or "Queuing" set to None and that an Apply
// deleted comes back as stored: None, and the OK writes nothing back.
TEST_F(ApplyThenTakeBackTest, ADiversionRowGivenBackAfterApplyShowsWhatIsStoredNow) {
  struct Case {
    const char* what;
    std::uint16_t token;  // the item the first Apply deletes
    const char* stored;
    int row;  // the row that comes back
    std::function<void(CExtDiv&)> ruleOut, giveBack;
  };
  const std::vector<Case> cases = {
      {"Always", 0x40C, "8003", kExtOnTime,
       [](CExtDiv& page) {
         ChooseKind(page, kExtAlways, "Ext.");
         ASSERT_TRUE(ChooseText(page, TargetCombo(kExtAlways), "202"));
       },
       [](CExtDiv& page) { ChooseKind(page, kExtAlways, "None"); }},
      {"Follow me", 0x409, "555\x7f" "556", kExtAlways,
       [](CExtDiv& page) {
         page.PressButton(CExtDiv::IDC_FOLLOW_ME);
         ASSERT_TRUE(ChooseText(page, CExtDiv::IDC_FOLLOW_ME_TARGET, "202"));
       },
       [](CExtDiv& page) { page.PressButton(CExtDiv::IDC_FOLLOW_ME); }},
      {"Queuing", 0x40A, "8003", kExtOnBusy, [](CExtDiv& page) { page.PressButton(CExtDiv::IDC_QUEUING_EXTENSION); },
       [](CExtDiv& page) { page.PressButton(CExtDiv::IDC_QUEUING_EXTENSION); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Feed(c.token, kA, c.stored);
    RunPage<CExtDiv>(kDiversionsPage, {kA}, [&](Sheet& sheet, CExtDiv& page) {
      EXPECT_NE(Kind(page, c.row), "None");
      c.ruleOut(page);
      Apply(sheet);
      EXPECT_EQ(Stored(c.token, kA), "<none>");
      c.giveBack(page);
      EXPECT_EQ(Kind(page, c.row), "None");
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_EQ(Stored(c.token, kA), "<none>");
    for (std::uint16_t token : {0x407, 0x408, 0x409, 0x40A, 0x40C}) EXPECT_EQ(Stored(token, kA), "<none>") << token;
    EXPECT_EQ(Stored(0x111, kA), "<none>");
  }
}

// Queuing ticked and applied: an On busy diversion that another user sets
// afterwards stays through the next OK of the sheet.
TEST_F(ApplyThenTakeBackTest, AnAppliedQueuingTickDeletesNoLaterOnBusyDiversion) {
  RunPage<CExtDiv>(kDiversionsPage, {kA}, [&](Sheet& sheet, CExtDiv& page) {
    page.PressButton(CExtDiv::IDC_QUEUING_EXTENSION);
    Apply(sheet);
    EXPECT_EQ(Stored(0x111, kA), "2000000");
    FeedNumber(0x40A, kA, kC);  // another user: On busy to 203
    page.SetItemText(CExtDiv::IDC_TIMEOUT, "40");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x40A, kA), "8003");
  EXPECT_EQ(Stored(0x435, kA), "28");
}

}  // namespace
}  // namespace ext_apply_take_back_test
