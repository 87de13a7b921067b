// The "Max duration incoming call" and "Greetings" pages of the trunk-number
// sheet: the timer rows by their own numbers, the notice pair, the timeout
// entry's limits, and what is left alone where the numbers differ.
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>

#include "TrunkNumberDialogFixture.h"
#include "system/SysTimeoutRecords.h"
#include "trunks/ui/TkNDestPage.h"
#include "trunks/ui/TkNTim.h"
#include "trunks/ui/TrunkMsg.h"

namespace trunkstest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using Changes = std::map<std::string, std::string>;

// The expected changes below are keyed token/number, both in hex. The last digit of a per-mode
// token is the mode, so 2160 and 2161 hold the timer of modes 0 and 1. Values are hex as well:
// "76|" is timer 118.
class TrunkNumberModeValuesTest : public TrunkNumberDialogFixture {
 protected:
  // Here m is a row of the mode list, which equals the mode number only while the company's modes
  // have no gap. The notice is emitted by hand so that the page reacts as it does to a click. A
  // page may refuse to leave its mode, so callers check ShownMode() where that matters.
  static void ShowMode(CTkNModePage& page, int m) {
    auto* list = page.ControlAs<platform::ListBox>(CTkNModePage::kModeList);
    list->SelectOnly(m);
    emit list->selectNotice();
  }
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so both steps are needed
  // for the page to take the row as chosen.
  static void ChooseRow(platform::Dialog& d, int combo, int row) {
    auto* box = d.ControlAs<QComboBox>(combo);
    box->setCurrentIndex(row);
    emit box->activated(row);
  }
};

// Row 0 is "None" and row 2 is timer 117, so row r stands for timer 115 + r: row 3 writes 118 (76
// hex) and row 4 writes 119 (77 hex).
TEST_F(TrunkNumberModeValuesTest, TimerRowsCarryTheirOwnNumbers) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunPage<CTkNTim>(32846, {kTkn0}, [](platform::PropertySheet& sheet, CTkNTim& page) {
    EXPECT_EQ(page.ShownMode(), 1);
    EXPECT_EQ(page.GetItemText(CTkNTim::kModeBox), "1-M1");
    EXPECT_EQ(page.ComboGetCurSel(CTkNTim::kTimeoutCombo), 2);  // 117
    ShowMode(page, 0);
    ChooseRow(page, CTkNTim::kTimeoutCombo, 3);  // the third after "None"
    sheet.PressButton(IDOK);
  });
  // The whole map is compared, so this also proves that mode 1, shown first and then left, was not
  // rewritten.
  EXPECT_EQ(ChangedItems(before), (Changes{{"2160/0200", "76|"}}));

  // The rows follow the timers' numbers, not the order of the timeouts list:
  // sorted the other way, the same row writes the same timer.
  TheConfigImage().timeouts.SortRecords([](auto& timers) { std::reverse(timers.begin(), timers.end()); });
  // No mode is chosen in this run: the sheet opens on mode 1 again, so the choice lands in token
  // 2161.
  RunPage<CTkNTim>(32846, {kTkn0}, [](platform::PropertySheet& sheet, CTkNTim& page) {
    const std::vector<std::string> rows = ComboRows(page, CTkNTim::kTimeoutCombo);
    // Guards the begin() + 4 below, which would run past the end of a shorter list.
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4),
              (std::vector<std::string>{"None", "User 0", "User 1", "User 2"}));
    ChooseRow(page, CTkNTim::kTimeoutCombo, 4);
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(Stored(0x2161, kTkn0), "77|");
}

