// The three per-mode destination pages of the trunk-number sheet: what a
// mode shows over one or several numbers, what a kind, a row and "None"
// write, the refusal of a changed mode without a row (whichever mode is
// shown), the ND item of its own, and the radios of empty tables.
#include <gtest/gtest.h>

#include <QComboBox>

#include "TrunkNumberDialogFixture.h"
#include "rules/DdiLcrRules.h"
#include "rules/ExtensionDelete.h"
#include "rules/GroupRules.h"
#include "trunks/ui/TkNDestPage.h"

namespace trunkstest {
namespace {

using platform::BST_CHECKED;
using platform::BST_UNCHECKED;
using platform::IDCANCEL;
using platform::IDOK;
using Changes = std::map<std::string, std::string>;

// Helpers for tests that open one destination page through RunPage, work its controls and close
// the sheet. Tests that check written items take a snapshot first, because ChangedItems reports
// differences from that snapshot.
class TrunkNumberDestinationsTest : public TrunkNumberDialogFixture {
 protected:
  // Switches the page to mode m, which is also the row index, as the list starts with mode 0. The
  // row is selected before the notice is emitted, so a handler of the notice finds the new
  // selection.
  static void ShowMode(CTkNDestPage& page, int m) {
    auto* list = page.ControlAs<platform::ListBox>(CTkNDestPage::kModeList);
    list->SelectOnly(m);
    emit list->selectNotice();
  }
  // Gives one 1 or 0 per radio, in the order passed, so a single comparison covers a whole group
  // and shows when no radio is checked.
  static std::vector<int> Checked(platform::Dialog& d, std::initializer_list<int> radios) {
    std::vector<int> checked;
    for (int radio : radios) checked.push_back(d.IsButtonChecked(radio) == BST_CHECKED ? 1 : 0);
    return checked;
  }
  // The unset destinations of modes 1 to 4 that the destinations page writes
  // as 0 for each of the numbers.
  static Changes UnsetDestinations(std::initializer_list<const char*> ids) {
    // Keys join the item number in lower-case hex and the number's key: id "0200" gives
    // "21e1/0200" to "21e4/0200". Mode 0 is left out because the fixture's numbers used here have
    // a destination there.
    Changes changes;
    for (const char* id : ids)
      for (int m = 1; m <= 4; ++m) changes["21e" + std::to_string(m) + "/" + id] = "0|";
    return changes;
  }
};

// In mode 0 the fixture sends number 0x0200 to extension 200 and 0x0201 to 201. The kind agrees,
// so its radio is checked, but the rows differ, so the list stays enabled with nothing chosen. For
// busy even the kind differs.
TEST_F(TrunkNumberDestinationsTest, TwoNumbersWithTwoExtensionsShowTheKindWithoutARow) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunPage<CTkNDest1>(32818, {kTkn0, kTkn1}, [](platform::PropertySheet& sheet, CTkNDest1& page) {
    EXPECT_EQ(ListRows(page, CTkNDestPage::kModeList), (std::vector<std::string>{"0-M0", "1-M1", "2-M2", "3-M3", "4-M4"}));
    EXPECT_EQ(page.ShownMode(), 1);  // the PBX's mode; 1 off line
    ShowMode(page, 0);
    EXPECT_EQ(page.IsButtonChecked(CTkNDest1::kDestExt), BST_CHECKED);
    EXPECT_EQ(Chosen(page, CTkNDest1::kDestCombo), "<none>");
    EXPECT_TRUE(page.IsControlEnabled(CTkNDest1::kDestCombo));
    // Busy: a group in one, an extension in the other: no kind, no list.
    EXPECT_EQ(Checked(page, {CTkNDest1::kBusyExt, CTkNDest1::kBusyGroup, CTkNDest1::kBusyNone}),
              (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(page.IsControlEnabled(CTkNDest1::kBusyCombo));
    // OK is accepted although the extension kind shows no row, because nobody changed that mode.
    // The refusal is for changed modes.
    sheet.PressButton(IDOK);
  });
  // Mode 0 is left as it was; the modes unset everywhere are written as 0.
  EXPECT_EQ(ChangedItems(before), UnsetDestinations({"0200", "0201"}));

  // The second sheet works on what the first one left. One chosen row now goes to both numbers,
  // and "None" removes the busy item of both.
  RunPage<CTkNDest1>(32818, {kTkn0, kTkn1}, [](platform::PropertySheet& sheet, CTkNDest1& page) {
    ShowMode(page, 0);
    Choose(page, CTkNDest1::kDestCombo, "202-Cid");
    page.PressButton(CTkNDest1::kBusyNone);
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(Stored(0x21E0, kTkn0), "8002|");
  EXPECT_EQ(Stored(0x21E0, kTkn1), "8002|");
  EXPECT_EQ(Stored(0x21D0, kTkn0), "<none>");
  EXPECT_EQ(Stored(0x21D0, kTkn1), "<none>");
  // The record is checked as well as the items: this number's busy destination was extension 200
  // before.
  EXPECT_EQ(Number(kTkn1)->dest[TDC_BUSY][0], 0);
}

// A DDI table and a POA extension share one destination slot in the record but are stored as
// separate items, 0x21B1 and 0x2171 for mode 1. Changing the kind must therefore remove one item
// and write the other. No ShowMode is needed, since the page opens on mode 1.
TEST_F(TrunkNumberDestinationsTest, ADdiTableGivesWayToAPoaExtension) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunPage<CTkNDest1>(32818, {kTkn0}, [](platform::PropertySheet& sheet, CTkNDest1& page) {
    EXPECT_EQ(page.IsButtonChecked(CTkNDest1::kDdiTable), BST_CHECKED);
    EXPECT_EQ(Chosen(page, CTkNDest1::kDdiPoaCombo), "1-Day");
    page.PressButton(CTkNDest1::kPoaExt);
    // Clicking the kind refills the shared list. Only 202 is offered, the one extension the
    // fixture marks as POA.
    EXPECT_EQ(ComboRows(page, CTkNDest1::kDdiPoaCombo), std::vector<std::string>{"202-Cid"});
    Choose(page, CTkNDest1::kDdiPoaCombo, "202-Cid");
    sheet.PressButton(IDOK);
  });
  Changes expected = UnsetDestinations({"0200"});
  expected["2171/0200"] = "8002|";
  expected["21b1/0200"] = "<none>";
  EXPECT_EQ(ChangedItems(before), expected);
  EXPECT_EQ(Number(kTkn0)->dest[TDC_DDI_POA][1], kExt202);
}

TEST_F(TrunkNumberDestinationsTest, AKindClickedWithoutARowIsRefusedInItsModeWhicheverModeIsShown) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  // The message has to be expected before the sheet runs, because it comes up during the OK press.
  Prompts().Expect(IDOK, "Destination unselected!");
  RunPage<CTkNDest1>(32818, {kTkn0, kTkn1}, [](platform::PropertySheet& sheet, CTkNDest1& page) {
    ShowMode(page, 2);
    page.PressButton(CTkNDest1::kMissedExt);
    // Leaving mode 2 is allowed while its kind has no row. The check comes with OK and must find
    // mode 2 although mode 4 is shown.
    ShowMode(page, 4);
    sheet.PressButton(IDOK);
    EXPECT_EQ(sheet.result(), 0);  // still open, on mode 2
    EXPECT_EQ(page.ShownMode(), 2);
    EXPECT_EQ(page.IsButtonChecked(CTkNDest1::kMissedExt), BST_CHECKED);
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // The refusal holds back everything, including the zeros that an accepted OK writes for unset
  // destinations.
  EXPECT_EQ(ChangedItems(before), Changes{});
}

// The cases build on each other: nothing is reloaded between them, so their order matters. The DDI
// table erased by the first case is why its radio is still grey in the second. The missed and busy
// radios expected as enabled stay so even when their table is empty.
TEST_F(TrunkNumberDestinationsTest, RadiosOfEmptyTablesAreGrey) {
  struct Case {
    const char* name;
    std::function<void()> empty;
    std::vector<std::pair<int, bool>> enabled;
  };
  const Case cases[] = {
      {"no DDI table", [] { ASSERT_TRUE(EraseDdiTable(TheConfigImage().ddiTables, kDdiDay)); },
       {{CTkNDest1::kDdiTable, false}, {CTkNDest1::kPoaExt, true}, {CTkNDest1::kDestGroup, true}}},
      {"no group",
       [] {
         ASSERT_TRUE(EraseGroup(TheConfigImage().groups, kGroup691));
         ASSERT_TRUE(EraseGroup(TheConfigImage().groups, kGroup70));
       },
       {{CTkNDest1::kDestGroup, false}, {CTkNDest1::kMissedGroup, true}, {CTkNDest1::kDdiTable, false}}},
      {"no extension",
       [] {
         // All four extensions must go, the ISDN one included, since a single one left would keep
         // the table from being empty.
         for (std::uint16_t key : {kExt200, kExt201, kExt202, kExt210})
           ASSERT_TRUE(DeleteExtension(TheConfigImage().extensions, key));
       },
       {{CTkNDest1::kDestExt, false}, {CTkNDest1::kPoaExt, false}, {CTkNDest1::kMissedExt, true},
        {CTkNDest1::kBusyExt, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.empty();
    RunPage<CTkNDest1>(32818, {kTkn0}, [&](platform::PropertySheet& sheet, CTkNDest1& page) {
      for (const auto& [radio, enabled] : c.enabled) EXPECT_EQ(page.IsControlEnabled(radio), enabled) << radio;
      sheet.PressButton(IDCANCEL);
    });
  }
}

TEST_F(TrunkNumberDestinationsTest, DataListsFollowTheProfileAndATrunkLineKeyIsLeftAlone) {
  testsupport::ConfigBuilder b;
  b.Extension(0x8020, PORT_CODE_HDLC, "220", "Hdlc").Extension(0x8021, PORT_CODE_PPPOE, "230", "Pppoe");
  testsupport::LoadItems(b.Items());
  theApp().ProfileLevel = 1;  // Installer
  // Taken after the two extra extensions are loaded, so that they don't count as changes made by
  // the page.
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunPage<CTkNDest2>(32843, {kTkn1}, [](platform::PropertySheet& sheet, CTkNDest2& page) {
    ShowMode(page, 0);
    // Data 64K of mode 0 holds the trunk line 0-0: no kind, nothing chosen.
    EXPECT_EQ(Checked(page, {CTkNDest2::kDataExt, CTkNDest2::kDataGroup, CTkNDest2::kDataNone}),
              (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(page.IsControlEnabled(CTkNDest2::kDataCombo));
    EXPECT_EQ(page.IsButtonChecked(CTkNDest2::kFaxG4None), BST_CHECKED);
    page.PressButton(CTkNDest2::kFaxG4Ext);
    EXPECT_EQ(ComboRows(page, CTkNDest2::kFaxG4Combo), std::vector<std::string>{"210-Isdn"});
    Choose(page, CTkNDest2::kFaxG4Combo, "210-Isdn");
    // The fax G4 choice made in mode 0 has to survive this switch, as it is only written with OK.
    ShowMode(page, 1);
    page.PressButton(CTkNDest2::kDataExt);
    EXPECT_EQ(ComboRows(page, CTkNDest2::kDataCombo), (std::vector<std::string>{"210-Isdn", "220-Hdlc", "230-Pppoe"}));
    Choose(page, CTkNDest2::kDataCombo, "220-Hdlc");
    sheet.PressButton(IDOK);
  });
  // The last hex digit of the item is the mode: 0x2190 is fax G4 in mode 0, 0x21A1 data in mode 1.
  // The absence of 21a0 shows that the trunk line key was kept, and the absence of 21e1 to 21e4
  // that this page doesn't fill in unset normal destinations.
  EXPECT_EQ(ChangedItems(before), (Changes{{"2190/0201", "8010|"}, {"21a1/0201", "8020|"}}));
}

TEST_F(TrunkNumberDestinationsTest, WithoutGroupsTheDataPagesGroupRadiosAreGrey) {
  ASSERT_TRUE(EraseGroup(TheConfigImage().groups, kGroup691));
  ASSERT_TRUE(EraseGroup(TheConfigImage().groups, kGroup70));
  RunPage<CTkNDest2>(32843, {kTkn0}, [](platform::PropertySheet& sheet, CTkNDest2& page) {
    // Unlike the missed-call group radio of the first page, all three of these turn grey. The
    // extension radio stays enabled because only the groups were erased.
    for (int radio : {CTkNDest2::kFaxG4Group, CTkNDest2::kDataGroup, CTkNDest2::kFaxModemGroup})
      EXPECT_FALSE(page.IsControlEnabled(radio)) << radio;
    EXPECT_TRUE(page.IsControlEnabled(CTkNDest2::kDataExt));
    sheet.PressButton(IDCANCEL);
  });
}

// Edits two modes in one sheet: "standard" removes the 0x2152 item of both numbers, and extension
// 202 is written to 0x2153 for both.
TEST_F(TrunkNumberDestinationsTest, TheNdDestinationHasItsOwnItem) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunPage<CTkNDestND>(32876, {kTkn0, kTkn1}, [](platform::PropertySheet& sheet, CTkNDestND& page) {
    ShowMode(page, 2);  // E.200 and E.201
    EXPECT_EQ(page.IsButtonChecked(CTkNDestND::kNdExt), BST_CHECKED);
    page.PressButton(CTkNDestND::kNdStandard);
    ShowMode(page, 3);
    page.PressButton(CTkNDestND::kNdExt);
    Choose(page, CTkNDestND::kNdCombo, "202-Cid");
    sheet.PressButton(IDOK);
  });
  // The normal destinations (0x21E2, 0x21E3) stay as they were.
  EXPECT_EQ(ChangedItems(before), (Changes{{"2152/0200", "<none>"},
                                           {"2152/0201", "<none>"},
                                           {"2153/0200", "8002|"},
                                           {"2153/0201", "8002|"}}));
}

}  // namespace
}  // namespace trunkstest
