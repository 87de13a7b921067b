// The DDI and Intercall dialogs against the fake PBX, on line: a DDI table
// created through "Add", opened with a double click on its leaf and given an
// entry; an Intercall destination created on its channel's page. Every write
// is acknowledged by the PBX.
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>

#include "../shell/LinkFixture.h"
#include "ddi_lcr/ui/DDITable.h"
#include "ddi_lcr/ui/DdiTableList.h"
#include "ddi_lcr/ui/ICTbDest.h"
#include "ddi_lcr/ui/IntercallTable.h"
#include "ddi_lcr/ui/ModDDIE.h"
#include "ddi_lcr/ui/NewDDI.h"
#include "ddi_lcr/ui/NewICD.h"
#include "kit/RecordSheet.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/AppWiring.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "store/PbxStatus.h"

namespace linktest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;

// Each test plays the user through modal hooks: a hook set for a dialog class runs when that
// dialog opens, fills it in, presses its buttons and returns its result. Hooks therefore have to
// be in place before the command that opens their dialog.
class DdiRoadTest : public LinkFixture {
 protected:
  void TearDown() override {
    // The hooks capture the test's locals by reference and are held by platform::Dialog itself, so
    // they are dropped here before they can outlive the test.
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }
  // Chooses the combo row of that text as the user does.
  static void ChooseRow(platform::Dialog& d, int combo, const char* text) {
    auto* box = d.ControlAs<QComboBox>(combo);
    // findText gives -1 for a text the combo lacks. The ASSERT then leaves only this helper, so
    // the calling hook goes on with the old selection and the test is marked failed.
    const int row = box->findText(text);
    ASSERT_GE(row, 0) << text;
    box->setCurrentIndex(row);
    // In Qt, setCurrentIndex changes the row without emitting activated, which is kept for a
    // user's choice. Emitting it by hand runs the handlers tied to that signal.
    emit box->activated(row);
  }
  std::vector<std::uint16_t> WrittenTokens(std::uint16_t id) const {
    std::vector<std::uint16_t> tokens;
    for (const auto& write : fake_.RequestsWithCode(0xFF02))
      if (write.arg1 == id) tokens.push_back(write.arg2);
    return tokens;
  }
};

TEST_F(DdiRoadTest, ATableAndItsFirstEntryAreWrittenAcknowledgedAndShown) {
  ConnectAndRead();
  fake_.ClearRequests();

  platform::Dialog::SetModalHook<CNewDDI>([&](CNewDDI& d) {
    d.SetItemText(CNewDDI::kIdEdit, "3");
    d.SetItemText(CNewDDI::kNameEdit, "Day");
    d.SetItemText(CNewDDI::kSuffixEdit, "0");
    Prompts().Expect(IDOK, "New DDI table created");
    d.PressButton(IDOK);
    d.PressButton(IDCANCEL);
    return d.result();
  });
  theApp().SelectedTableKind = TK_DDI;
  TheTree()->OnCommand(kCmdDdiAdd, 0);
  const auto& leaves = TheTree()->Root(TK_DDI).leaves;
  // The leaf shows up only after events are processed, so the test pumps until the new table,
  // typed as 3 and keyed 0x0E03, is listed and selected. As leaves is a reference, each check sees
  // the current list.
  ASSERT_TRUE(Pump([&] {
    return std::any_of(leaves.begin(), leaves.end(), [](const auto& l) { return l->key == 0x0E03 && l->selected; });
  }));
  EXPECT_EQ(leaves.front()->item->text(0).toStdString(), "3-Day");

  std::vector<std::string> rows;
  platform::Dialog::SetModalHook<CModDDIE>([&](CModDDIE& d) {
    EXPECT_EQ(d.GetItemText(CModDDIE::kIdEdit), "0");
    d.SetItemText(CModDDIE::kIncomingEdit, "21");
    ChooseRow(d, CModDDIE::kDestCombo, "200-Reception");
    Prompts().Expect(IDOK, "New DDI table entry created");
    d.PressButton(IDOK);
    d.PressButton(IDCANCEL);
    return d.result();
  });
  // Add opens CModDDIE inside this hook, answered by the hook set above. The cells are copied
  // before IDCANCEL closes the list.
  platform::Dialog::SetModalHook<CDDITable>([&](CDDITable& list) {
    list.PressButton(CDDITable::kAddButton);
    for (int column = 0; column < 5; ++column) rows.push_back(list.List()->CellText(0, column).toStdString());
    list.PressButton(IDCANCEL);
    return list.result();
  });
  TheTree()->OpenItem(TK_DDI, 0);

  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(WrittenTokens(0x0E03), (std::vector<std::uint16_t>{0x3500, 0x3501, 0x3600}));
  // Read as zero-ended strings this is "21", "8000", an empty one, "21", then "0" three times. The
  // typed number comes first, and "8000" is also what the Intercall test stores for 200-Reception.
  EXPECT_EQ(fake_.Item(0x3600, 0x0E03), Bytes({'2', '1', 0, '8', '0', '0', '0', 0, 0, '2', '1', 0, '0', 0, '0', 0, '0', 0}));
  EXPECT_EQ(rows, (std::vector<std::string>{"0", "", "21", "21", "E.200-Reception"}));
  EXPECT_EQ(theApp().ModifiedOffline, 0);
}