// Covers two ways of writing nothing: mode 1 is left with no row chosen, and in mode 2 "None" is
// chosen where neither number has a timer.
TEST_F(TrunkNumberModeValuesTest, DifferingTimersShowNoRowAndStayWhenLeftAlone) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunPage<CTkNTim>(32846, {kTkn0, kTkn1}, [](platform::PropertySheet& sheet, CTkNTim& page) {
    EXPECT_EQ(page.ComboGetCurSel(CTkNTim::kTimeoutCombo), -1);  // 117 and none
    ShowMode(page, 2);
    ChooseRow(page, CTkNTim::kTimeoutCombo, 0);  // None: deletes what is not there
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(ChangedItems(before), Changes{});
  // 75 hex is the 117 that the first number had in mode 1; a missing selection must not be taken
  // for "None".
  EXPECT_EQ(Stored(0x2161, kTkn0), "75|");
}

// Both notices share one word, the welcome notice in the high byte and the repetitive one in the
// low byte. Welcome 3 with no repetitive notice gives 0x0300.
TEST_F(TrunkNumberModeValuesTest, GreetingsWriteTheNoticePair) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunPage<CTrunkMsg>(32819, {kTkn1}, [](platform::PropertySheet& sheet, CTrunkMsg& page) {
    ShowMode(page, 0);
    EXPECT_EQ(Chosen(page, CTrunkMsg::kWelcomeCombo), "Notice 3");
    EXPECT_EQ(Chosen(page, CTrunkMsg::kRepetitiveCombo), "Notice 5");
    EXPECT_EQ(page.GetItemText(CTrunkMsg::kTimeoutEdit), "800");
    ShowMode(page, 1);
    ChooseRow(page, CTrunkMsg::kWelcomeCombo, 3);
    sheet.PressButton(IDOK);
  });
  // The welcome notice 3, repetitive none; no timeout entry is touched.
  EXPECT_EQ(ChangedItems(before), (Changes{{"21f1/0201", "300|"}}));
}

TEST_F(TrunkNumberModeValuesTest, TheTimeoutEntryIsZeroOrFromThirtyUpToTheLargestInt) {
  struct Case {
    const char* typed;
    const char* message;  // null: accepted
    const char* stored;
  };
  // The order matters, since all cases run on the same stored data. The refused entries come first
  // and must leave 800 (320 hex); then 30 is stored as 1e, and 0 removes the item altogether.
  const Case cases[] = {
      {"20", "Invalid timeout: must be >=30 or 0!", "320|"},  // 800 as it was
      {"3000000000", "Invalid number!", "320|"},
      {"30", nullptr, "1e|"},
      {"0", nullptr, "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The answer has to be queued before the sheet runs, because the prompt comes up while the
    // page is being driven.
    if (c.message) Prompts().Expect(IDOK, c.message);
    RunPage<CTrunkMsg>(32819, {kTkn1}, [&](platform::PropertySheet& sheet, CTrunkMsg& page) {
      ShowMode(page, 0);
      page.SetItemText(CTrunkMsg::kTimeoutEdit, c.typed);
      // Leaving the mode makes the page take over the typed entry. A refused one keeps the page on
      // mode 0 with the text as typed.
      ShowMode(page, 1);
      sheet.PressButton(IDOK);
      if (!c.message) return;
      // A result of 0 means that OK did not close the sheet, so it has to be cancelled below.
      EXPECT_EQ(sheet.result(), 0);
      EXPECT_EQ(page.ShownMode(), 0);
      EXPECT_EQ(page.GetItemText(CTrunkMsg::kTimeoutEdit), c.typed);
      sheet.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Stored(0x2140, kTkn1), c.stored);
  }
}

TEST_F(TrunkNumberModeValuesTest, DifferingTimeoutEntriesShowTheMixedMarkAndStay) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunPage<CTrunkMsg>(32819, {kTkn0, kTkn1}, [](platform::PropertySheet& sheet, CTrunkMsg& page) {
    ShowMode(page, 0);
    EXPECT_EQ(page.GetItemText(CTrunkMsg::kTimeoutEdit), "$");
    EXPECT_EQ(page.ComboGetCurSel(CTrunkMsg::kWelcomeCombo), -1);  // 0 and 3
    ChooseRow(page, CTrunkMsg::kWelcomeCombo, 2);
    ChooseRow(page, CTrunkMsg::kRepetitiveCombo, 1);
    sheet.PressButton(IDOK);
  });
  // Welcome row 2 and repetitive row 1 make 0x0201 for both numbers. No 2140 item appears, so the
  // untouched mark kept each number's own timeout.
  EXPECT_EQ(ChangedItems(before), (Changes{{"21f0/0200", "201|"}, {"21f0/0201", "201|"}}));
}

// The word is merged for each number separately. With repetitive notice 2, the first number keeps
// welcome 0 and gets 0x0002, while the second keeps welcome 3 and gets 0x0302.
TEST_F(TrunkNumberModeValuesTest, OneHalfOfDifferingGreetingsIsWrittenAndEachNumberKeepsItsOtherHalf) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunPage<CTrunkMsg>(32819, {kTkn0, kTkn1}, [](platform::PropertySheet& sheet, CTrunkMsg& page) {
    ShowMode(page, 0);
    EXPECT_EQ(page.ComboGetCurSel(CTrunkMsg::kWelcomeCombo), -1);  // 0 and 3
    ChooseRow(page, CTrunkMsg::kRepetitiveCombo, 2);
    sheet.PressButton(IDOK);
    EXPECT_EQ(sheet.result(), IDOK);
  });
  EXPECT_EQ(ChangedItems(before), (Changes{{"21f0/0200", "2|"}, {"21f0/0201", "302|"}}));
}

