// The routes and barring pages of the extension sheet: the per-mode lists
// from the masks, adding and removing rows, which items a confirmation
// writes (only the edited modes and lists, in order), the default route, the
// 32-row rule and the masks of records that no longer exist.
#include <gtest/gtest.h>

#include <QComboBox>

#include "CallHandlingPagesFixture.h"
#include "extensions/ui/ExtOpt.h"
#include "extensions/ui/ExtRestr.h"
#include "extensions/ui/ExtRoute.h"
#include "extensions/ui/ExtensionViews.h"
#include "rules/ExtensionCreate.h"
#include "rules/ExtensionOperator.h"
#include "rules/TrunkRules.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "support/ConfigFixture.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace ext_route_restr_test {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;
using Sheet = platform::PropertySheet;
using Texts = std::vector<std::string>;

constexpr std::uint16_t kA = 0x8001;  // "201", company 0
constexpr std::uint16_t kB = 0x8002;  // "202", company 7 (not in the companies table)
// The same command number opens a page through RunPage and asks the table whether its menu item is
// enabled, so one constant serves both uses.
constexpr unsigned kRoutesPage = 32797;
constexpr unsigned kBarringPage = 32798;

// Each test feeds records into the configuration, drives a page through RunPage, then compares up
// to three results: the items sent over the fake link, the stored items, and the fields of the
// extension in memory. Sent items read as operation, token, key and value in hex, so "W 1f1 8001
// 9" writes 9 to token 0x1F1 of kA.
class ExtRouteRestrTest : public testsupport::CallHandlingPagesFixture {
 protected:
  // SetModes(0, 3) gives company 0 the modes M0 to M2. Company 7, assigned to kB, gets none, which
  // the edge-case test relies on.
  void SetUp() override {
    CallHandlingPagesFixture::SetUp();
    SetModes(0, 3);
    AddExtension(kA, 0x0101, "201", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    FeedNumber(0x12F, kB, 7);
    ShowView(kViewDefault);
  }
  // A route's key is 0x0300 with its number in the low byte, so route 4 is 0x0304, the value a
  // default route stores. Numbers must stay below 256, or the OR would run into the high byte.
  void AddRoutes(const std::vector<int>& numbers) {
    for (int n : numbers) Feed(0x2302, static_cast<std::uint16_t>(0x0300 | n), "1");
  }
  // Same scheme as the routes with 0x0800 as the base: table 1 has the key 0x0801.
  void AddBarringTables(const std::vector<int>& numbers) {
    for (int n : numbers) Feed(0x2C01, static_cast<std::uint16_t>(0x0800 | n), "\x7f");
  }
  static void ChooseMode(platform::Dialog& page, const std::string& row) { SelectRows(page, CExtRoute::IDC_MODES, {row}); }
  // The key must belong to an extension already added, because the lookup result is dereferenced
  // at once. The reference is to the live configuration, so a read after a page has saved gives
  // the new values.
  const CExtension& Ext(std::uint16_t key) const { return *TheConfigImage().extensions.FindByKey(key); }
};

// Two runs of the same page on one extension: the first edits two modes and sets a default route,
// the second starts from what the first saved and clears that default route.
TEST_F(ExtRouteRestrTest, RoutesOfAModeAreShownEditedAndWrittenOnlyForTheEditedModes) {
  AddRoutes({0, 1, 3, 4});
  // The token is 0x1F0 plus the mode, and bit n of the value stands for route n.
  FeedNumber(0x1F0, kA, 0x1);
  FeedNumber(0x1F1, kA, 0xB | 0x20);  // routes 0, 1, 3 and route 5, which does not exist
  FeedNumber(0x1F2, kA, 0x21);
  testsupport::FakeLink link;

  EXPECT_EQ(RunPage<CExtRoute>(kRoutesPage, {kA},
                               [](Sheet& sheet, CExtRoute& page) {
                                 EXPECT_EQ(ListRows(page, CExtRoute::IDC_MODES), (Texts{"0-M0", "1-M1", "2-M2"}));
                                 EXPECT_EQ(ListRows(page, CExtRoute::IDC_AVAILABLE), (Texts{"0", "1", "3", "4"}));
                                 // Off line the current mode is 1.
                                 EXPECT_EQ(page.GetItemText(CExtRoute::IDC_MODE_FRAME), "1-M1");
                                 // Mask 0x2B has bits 0, 1, 3 and 5; bit 5 gets no row because
                                 // there is no route 5.
                                 EXPECT_EQ(ListRows(page, CExtRoute::IDC_MODE_ROUTES), (Texts{"0", "1", "3"}));
                                 EXPECT_EQ(Chosen(page, CExtRoute::IDC_DEFAULT_ROUTE), "None");
                                 EXPECT_FALSE(sheet.IsApplyEnabled());
                                 // Remove route 1 from mode 1.
                                 SelectRows(page, CExtRoute::IDC_MODE_ROUTES, {"1"});
                                 page.PressButton(CExtRoute::IDC_REMOVE);
                                 // The mask is rebuilt from the rows shown when it is written:
                                 // rows 0 and 3 give 0x1 + 0x8 = 0x9. Bit 5, which had no row,
                                 // disappears with that write.
                                 EXPECT_EQ(ListRows(page, CExtRoute::IDC_MODE_ROUTES), (Texts{"0", "3"}));
                                 EXPECT_TRUE(sheet.IsApplyEnabled());
                                 // Mode 0: adding a route it already has changes nothing.
                                 ChooseMode(page, "0-M0");
                                 EXPECT_EQ(page.GetItemText(CExtRoute::IDC_MODE_FRAME), "0-M0");
                                 SelectRows(page, CExtRoute::IDC_AVAILABLE, {"0"});
                                 page.PressButton(CExtRoute::IDC_ADD);
                                 // Mode 0 was visited and Add was pressed, but its rows are the
                                 // same as before, so it must not count as edited.
                                 EXPECT_EQ(ListRows(page, CExtRoute::IDC_MODE_ROUTES), (Texts{"0"}));
                                 // Mode 2: 4 and 1 go to their numeric places.
                                 ChooseMode(page, "2-M2");
                                 EXPECT_EQ(ListRows(page, CExtRoute::IDC_MODE_ROUTES), (Texts{"0"}));
                                 SelectRows(page, CExtRoute::IDC_AVAILABLE, {"1", "4"});
                                 page.PressButton(CExtRoute::IDC_ADD);
                                 // Rows 0, 1 and 4 give 0x1 + 0x2 + 0x10 = 0x13, the value
                                 // expected for token 0x1F2. The old 0x21 loses bit 5 here as
                                 // well.
                                 EXPECT_EQ(ListRows(page, CExtRoute::IDC_MODE_ROUTES), (Texts{"0", "1", "4"}));
                                 // Route 4 is saved by its key, hence the 304 in the last item
                                 // sent.
                                 ASSERT_TRUE(ChooseText(page, CExtRoute::IDC_DEFAULT_ROUTE, "4"));
                                 EXPECT_TRUE(PressOk(sheet));
                               }),
            IDOK);
  // Modes in ascending order, then the default route; mode 0, whose routes
  // did not change, is not written.
  EXPECT_EQ(Sent(link), (Texts{"W 1f1 8001 9", "W 1f2 8001 13", "W 114 8001 304"}));
  EXPECT_EQ(Ext(kA).routes[1], 0x9u);
  EXPECT_EQ(Ext(kA).routes[2], 0x13u);
  EXPECT_EQ(Ext(kA).defaultRoute, 0x0304);

  // Only mode 1 edited: mode 2 keeps what it had, the missing route's bit too.
  FeedNumber(0x1F2, kA, 0x21);
  // Without this the second comparison would also see the three items of the first run.
  link.sent.clear();
  RunPage<CExtRoute>(kRoutesPage, {kA}, [](Sheet& sheet, CExtRoute& page) {
    EXPECT_EQ(Chosen(page, CExtRoute::IDC_DEFAULT_ROUTE), "4");
    // The page opens on mode 1 again, whose mask is now 0x9; adding route 4 makes it 0x9 + 0x10 =
    // 0x19.
    SelectRows(page, CExtRoute::IDC_AVAILABLE, {"4"});
    page.PressButton(CExtRoute::IDC_ADD);
    ASSERT_TRUE(Choose(page, CExtRoute::IDC_DEFAULT_ROUTE, 0));  // None
    EXPECT_TRUE(PressOk(sheet));
  });
  // Choosing "None" deletes the default route's item instead of writing a value to it.
  EXPECT_EQ(Sent(link), (Texts{"W 1f1 8001 19", "D 114 8001"}));
  EXPECT_EQ(Stored(0x114, kA), "<none>");
  // With the item gone, the field in memory goes back to 0x7FFF, the value that means no default
  // route.
  EXPECT_EQ(Ext(kA).defaultRoute, 0x7FFF);
  // Still 0x21: a mask that is not edited is not rebuilt, so the bit of the missing route 5
  // survives.
  EXPECT_EQ(Stored(0x1F2, kA), "21");
  EXPECT_EQ(Ext(kA).routes[2], 0x21u);
}

TEST_F(ExtRouteRestrTest, RoutesPageEdgeCases) {
  AddRoutes({0, 2});
  FeedNumber(0x114, kA, 0x0305);  // a default route that no longer exists
  testsupport::FakeLink link;
  // Apply writes a change once: the OK after it writes nothing more; a mode
  // emptied is written as 0.
  FeedNumber(0x1F1, kA, 0x4);
  RunPage<CExtRoute>(kRoutesPage, {kA}, [](Sheet& sheet, CExtRoute& page) {
    // A stored route without a record is shown as "None", but showing it is not an edit: after
    // Apply and OK the item still holds 305.
    EXPECT_EQ(Chosen(page, CExtRoute::IDC_DEFAULT_ROUTE), "None");
    EXPECT_EQ(Rows(page, CExtRoute::IDC_DEFAULT_ROUTE), (Texts{"None", "0", "2"}));
    SelectRows(page, CExtRoute::IDC_MODE_ROUTES, {"2"});
    page.PressButton(CExtRoute::IDC_REMOVE);
    // Route 2 was the only row, so the list is now empty and there is nothing left to remove.
    EXPECT_FALSE(page.IsControlEnabled(CExtRoute::IDC_REMOVE));
    EXPECT_TRUE(sheet.Apply());
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Sent(link), (Texts{"W 1f1 8001 0"}));
  EXPECT_EQ(Stored(0x114, kA), "305");  // untouched

  // An extension whose company is not in the companies table: no mode, no mask.
  link.sent.clear();
  RunPage<CExtRoute>(kRoutesPage, {kB}, [](Sheet& sheet, CExtRoute& page) {
    EXPECT_EQ(ListRows(page, CExtRoute::IDC_MODES), Texts{});
    EXPECT_EQ(ListRows(page, CExtRoute::IDC_MODE_ROUTES), Texts{});
    // With no mode row there is no mask to put the route in, so pressing Add must leave nothing to
    // save and OK must still succeed.
    SelectRows(page, CExtRoute::IDC_AVAILABLE, {"0"});
    page.PressButton(CExtRoute::IDC_ADD);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Sent(link), Texts{});
}

// Three masks per mode use the same bit scheme as routes: tokens 0x1C0, 0x1D0 and 0x1E0 plus the
// mode, for trunk selection, extension selection and phone locked.
TEST_F(ExtRouteRestrTest, BarringListsPerModeWrittenListByListInModeOrder) {
  AddBarringTables({0, 1, 3});
  FeedNumber(0x1E1, kA, 0x3);         // phone locked, mode 1: tables 0 and 1
  FeedNumber(0x1C1, kA, 0x2);         // trunk selection, mode 1: table 1
  FeedNumber(0x1D0, kA, 0x9 | 0x10);  // extension selection, mode 0: 0, 3 and table 4, which does not exist
  testsupport::FakeLink link;
  // One index ties a list to its buttons: kLists[i] is served by kAddButtons[i] and
  // kRemoveButtons[i].
  const int trunk = CExtRestr::kLists[0], extension = CExtRestr::kLists[1], locked = CExtRestr::kLists[2];

  RunPage<CExtRestr>(kBarringPage, {kA}, [&](Sheet& sheet, CExtRestr& page) {
    EXPECT_EQ(ListRows(page, CExtRestr::IDC_AVAILABLE), (Texts{"0", "1", "3"}));
    EXPECT_EQ(ListRows(page, locked), (Texts{"0", "1"}));
    EXPECT_EQ(ListRows(page, trunk), (Texts{"1"}));
    EXPECT_EQ(ListRows(page, extension), Texts{});
    // Extension selection has no tables in mode 1, so its Remove button has nothing to act on.
    EXPECT_FALSE(page.IsControlEnabled(CExtRestr::kRemoveButtons[1]));
    // Table 3 to trunk selection in mode 1.
    SelectRows(page, CExtRestr::IDC_AVAILABLE, {"3"});
    page.PressButton(CExtRestr::kAddButtons[0]);
    EXPECT_EQ(ListRows(page, trunk), (Texts{"1", "3"}));
    // Mode 0: empty extension selection, add table 0 to trunk selection.
    SelectRows(page, CExtRestr::IDC_MODES, {"0-M0"});
    EXPECT_EQ(ListRows(page, extension), (Texts{"0", "3"}));
    SelectRows(page, extension, {"0", "3"});
    page.PressButton(CExtRestr::kRemoveButtons[1]);
    EXPECT_EQ(ListRows(page, extension), Texts{});
    SelectRows(page, CExtRestr::IDC_AVAILABLE, {"0"});
    page.PressButton(CExtRestr::kAddButtons[0]);
    EXPECT_TRUE(PressOk(sheet));
  });
  // Both trunk selection masks come before the extension selection mask, although mode 1 was
  // edited first. Tables 1 and 3 give 0x2 + 0x8 = 0xA. The emptied list is written as 0, which
  // also drops the bit of the missing table 4. Phone locked was not edited, so it is not sent.
  EXPECT_EQ(Sent(link), (Texts{"W 1c0 8001 1", "W 1c1 8001 a", "W 1d0 8001 0"}));
  const CExtension& a = Ext(kA);
  EXPECT_EQ(a.trunkBarring[1], 0xAu);
  EXPECT_EQ(a.extensionBarring[0], 0u);
  EXPECT_EQ(a.lockedBarring[1], 0x3u);
}

TEST_F(ExtRouteRestrTest, AddButtonsKeepEachListWithinThirtyTwoTables) {
  std::vector<int> all;
  for (int n = 0; n < 32; ++n) all.push_back(n);
  AddBarringTables(all);
  // 0x1FFF has its 13 lowest bits set, so this list starts with 13 rows while the other two are
  // empty.
  FeedNumber(0x1D1, kA, 0x1FFF);  // extension selection, mode 1: tables 0..12
  RunPage<CExtRestr>(kBarringPage, {kA}, [](Sheet& sheet, CExtRestr& page) {
    EXPECT_EQ(ListRows(page, CExtRestr::IDC_AVAILABLE).size(), 32u);
    // Sorted as text, the order would run 0, 1, 10, 11 and so on, and this row would be "18".
    EXPECT_EQ(ListRows(page, CExtRestr::IDC_AVAILABLE)[10], "10");  // numeric order
    Texts twenty;
    for (int n = 0; n < 20; ++n) twenty.push_back(std::to_string(n));
    SelectRows(page, CExtRestr::IDC_AVAILABLE, twenty);  // 0..12 are already listed
    EXPECT_TRUE(page.IsControlEnabled(CExtRestr::kAddButtons[0]));
    // The rule adds the selected rows to the listed ones without discounting duplicates: 13 + 20 =
    // 33 is over 32, though only 7 of the tables are new. For the two empty lists, 0 + 20 fits.
    EXPECT_FALSE(page.IsControlEnabled(CExtRestr::kAddButtons[1]));
    EXPECT_TRUE(page.IsControlEnabled(CExtRestr::kAddButtons[2]));
    SelectRows(page, CExtRestr::IDC_AVAILABLE, {"13", "14"});
    // Now 13 + 2 = 15 is within the limit. Tables 0 to 14 then fill the 15 lowest bits, which is
    // the 7fff stored at the end.
    EXPECT_TRUE(page.IsControlEnabled(CExtRestr::kAddButtons[1]));
    page.PressButton(CExtRestr::kAddButtons[1]);
    EXPECT_EQ(ListRows(page, CExtRestr::kLists[1]).size(), 15u);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x1D1, kA), "7fff");
}

TEST_F(ExtRouteRestrTest, BothPagesOnlyForOneLocalExtension) {
  AddRoutes({0});
  ShowView(kViewDefault);
  // The disabled case comes first and the same table is asked again with one row selected, so the
  // number of selected extensions is what makes the difference.
  Select({kA, kB});
  EXPECT_FALSE(Table().IsMenuCommandEnabled(kRoutesPage));
  EXPECT_FALSE(Table().IsMenuCommandEnabled(kBarringPage));
  Select({kA});
  EXPECT_TRUE(Table().IsMenuCommandEnabled(kRoutesPage));
  EXPECT_TRUE(Table().IsMenuCommandEnabled(kBarringPage));
}

TEST_F(ExtRouteRestrTest, TheRoutesAndBarringViewsRefreshAfterASave) {
  AddRoutes({0, 1});
  AddBarringTables({0, 1});
  ShowView(kViewRoutes);
  // The expected list holds one empty string, which means one row with a blank cell, not a column
  // without rows.
  EXPECT_EQ(Column(4), Texts{""});
  RunPage<CExtRoute>(kRoutesPage, {kA}, [](Sheet& sheet, CExtRoute& page) {
    SelectRows(page, CExtRoute::IDC_AVAILABLE, {"1"});
    page.PressButton(CExtRoute::IDC_ADD);
    EXPECT_TRUE(PressOk(sheet));
  });
  // The view is refreshed by a posted message, so the column would still show the old text if it
  // were read before the queue is drained.
  platform::DrainPostedMessages();
  EXPECT_EQ(Column(4), Texts{"1"});  // the routes of mode 1
}

TEST_F(ExtRouteRestrTest, AfterTheUserChoseToStopNoFurtherModeIsWritten) {
  AddRoutes({0, 1});
  testsupport::FakeLink link;
  // Only the first write gets a refusal queued. The user's answer to the prompt, not further
  // refusals, must keep mode 2 and the default route from being sent.
  link.acks = {AckResult::NotAcknowledged};
  Prompts().Expect(IDYES, "Record saving failed!");  // stop and be disconnected
  const int result = RunPage<CExtRoute>(kRoutesPage, {kA}, [](Sheet& sheet, CExtRoute& page) {
    for (const char* mode : {"0-M0", "2-M2"}) {
      ChooseMode(page, mode);
      SelectRows(page, CExtRoute::IDC_AVAILABLE, {"1"});
      page.PressButton(CExtRoute::IDC_ADD);
    }
    ASSERT_TRUE(ChooseText(page, CExtRoute::IDC_DEFAULT_ROUTE, "1"));
    // A stopped save makes OK fail, so the sheet does not end with IDOK.
    EXPECT_FALSE(PressOk(sheet));
  });
  EXPECT_NE(result, IDOK);
  EXPECT_TRUE(Prompts().AllAnswered());
  // The refused write of mode 0 (route 1, bit 0x2) still counts as sent; the checks after it show
  // that the later changes did not reach memory either.
  EXPECT_EQ(Sent(link), (Texts{"W 1f0 8001 2"}));
  EXPECT_EQ(Ext(kA).routes[2], 0u);
  EXPECT_EQ(Ext(kA).defaultRoute, 0x7FFF);
}

// ---- A company whose working modes are 0, 1 and 3 ----

constexpr std::uint16_t kC = 0x8003;  // "203", company 5: modes 0, 1 and 3
// Serves as the target of the pastes and as the extension that is not the operator.
constexpr std::uint16_t kD = 0x8004;  // "204", company 5

// The gap makes row position and mode number differ: the third row is mode 3, not mode 2. Code
// that used the row index, or counted modes without a gap, would read or change slot 2, which the
// tests check.
class ModesWithAGapTest : public ExtRouteRestrTest {
 protected:
  void SetUp() override {
    ExtRouteRestrTest::SetUp();
    // Names exist for modes 0, 1 and 3; there is no item 0x27A2, and that is what leaves mode 2
    // out of the company.
    testsupport::LoadItems(testsupport::ConfigBuilder()
                               .Text(0x7001, 5, "Five")
                               .Text(0x27A0, 0x0505, "F0")
                               .Text(0x27A1, 0x0505, "F1")
                               .Text(0x27A3, 0x0505, "F3")
                               .Items());
    AddExtension(kC, 0x0103, "203", "Carla");
    AddExtension(kD, 0x0104, "204", "Dario");
    FeedNumber(0x12F, kC, 5);
    FeedNumber(0x12F, kD, 5);
    // Values in slot 2, which is no mode of the company: they must stay.
    for (std::uint16_t token : {0x1C2, 0x1D2, 0x1E2, 0x1F2}) {
      // The two extensions get different values, 3 and 5, so a paste that wrongly copied slot 2
      // from kC would show up in kD.
      FeedNumber(token, kC, 0x3);
      FeedNumber(token, kD, 0x5);
    }
    ShowView(kViewDefault);
  }
  // Opens the page of `command` for kC, shows mode 3 (the third row), checks
  // what its list `target` shows, adds the available row "0" to it with
  // `add` and confirms.
  template <class Page>
  static void AddToModeThree(ModesWithAGapTest& test, unsigned command, int target, int add,
                             const Texts& shown) {
    // Being static, the function fits the plain function pointer in the case table, and the
    // running test is handed in as an argument. The route page's ids are used for both page types,
    // so the mode list and the available list must keep the same ids on both pages.
    test.RunPage<Page>(command, {kC}, [&](Sheet& sheet, Page& page) {
      EXPECT_EQ(ListRows(page, CExtRoute::IDC_MODES), (Texts{"0-F0", "1-F1", "3-F3"}));
      SelectRows(page, CExtRoute::IDC_MODES, {"3-F3"});
      EXPECT_EQ(ListRows(page, target), shown);
      SelectRows(page, CExtRoute::IDC_AVAILABLE, {"0"});
      page.PressButton(add);
      EXPECT_TRUE(PressOk(sheet));
    });
  }
};

// Adding table or route 0 sets bit 0x1 in the mask of mode 3: 0x4 becomes 5, 0x6 becomes 7, and
// the phone locked mask, never fed, becomes 1.
TEST_F(ModesWithAGapTest, TheRoutesAndBarringPagesShowAndWriteTheModeOfTheChosenRow) {
  AddRoutes({0, 1, 2});
  AddBarringTables({0, 1, 2});
  FeedNumber(0x1F3, kC, 0x4);  // mode 3: route 2
  FeedNumber(0x1C3, kC, 0x4);  // mode 3, trunk selection: table 2
  FeedNumber(0x1D3, kC, 0x6);  // mode 3, extension selection: tables 1 and 2
  struct Case {
    const char* name;
    void (*run)(ModesWithAGapTest&, unsigned, int, int, const Texts&);
    unsigned command;
    int target, add;
    Texts shown;
    std::uint16_t token;
    // The mask in hex, compared both with the value sent over the link and with the stored item.
    const char* stored;
  };
  const Case cases[] = {
      {"routes", &AddToModeThree<CExtRoute>, kRoutesPage, CExtRoute::IDC_MODE_ROUTES, CExtRoute::IDC_ADD, {"2"},
       0x1F3, "5"},
      {"trunk selection", &AddToModeThree<CExtRestr>, kBarringPage, CExtRestr::kLists[0], CExtRestr::kAddButtons[0],
       {"2"}, 0x1C3, "5"},
      {"extension selection", &AddToModeThree<CExtRestr>, kBarringPage, CExtRestr::kLists[1],
       CExtRestr::kAddButtons[1], {"1", "2"}, 0x1D3, "7"},
      {"phone locked", &AddToModeThree<CExtRestr>, kBarringPage, CExtRestr::kLists[2], CExtRestr::kAddButtons[2],
       {}, 0x1E3, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new link for each case, so the comparison sees that case's single write.
    testsupport::FakeLink link;
    c.run(*this, c.command, c.target, c.add, c.shown);
    char write[32];
    std::snprintf(write, sizeof write, "W %x 8003 %s", c.token, c.stored);
    EXPECT_EQ(Sent(link), Texts{write});
    EXPECT_EQ(Stored(c.token, kC), c.stored);
  }
  // Checked once after the four cases: none of the pages may have touched slot 2.
  for (std::uint16_t token : {0x1C2, 0x1D2, 0x1E2, 0x1F2}) EXPECT_EQ(Stored(token, kC), "3") << std::hex << token;
}

// The cases run in order on one configuration, so what an earlier case erased stays erased. Each
// one therefore feeds the mode 3 masks it depends on.
TEST_F(ModesWithAGapTest, RulesOverAnExtensionsModesTakeTheCompanysModeNumbers) {
  AddRoutes({0, 1});
  AddBarringTables({0, 1});
  using Item = std::pair<std::uint16_t, std::uint16_t>;
  struct Case {
    const char* name;
    std::function<void()> act;
    // Pairs of an item, given as token and extension key, and the hex text it must hold
    // afterwards.
    std::vector<std::pair<Item, const char*>> expected;
  };
  const Case cases[] = {
      {"erasing route 1 takes it from the route mask of mode 3",
       [this] {
         // Routes 0 and 1 give 0x3, and the erase leaves 0x1. Slot 2 also holds 0x3, with the bit
         // of route 1 set, yet must stay as it is because the company has no mode 2.
         FeedNumber(0x1F3, kC, 0x3);
         ASSERT_TRUE(EraseRoute(TheConfigImage().routes, 0x0301));
       },
       {{{0x1F3, kC}, "1"}, {{0x1F2, kC}, "3"}}},
      {"erasing barring table 1 takes it from the masks of mode 3",
       [this] {
         FeedNumber(0x1C3, kC, 0x3);
         // Table 1 is the only one in this mask, so the erase leaves an item holding 0 rather than
         // no item.
         FeedNumber(0x1E3, kC, 0x2);
         ASSERT_TRUE(EraseBarringTable(TheConfigImage().barringTables, 0x0801));
       },
       {{{0x1C3, kC}, "1"}, {{0x1E3, kC}, "0"}, {{0x1C2, kC}, "3"}, {{0x1E2, kC}, "3"}}},
      {"pasting routes copies mode 3",
       [this] {
         // Route 1 was erased by the first case, but its bit is still pasted: the mask is copied
         // as it stands.
         FeedNumber(0x1F3, kC, 0x2);
         Select({kC});
         Table().OnCommand(kCmdCopyRoutes);
         Select({kD});
         ASSERT_TRUE(Table().IsMenuCommandEnabled(kCmdPaste));
         Table().OnCommand(kCmdPaste);
       },
       {{{0x1F3, kD}, "2"}, {{0x1F2, kD}, "5"}}},
      {"pasting barring copies mode 3",
       [this] {
         FeedNumber(0x1C3, kC, 0x2);
         // Different masks for trunk and extension selection, so a paste that mixed up the two
         // lists would fail.
         FeedNumber(0x1D3, kC, 0x1);
         Select({kC});
         Table().OnCommand(kCmdCopyBarring);
         Select({kD});
         Table().OnCommand(kCmdPaste);
       },
       {{{0x1D3, kD}, "1"}, {{0x1C3, kD}, "2"}, {{0x1D2, kD}, "5"}}},
      {"Room off on the options page asks about the rooms' table of mode 3 and clears it",
       [this] {
         FeedNumber(0x270A, 0x0500, 0x8);  // a hotel system
         FeedNumber(0x111, kC, 0x10);      // Room
         FeedNumber(0x1D3, kC, 0x2);       // mode 3 has the rooms' table (0x801)
         Prompts().Expect(IDYES, "remove from the selected extensions\nthe barring table");
         RunPage<CExtOpt>(kCmdExtOptionsPage, {kC}, [](Sheet& sheet, CExtOpt& page) {
           page.PressButton(CExtOpt::IDC_ROOM);
           EXPECT_TRUE(PressOk(sheet));
         });
         EXPECT_TRUE(Prompts().AllAnswered());
       },
       {{{0x1D3, kC}, "0"}, {{0x1D2, kC}, "3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::FakeLink link;
    // A failed ASSERT inside the lambda only leaves the lambda; the loop still goes on to compare
    // the stored items.
    c.act();
    for (const auto& [item, value] : c.expected)
      EXPECT_EQ(Stored(item.first, item.second), value) << std::hex << item.first << "/" << item.second;
  }
}

TEST_F(ModesWithAGapTest, TheOperatorOfModeThreeIsAnOperator) {
  // Checked before any operator item is loaded, so the later true result can only come from the
  // item for slot 3.
  EXPECT_FALSE(IsCompanyOperator(Ext(kC)));
  // The token is 0x2AF0 plus the mode and the value is the key of the operator's extension.
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x2AF3, 0x0605, kC).Items());
  EXPECT_TRUE(IsCompanyOperator(Ext(kC)));
  EXPECT_FALSE(IsCompanyOperator(Ext(kD)));
  // An operator item of slot 2, which is no mode of the company, makes none.
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x2AF2, 0x0605, kD).Items());
  EXPECT_FALSE(IsCompanyOperator(Ext(kD)));
}

}  // namespace
}  // namespace ext_route_restr_test