TEST_F(DdiRoadTest, AnIntercallDestinationIsWrittenAndAcknowledged) {
  // The program started with "i".
  theApp().IntercallEnabled = 1;
  MakeMainWindow();
  // The fake's items and status are set before ConnectAndRead so that the read finds them; the "5"
  // here comes back in the caption "Ch. 5" and as the first string written.
  fake_.SetTextItem(0x0432, 0x8000, "5");
  fake_.SetTextItem(0x27A1, 0x0500, "Day mode");
  fake_.SetTextItem(0x27A2, 0x0500, "Night");
  fake_.SetTextItem(0x6001, 0x84, "Speech");
  // The PBX reports working mode 2 with its status, which the poll after the
  // connection asks for.
  fake_.SetStatus({'1', '9', 0, '1', '0', '2', 0, 'c', '0', 0, '0', 0, '2', 0});
  ConnectAndRead();
  ASSERT_FALSE(store::ThePbxStatusBlock().IsEmpty());
  fake_.ClearRequests();

  platform::Dialog::SetModalHook<CNewICD>([&](CNewICD& d) {
    d.PressButton(CNewICD::kExtRadio);
    ChooseRow(d, CNewICD::kDestCombo, "200-Reception");
    Prompts().Expect(IDOK, "New destination created");
    d.PressButton(IDOK);
    d.PressButton(IDCANCEL);
    return d.result();
  });
  std::vector<std::string> captions;
  platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet& sheet) {
    for (int i = 0; i < sheet.PageCount(); ++i) captions.push_back(sheet.Page(i)->Caption());
    sheet.SetActivePage(0);
    sheet.Page(0)->PressButton(CICTbDest::kAddButton);
    sheet.PressButton(IDCANCEL);
    return sheet.result();
  });
  theApp().SelectedTableKind = TK_INTERCALL;
  TheTree()->OnCommand(kCmdIntercallDestinations, 0);

  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(captions, std::vector<std::string>{"Ch. 5"});
  const auto writes = fake_.RequestsWithCode(0xFF02);
  // An ASSERT, since writes[0] below would be out of range if nothing had been written.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].arg2, 0x6012);  // the mode the PBX reported
  EXPECT_EQ(writes[0].arg1, 0);
  EXPECT_EQ(fake_.Item(writes[0].arg2, 0), Bytes({'5', 0, '8', '4', 0, '8', '0', '0', '0', 0}));
}

}  // namespace
}  // namespace linktest
