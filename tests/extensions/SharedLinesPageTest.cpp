// The shared-lines page and its dialog: the rows of the nine lines, the
// items each kind of line writes, the question about a DDI table that the
// trunk number does not use (also for a trunk number whose company is gone),
// the checks of the dialog and the selected line written on leaving the page.
#include <gtest/gtest.h>

#include "support/FakeLink.h"

#include <string>
#include <vector>

#include "DirPagesFixture.h"
#include "extensions/ui/ModSharedL.h"
#include "extensions/ui/SharedLines.h"
#include "platform/Prompts.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"

namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

// The low byte gives the number before the dash in the label: 0x0203 shows as 3, 0x0E02 as 2.
// Stored items hold these keys in hex without leading zeros, here "203".
constexpr std::uint16_t kTrunk3 = 0x0203;   // "3-0255551 (Main)", company 0, DDI table 1 in mode 1
constexpr std::uint16_t kTrunk4 = 0x0204;   // "4-0255552", company 5, which does not exist
constexpr std::uint16_t kTable1 = 0x0E01;   // "1-Office"
constexpr std::uint16_t kTable2 = 0x0E02;   // "2-Night"

// Loads one extension, kA, whose lines cover the cases: a plain trunk number, an unused line, a
// DDI entry and a missing table. SetUp runs again for each test, so edits made by one test don't
// reach another.
class SharedLinesPageTest : public testsupport::DirPagesFixture {
 protected:
  void SetUp() override {
    DirPagesFixture::SetUp();
    Feed(0x2102, kTrunk3, "0255551");
    Feed(0x2105, kTrunk3, "Main");
    FeedNumber(0x2113, kTrunk3, 0);
    // Makes table 1 a destination of trunk number 3. Trunk number 4 gets no such item, and the
    // tests about the DDI question depend on that difference.
    FeedNumber(0x21B1, kTrunk3, kTable1);
    Feed(0x2102, kTrunk4, "0255552");
    FeedNumber(0x2113, kTrunk4, 5);
    Feed(0x3500, kTable1, "Office");
    Feed(0x3500, kTable2, "Night");
    // The literals are split after \x7f because a hex escape takes in every hex digit that
    // follows; "\x7f8001" would be read as one oversized escape.
    Feed(0x3605, kTable1, "15\x7f" "8001\x7f" "Desk\x7f\x7f" "0\x7f" "0");
    Feed(0x3707, kTable1, "17\x7f" "8001\x7f" "Hello\x7f\x7f" "0\x7f" "0");
    Feed(0x3601, kTable2, "21\x7f" "8002\x7f\x7f\x7f" "0\x7f" "0");
    FeedNumber(0x421, kA, kTrunk3);                // line 1: trunk number 3
    // The third field is the token of the entry itself: 0x3605 is entry 5 of the table named in
    // the second field.
    Feed(0x423, kA, "203\x7f" "e01\x7f" "3605");   // line 3: table 1, entry 5
    Feed(0x424, kA, "203\x7f" "e09\x7f" "3601");   // line 4: a table that does not exist
    Feed(0x420, kA, "204");                        // slot 0: loaded, never shown
    FeedNumber(0x12C, kA, 3);
  }
  // Looks the extension up on each call, so a test sees the current image after a write. kA must
  // be loaded, as the result is dereferenced directly.
  const CExtension& Ext() { return *TheConfigImage().extensions.FindByKey(kA); }
  void OnDialog(const std::function<void(CModSharedL&)>& body) {
    // The hook keeps its own copy of body, because it runs only when the dialog opens, which can
    // be after OnDialog has returned and the caller's function object is gone.
    platform::Dialog::SetModalHook<CModSharedL>([body](CModSharedL& d) {
      body(d);
      // A result of 0 means the dialog is still open, for example after a refused OK. Cancel then
      // ends it, so a body may stop at any point.
      if (d.result() == 0) d.PressButton(IDCANCEL);
      return d.result();
    });
  }
  static int Row(platform::Dialog& d, int combo, std::intptr_t data) {
    return d.ControlAs<platform::ComboBox>(combo)->FindItemData(data);
  }
  // The index is set before the notice is emitted, so a handler of selectNotice already reads the
  // new choice. The value in data must be in the list.
  void Choose(platform::Dialog& d, int combo, std::intptr_t data) {
    auto* box = d.ControlAs<platform::ComboBox>(combo);
    box->setCurrentIndex(Row(d, combo, data));
    emit box->selectNotice();
  }
  // Modifies line `line` on the page with the dialog's `body`.
  void ModifyLine(int line, const std::function<void(CModSharedL&)>& body) {
    // The hook must be in place before Modify is pressed, since that press opens the dialog and
    // runs body.
    OnDialog(body);
    RunSheet(kSharedPage, {kA}, [&](platform::PropertySheet& sheet) {
      CSharedLines& page = ActiveAs<CSharedLines>(sheet);
      page.List()->SelectRowsWithData({line});
      page.PressButton(CSharedLines::kModifyButton);
      // The columns are copied while the page still exists, after the dialog has closed. Line n is
      // at index n - 1 of both vectors.
      rows = ColumnTexts(page.List(), 1);
      ddi = ColumnTexts(page.List(), 2);
    });
  }
  std::vector<std::string> rows, ddi;
};