// Only the mark standing alone means "leave as it is"; "$5" is neither the mark nor a number.
TEST_F(TrunkNumberModeValuesTest, ATimeoutTypedBesideTheMarkIsRefusedAndTheMarkAloneKeepsEach) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Prompts().Expect(IDOK, "Invalid number!");
  RunPage<CTrunkMsg>(32819, {kTkn0, kTkn1}, [](platform::PropertySheet& sheet, CTrunkMsg& page) {
    ShowMode(page, 0);
    EXPECT_EQ(page.GetItemText(CTrunkMsg::kTimeoutEdit), "$");
    page.SetItemText(CTrunkMsg::kTimeoutEdit, "$5");  // typed after the mark
    ShowMode(page, 1);
    sheet.PressButton(IDOK);
    EXPECT_EQ(sheet.result(), 0);
    EXPECT_EQ(page.ShownMode(), 0);
    EXPECT_EQ(page.GetItemText(CTrunkMsg::kTimeoutEdit), "$5");
    page.SetItemText(CTrunkMsg::kTimeoutEdit, "$");  // taken back
    // OK works on the same open sheet once the entry is back to the bare mark, so a refusal leaves
    // nothing behind that blocks it.
    sheet.PressButton(IDOK);
    EXPECT_EQ(sheet.result(), IDOK);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(ChangedItems(before), Changes{});
}

TEST_F(TrunkNumberModeValuesTest, ANumberOfACompanyThatDoesNotExistHasNoModesAndWritesNothing) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x2113, kTkn0, 9).Items());
  // Taken after the load, so that the move to company 9 does not itself count as a change.
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  // Takes the common base of the four pages, so one check serves them all. With no mode to show,
  // the list is empty, ShownMode() is -1, and OK must still write nothing.
  const auto check = [](platform::PropertySheet& sheet, CTkNModePage& page) {
    EXPECT_EQ(ListRows(page, CTkNModePage::kModeList), std::vector<std::string>{});
    EXPECT_EQ(page.ShownMode(), -1);
    sheet.PressButton(IDOK);
  };
  RunPage<CTkNDest1>(32818, {kTkn0}, [&](platform::PropertySheet& s, CTkNDest1& p) { check(s, p); });
  RunPage<CTkNDestND>(32876, {kTkn0}, [&](platform::PropertySheet& s, CTkNDestND& p) { check(s, p); });
  RunPage<CTrunkMsg>(32819, {kTkn0}, [&](platform::PropertySheet& s, CTrunkMsg& p) { check(s, p); });
  RunPage<CTkNTim>(32846, {kTkn0}, [&](platform::PropertySheet& s, CTkNTim& p) { check(s, p); });
  EXPECT_EQ(ChangedItems(before), Changes{});
}

// Company 3 has the modes 0, 1 and 3: a page shows and writes the mode of the
// chosen row by its number, and what the numbers hold in slot 2, which is no
// mode of theirs, stays.
class TrunkNumberModesWithAGapTest : public TrunkNumberModeValuesTest {
 protected:
  // The base set-up runs first and these items are laid over its data. It also supplies "T0",
  // which is expected in the list but not loaded here.
  void SetUp() override {
    TrunkNumberModeValuesTest::SetUp();
    testsupport::LoadItems(testsupport::ConfigBuilder()
                               .Text(0x27A1, 0x0503, "T1")
                               .Text(0x27A3, 0x0503, "T3")
                               .Number(0x2113, kTkn0, 3)
                               .Items());
  }
  // Shows mode 3 (the third row) of the page as the user's click does.
  static void ShowModeThree(CTkNModePage& page) {
    EXPECT_EQ(ListRows(page, CTkNModePage::kModeList), (std::vector<std::string>{"0-T0", "1-T1", "3-T3"}));
    auto* list = page.ControlAs<platform::ListBox>(CTkNModePage::kModeList);
    // The row is found by its text because row and mode differ here: mode 3 stands in row 2.
    list->SelectOnly(list->FindStringExact("3-T3"));
    emit list->selectNotice();
    EXPECT_EQ(page.ShownMode(), 3);
  }
};

