// The DDI table dialogs as the DDI menus open them: new tables one after the
// other, and the name and outgoing suffix of several tables at once.
#include <gtest/gtest.h>

#include "DdiDialogFixture.h"
#include "ddi_lcr/ui/ModDDITb.h"
#include "ddi_lcr/ui/NewDDI.h"
#include "platform/Prompts.h"
#include "platform/ui/Controls.h"
#include "support/Typing.h"

namespace dditest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using Changes = std::map<std::string, std::string>;

// The tests take a snapshot with DataMemItems before opening a dialog and compare it through
// ChangedItems afterwards, so an unwanted write shows up as well as a missing one.
class DdiTableDialogsTest : public DdiDialogFixture {};

TEST_F(DdiTableDialogsTest, NewTablesAreProposedCheckedWrittenAndSelected) {
  const auto before = testsupport::DataMemItems();
  Texts proposals;
  Changes changes;
  RunCommand<CNewDDI>(TK_DDI, kCmdDdiAdd, {}, [&](CNewDDI& d) {
    // The proposal is the lowest free id. Tables 0 and 2 exist, so it is 1 at first, and 3 once
    // table 1 has been created.
    proposals.push_back(d.GetItemText(CNewDDI::kIdEdit));
    d.SetItemText(CNewDDI::kNameEdit, "Day");
    d.SetItemText(CNewDDI::kSuffixEdit, "0");
    Prompts().Expect(IDOK, "New DDI table created:\nId = 1\nName = Day\nOutgoing suffix = 0\n");
    d.PressButton(IDOK);
    // The changes are kept while the dialog is still open, so that the same comparison after the
    // refusals can show that these added nothing.
    changes = ChangedItems(before);
    // A successful OK leaves the dialog open for another table, with a new id proposed and the
    // name emptied.
    proposals.push_back(d.GetItemText(CNewDDI::kIdEdit));
    EXPECT_EQ(d.GetItemText(CNewDDI::kNameEdit), "");
    // The refusals, each with the other fields valid.
    const struct {
      const char* id;
      std::string name;
      const char* suffix;
      const char* message;
    } refusals[] = {{"256", "x", "5", "Invalid Id!"},
                    {"2", "x", "5", "Id already used!"},
                    {"4", "x", "", "At least one digit must be provided!"},
                    {"4", "x", "5x", "Only the following digits are valid"},
                    {"4", "Da\x7fy", "5", "Character not allowed: 0x7F"},
                    {"4", "Łukasz", "5", "The character \"Ł\" cannot be stored in the Pabx"}};
    // All three fields are set in each round, so nothing is left over from the row before. Id 4 is
    // free, which makes the message in the last four rows come from the suffix or the name.
    for (const auto& r : refusals) {
      d.SetItemText(CNewDDI::kIdEdit, r.id);
      d.SetItemText(CNewDDI::kNameEdit, r.name);
      d.SetItemText(CNewDDI::kSuffixEdit, r.suffix);
      Prompts().Expect(IDOK, r.message);
      d.PressButton(IDOK);
    }
    // Cancel ends the dialog but does not take back table 1, which was written when OK was
    // pressed.
    d.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(proposals, (Texts{"1", "3"}));
  // The table's key is 0x0E00 plus its id, so id 1 gives 0e01, with the name under 3500 and the
  // outgoing suffix under 3501.
  EXPECT_EQ(changes, (Changes{{"3500/0e01", "Day|"}, {"3501/0e01", "0|"}}));
  EXPECT_EQ(ChangedItems(before), changes);  // the refusals wrote nothing
  const Texts leaves = Leaves(TK_DDI);
  ASSERT_NE(std::find(leaves.begin(), leaves.end(), "1-Day"), leaves.end());
  EXPECT_EQ(SelectedLeaves(TK_DDI), (std::vector<std::uint32_t>{0x0E01}));
}

TEST_F(DdiTableDialogsTest, TheIdTakesOnlyDigits) {
  const auto before = testsupport::DataMemItems();
  RunCommand<CNewDDI>(TK_DDI, kCmdDdiAdd, {}, [&](CNewDDI& d) {
    QWidget* id = d.Control(CNewDDI::kIdEdit);
    for (const char* typed : {"1x", "x", "x4"}) {
      SCOPED_TRACE(typed);
      d.SetItemText(CNewDDI::kIdEdit, "");
      // The text goes in as typing and not through SetItemText, because the filter on typed
      // characters is what is tested. The expected results are "1", an empty field and "4".
      testsupport::TypeText(id, QString::fromLatin1(typed));
      std::string digits(typed);
      std::erase(digits, 'x');
      EXPECT_EQ(d.GetItemText(CNewDDI::kIdEdit), digits);
    }
    d.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(ChangedItems(before).empty());
}

TEST_F(DdiTableDialogsTest, ANameTypedBesideTheMarkIsRefused) {
  const auto before = testsupport::DataMemItems();
  Prompts().Expect(IDOK, "Invalid name!");
  RunCommand<CModDDITb>(TK_DDI, kCmdDdiModify, {kDay, kNight}, [&](CModDDITb& d) {
    // The two tables have different names, so the field shows the mark "$" in place of a name.
    EXPECT_EQ(d.GetItemText(CModDDITb::kNameEdit), "$");
    d.SetItemText(CModDDITb::kNameEdit, "$Evening");  // typed after the mark
    d.PressButton(IDOK);
    // A result of 0 means that OK did not end the dialog, which is why Cancel is still needed.
    EXPECT_EQ(d.result(), 0);
    d.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(ChangedItems(before).empty());
}

TEST_F(DdiTableDialogsTest, ModifyShowsTheMixedMarkAndWritesOnlyWhatChanged) {
  const auto before = testsupport::DataMemItems();
  // Untouched: nothing is written.
  EXPECT_EQ(RunCommand<CModDDITb>(TK_DDI, kCmdDdiModify, {kDay, kNight},
                                  [&](CModDDITb& d) {
                                    EXPECT_EQ(d.GetItemText(CModDDITb::kNameEdit), "$");
                                    EXPECT_TRUE(platform::HasDiffersMark(d.Control(CModDDITb::kNameEdit)));
                                    // Both tables have the suffix 0, so the common value is shown
                                    // without the mark.
                                    EXPECT_EQ(d.GetItemText(CModDDITb::kSuffixEdit), "0");
                                    EXPECT_FALSE(platform::HasDiffersMark(d.Control(CModDDITb::kSuffixEdit)));
                                    EXPECT_EQ(d.windowTitle().toStdString(), "DDI tables modify");
                                    d.PressButton(IDOK);
                                  }),
            IDOK);
  EXPECT_TRUE(ChangedItems(before).empty());

  // Only the suffix: both tables get it and keep their names, even after the
  // name field was touched and put back to the mark.
  RunCommand<CModDDITb>(TK_DDI, kCmdDdiModify, {kDay, kNight}, [&](CModDDITb& d) {
    // Whether the name is written depends on what the field holds at OK, not on whether it was
    // edited: with the mark back in place, no 3500 item appears among the changes.
    d.SetItemText(CModDDITb::kNameEdit, "Other");
    d.SetItemText(CModDDITb::kNameEdit, "$");
    d.SetItemText(CModDDITb::kSuffixEdit, "9");
    d.PressButton(IDOK);
  });
  EXPECT_EQ(ChangedItems(before), (Changes{{"3501/0e00", "9|"}, {"3501/0e02", "9|"}}));
  EXPECT_EQ(TheConfigImage().ddiTables.FindByKey(kDay)->name.Bytes(), "Day");
  EXPECT_EQ(SelectedLeaves(TK_DDI), (std::vector<std::uint32_t>{kDay, kNight}));

  // A name with the field separator is refused and writes nothing.
  const auto after = testsupport::DataMemItems();
  // A fresh snapshot is used here, since the first one would still report the two suffixes written
  // above.
  RunCommand<CModDDITb>(TK_DDI, kCmdDdiModify, {kDay}, [&](CModDDITb& d) {
    d.SetItemText(CModDDITb::kNameEdit, "Da\x7fy");
    Prompts().Expect(IDOK, "Character not allowed: 0x7F");
    d.PressButton(IDOK);
    d.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(ChangedItems(after).empty());
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(DdiTableDialogsTest, AFailedWriteStopsTheModifyAtThatTable) {
  testsupport::FakeLink link;
  // Only the suffix changes, which makes one request for each table: Day's is acknowledged and
  // Night's refused.
  link.acks = {AckResult::Acknowledged, AckResult::NotAcknowledged};
  const int result = RunCommand<CModDDITb>(TK_DDI, kCmdDdiModify, {kDay, kNight}, [&](CModDDITb& d) {
    d.SetItemText(CModDDITb::kSuffixEdit, "9");
    Prompts().Expect(IDYES, "stop saving records");
    d.PressButton(IDOK);
  });
  // Although OK was pressed, a save that the user stops makes the command return IDCANCEL.
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(link.sent.size(), 2u);  // Day, then the refused Night: no third request
  EXPECT_TRUE(Prompts().AllAnswered());
}

}  // namespace
}  // namespace dditest