TEST_F(SharedLinesPageTest, RowsShowTheNineLinesAndTheSelectedOne) {
  RunSheet(kSharedPage, {kA}, [&](platform::PropertySheet& sheet) {
    CSharedLines& page = ActiveAs<CSharedLines>(sheet);
    EXPECT_EQ(ColumnTexts(page.List(), 0),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(ColumnTexts(page.List(), 1),
              (std::vector<std::string>{"3-0255551 (Main)", "", "3-0255551 (Main)", "3-0255551 (Main)", "", "", "",
                                        "", ""}));
    EXPECT_EQ(ColumnTexts(page.List(), 2)[2], "Table 1-Office, Entry 5-Desk");
    EXPECT_EQ(ColumnTexts(page.List(), 2)[3], "");
    EXPECT_EQ(page.ComboGetCurSel(CSharedLines::kSelectedCombo), 3);
    EXPECT_EQ(SelectedRows(page.List()), std::vector<std::int64_t>{1});
    EXPECT_TRUE(page.IsControlEnabled(CSharedLines::kModifyButton));
  });
  // Slot 0 is kept in the image although no row shows it, so indexes into sharedLines match line
  // numbers without an offset.
  EXPECT_EQ(Ext().sharedLines[0].first, kTrunk4);
}

TEST_F(SharedLinesPageTest, EachKindOfLineWritesItsItem) {
  ModifyLine(2, [&](CModSharedL& d) {  // unused -> trunk number 4
    EXPECT_EQ(d.GetItemText(CModSharedL::kGroup), "Shared line 2");
    EXPECT_EQ(d.IsButtonChecked(CModSharedL::kRadioUnused), platform::BST_CHECKED);
    EXPECT_FALSE(d.IsControlEnabled(CModSharedL::kTrunkCombo));
    d.PressButton(CModSharedL::kRadioTrunk);
    EXPECT_EQ(d.ComboGetCurSel(CModSharedL::kTrunkCombo), platform::CB_ERR);
    // The expected prompt is registered before the press that raises it. The refusal leaves the
    // dialog open, so the same dialog goes on to a valid choice.
    Prompts().Expect(IDOK, "Trunk number not selected!");
    d.PressButton(IDOK);
    Choose(d, CModSharedL::kTrunkCombo, kTrunk4);
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), IDOK);
  });
  EXPECT_EQ(Stored(0x422, kA), "204");
  EXPECT_EQ(rows[1], "4-0255552");

  ModifyLine(1, [&](CModSharedL& d) {  // trunk number -> DDI entry held under 0x37xx
    EXPECT_EQ(d.ComboGetItemData(CModSharedL::kTrunkCombo, d.ComboGetCurSel(CModSharedL::kTrunkCombo)), kTrunk3);
    d.PressButton(CModSharedL::kRadioDdi);
    EXPECT_FALSE(d.IsControlEnabled(CModSharedL::kTrunkCombo));
    // Each pass fills one more combo and expects the next refusal: first nothing is chosen, then
    // the trunk number, then the table. The entry is left for after the loop.
    for (const auto& [choose, message] : std::vector<std::pair<int, std::string>>{
             {0, "Trunk number not selected!"}, {CModSharedL::kDdiTrunkCombo, "DDI table not selected!"},
             {CModSharedL::kDdiTableCombo, "DDI entry not selected!"}}) {
      if (choose == CModSharedL::kDdiTrunkCombo) Choose(d, choose, kTrunk3);
      if (choose == CModSharedL::kDdiTableCombo) Choose(d, choose, kTable1);
      Prompts().Expect(IDOK, message);
      d.PressButton(IDOK);
    }
    // Table 1 owns 0x3605 and 0x3707, so entries of both kinds are in one list, with 5 and 7 as
    // item data. Entry 0x3601 belongs to table 2.
    EXPECT_EQ(d.ControlAs<platform::ComboBox>(CModSharedL::kDdiEntryCombo)->GetCount(), 2);
    Choose(d, CModSharedL::kDdiEntryCombo, 7);  // the greeting entry
    d.PressButton(IDOK);  // trunk number 3 uses table 1: no question
  });
  EXPECT_EQ(Fields(0x421, kA), "203|e01|3707");
  EXPECT_EQ(ddi[0], "Table 1-Office, Entry 7-Hello");

  ModifyLine(3, [&](CModSharedL& d) {  // DDI entry -> unused
    EXPECT_EQ(d.IsButtonChecked(CModSharedL::kRadioDdi), platform::BST_CHECKED);
    EXPECT_EQ(d.ComboGetItemData(CModSharedL::kDdiEntryCombo, d.ComboGetCurSel(CModSharedL::kDdiEntryCombo)), 5);
    d.PressButton(CModSharedL::kRadioUnused);
    d.PressButton(IDOK);
  });
  // An unused line has no item at all; it isn't stored as an empty text.
  EXPECT_EQ(Stored(0x423, kA), "<none>");
  EXPECT_EQ(rows[2], "");
  EXPECT_EQ(ddi[2], "");
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(SharedLinesPageTest, AFailedWriteEndsTheDialogWithoutOkAndReportsIt) {
  testsupport::FakeLink link;
  link.defaultAck = AckResult::NotAcknowledged;
  bool failed = false;
  ModifyLine(2, [&](CModSharedL& d) {
    d.PressButton(CModSharedL::kRadioTrunk);
    Choose(d, CModSharedL::kTrunkCombo, kTrunk4);
    Prompts().Expect(platform::IDYES, "stop saving records");
    d.PressButton(IDOK);
    // OK was pressed, yet the refused write ends the dialog with IDCANCEL. WriteFailed is what
    // tells this apart from a user's Cancel.
    EXPECT_EQ(d.result(), IDCANCEL);
    failed = d.WriteFailed();
  });
  EXPECT_TRUE(failed);
  EXPECT_EQ(link.sent.size(), 1u);
  EXPECT_TRUE(Prompts().AllAnswered());
}