// A page that used the row as the mode would write to slot 2, such as 2162 instead of 2163, and
// fail the exact comparison.
TEST_F(TrunkNumberModesWithAGapTest, PerModePagesWriteTheModeOfTheChosenRow) {
  struct Case {
    const char* name;
    std::function<void()> run;
    Changes expected;
  };
  const Case cases[] = {
      {"max duration",
       [this] {
         RunPage<CTkNTim>(32846, {kTkn0}, [](platform::PropertySheet& sheet, CTkNTim& page) {
           ShowModeThree(page);
           EXPECT_EQ(page.GetItemText(CTkNTim::kModeBox), "3-T3");
           EXPECT_EQ(page.ComboGetCurSel(CTkNTim::kTimeoutCombo), 0);  // none in mode 3
           ChooseRow(page, CTkNTim::kTimeoutCombo, 3);
           sheet.PressButton(IDOK);
         });
       },
       {{"2163/0200", "76|"}}},
      {"greetings",
       [this] {
         // Welcome notice 3 gives 0x0300 and the timeout 40 is 28 hex, both under the tokens
         // ending in 3.
         RunPage<CTrunkMsg>(32819, {kTkn0}, [](platform::PropertySheet& sheet, CTrunkMsg& page) {
           ShowModeThree(page);
           EXPECT_EQ(page.GetItemText(CTrunkMsg::kModeBox), "3-T3");
           ChooseRow(page, CTrunkMsg::kWelcomeCombo, 3);
           page.SetItemText(CTrunkMsg::kTimeoutEdit, "40");
           sheet.PressButton(IDOK);
         });
       },
       {{"21f3/0200", "300|"}, {"2143/0200", "28|"}}},
      {"destinations",
       [this] {
         RunPage<CTkNDest1>(32818, {kTkn0}, [](platform::PropertySheet& sheet, CTkNDest1& page) {
           ShowModeThree(page);
           EXPECT_EQ(page.IsButtonChecked(CTkNDest1::kDestExt), platform::BST_UNCHECKED);
           page.PressButton(CTkNDest1::kDestExt);
           Choose(page, CTkNDest1::kDestCombo, "202-Cid");
           sheet.PressButton(IDOK);
           EXPECT_EQ(sheet.result(), IDOK);
         });
       },
       // Mode 1, unset, is written as 0 with the page.
       {{"21e1/0200", "0|"}, {"21e3/0200", "8002|"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each case, since the cases build on one another's data and each lists only
    // its own changes.
    const testsupport::ConfigItemMap before = testsupport::DataMemItems();
    c.run();
    EXPECT_EQ(ChangedItems(before), c.expected);
  }
  // The records in memory must follow the stored items, with the mode number as index: 118 is the
  // 76 hex written by the first case.
  EXPECT_EQ(Number(kTkn0)->dest[TDC_DESTINATION][3], kExt202);
  EXPECT_EQ(Number(kTkn0)->dest[TDC_MAX_DURATION][3], 118);
}

// Clearing references has to reach slot 3 although the company has only three modes; a loop
// bounded by the count of modes would stop at slot 2. Both the stored item and the record in
// memory must be cleared.
TEST_F(TrunkNumberModesWithAGapTest, ErasingAnExtensionClearsItFromModeThree) {
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x21E3, kTkn0, kExt202).Items());
  ASSERT_TRUE(TheConfigImage().trunkNumbers.DeleteReferencesTo(kExt202));
  EXPECT_EQ(Stored(0x21E3, kTkn0), "<none>");
  EXPECT_EQ(Number(kTkn0)->dest[TDC_DESTINATION][3], 0);
}

}  // namespace
}  // namespace trunkstest