// A refused write in the dialog stops the page's sheet as well: it ends
// without OK, so the changed selected line is not written, and the row is
// not refreshed.
TEST_F(SharedLinesPageTest, ARefusedWriteStopsTheSheet) {
  testsupport::FakeLink link;
  link.acks = {AckResult::NotAcknowledged};
  OnDialog([&](CModSharedL& d) {
    d.PressButton(CModSharedL::kRadioTrunk);
    Choose(d, CModSharedL::kTrunkCombo, kTrunk4);
    Prompts().Expect(IDYES, "stop saving records");
    d.PressButton(IDOK);
  });
  int sheetResult = 0;
  RunSheet(kSharedPage, {kA}, [&](platform::PropertySheet& sheet) {
    CSharedLines& page = ActiveAs<CSharedLines>(sheet);
    auto* combo = page.ControlAs<platform::ComboBox>(CSharedLines::kSelectedCombo);
    // Changes the selected line from 3 to 5 first, so the page has a pending change of its own.
    // Without it, the check that 0x12C still holds 3 would prove nothing.
    combo->setCurrentIndex(5);
    emit combo->selectNotice();
    page.List()->SelectRowsWithData({2});
    page.PressButton(CSharedLines::kModifyButton);
    // Read straight after the press: the sheet has already ended, without the test pressing any of
    // its buttons.
    sheetResult = sheet.result();
    rows = ColumnTexts(page.List(), 1);
  });
  EXPECT_EQ(sheetResult, IDCANCEL);
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(link.sent.size(), 1u);  // the refused line only
  EXPECT_EQ(Stored(0x12C, kA), "3");
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(SharedLinesPageTest, ATableTheTrunkNumberDoesNotUseIsAQuestion) {
  struct Case {
    const char* what;
    std::uint16_t trunk;
    std::uint16_t table;
    int answer;
    const char* stored;
  };
  // Trunk number 3 uses table 1, so table 2 raises the question. Trunk number 4 raises it even for
  // table 1.
  const Case cases[] = {
      {"another table, No keeps the dialog", kTrunk3, kTable2, IDNO, "<none>"},
      {"another table, Yes stores the line", kTrunk3, kTable2, IDYES, "203|e02|3601"},
      {"a trunk number whose company is gone", kTrunk4, kTable1, IDYES, "204|e01|3605"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The second case stores a line, so without this the third would open on a DDI entry instead
    // of an unused line.
    ASSERT_TRUE(DeleteParam(0x0425, kA));  // line 5 unused again
    ModifyLine(5, [&](CModSharedL& d) {
      d.PressButton(CModSharedL::kRadioDdi);
      Choose(d, CModSharedL::kDdiTrunkCombo, c.trunk);
      Choose(d, CModSharedL::kDdiTableCombo, c.table);
      // Index 0 is the first entry of whichever table was chosen: 0x3605 for table 1, 0x3601 for
      // table 2.
      d.ControlAs<platform::ComboBox>(CModSharedL::kDdiEntryCombo)->setCurrentIndex(0);
      const std::string trunkLabel = c.trunk == kTrunk3 ? "3-0255551 (Main)" : "4-0255552";
      const std::string tableLabel = c.table == kTable1 ? "1-Office" : "2-Night";
      Prompts().Expect(c.answer, "The trunk number '" + trunkLabel + "'\ndoesn't use as destination the DDI table '" +
                                     tableLabel + "'\nDo you want to continue?");
      d.PressButton(IDOK);
      // After No the result is still 0 and the dialog stays open; the hook then cancels it, so
      // nothing is stored.
      EXPECT_EQ(d.result(), c.answer == IDYES ? IDOK : 0);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Fields(0x425, kA), c.stored);
  }
}

TEST_F(SharedLinesPageTest, TheSelectedLineIsWrittenWhenLeavingThePage) {
  RunSheet(kSharedPage, {kA}, [&](platform::PropertySheet& sheet) {
    CSharedLines& page = ActiveAs<CSharedLines>(sheet);
    auto* combo = page.ControlAs<platform::ComboBox>(CSharedLines::kSelectedCombo);
    combo->setCurrentIndex(-1);
    emit combo->selectNotice();
    EXPECT_TRUE(sheet.IsApplyEnabled());
    Prompts().Expect(IDOK, "Unselected shared line!");
    // Called directly to test the refusal by itself: with no selection the page may not be left,
    // and the sheet stays open for the next steps.
    EXPECT_FALSE(page.OnKillActive());
    combo->setCurrentIndex(5);
    emit combo->selectNotice();
    // Apply writes the choice while the sheet stays open, so the stored value can be checked
    // before the next change.
    EXPECT_TRUE(sheet.Apply());
    EXPECT_EQ(Stored(0x12C, kA), "5");
    combo->setCurrentIndex(0);  // None
    emit combo->selectNotice();
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // The change to None was still pending when the body ended. It deletes the item, and the image's
  // value goes back to 0.
  EXPECT_EQ(Stored(0x12C, kA), "<none>");
  EXPECT_EQ(Ext().option12C, 0);
}

}  // namespace
