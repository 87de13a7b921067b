// A barring table edited through its sheet against the fake PBX: leaving the
// edited locked-numbers page writes nothing; confirming the sheet writes the
// table for each edited page, the second write with both lists; each write
// is acknowledged and the table's row shows the new lists.
#include <gtest/gtest.h>

#include "../shell/LinkFixture.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "kit/Tab.h"
#include "platform/ui/PropertySheet.h"
#include "shell/AppWiring.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "trunks/ui/BarringTableList.h"
#include "trunks/ui/ModRestr.h"

namespace linktest {
namespace {

using platform::IDOK;

class BarringRoadTest : public LinkFixture {
 protected:
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }
  static void AddEntry(platform::PropertySheet& sheet, int page, const std::string& text) {
    sheet.SetActivePage(page);
    auto& restr = *static_cast<CModRestr*>(sheet.Page(page));
    restr.SetItemText(CModRestr::kEntryEdit, text);
    restr.PressButton(CModRestr::kAddButton);
  }
};

TEST_F(BarringRoadTest, ATableEditedThroughItsSheetIsSentAcknowledgedAndShown) {
  fake_.SetTextItem(0x2C01, 0x0800, std::string("?\0" "9", 3));
  ConnectAndRead();
  for (auto& leaf : TheTree()->Root(TK_BARRING_TABLES).leaves) leaf->selected = leaf->key == 0x0800;
  fake_.ClearRequests();
  std::size_t writesAfterSwitch = 0;
  platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet& sheet) {
    AddEntry(sheet, 0, "5");
    AddEntry(sheet, 1, "0039");  // leaving the locked page wrote nothing
    writesAfterSwitch = fake_.RequestsWithCode(0xFF02).size();
    sheet.PressButton(IDOK);
    return sheet.result();
  });
  theApp().SelectedTableKind = TK_BARRING_TABLES;
  TheTree()->OnCommand(kCmdBarringModify, 0);
  TheTree()->OnCommand(kCmdBarringShow, 0);
  Pump([&] { return TheTab()->RowCount() > 0 && TheTab()->CellText(0, 2) == "?,5"; });

  EXPECT_EQ(writesAfterSwitch, 0u);
  const auto writes = fake_.RequestsWithCode(0xFF02);
  ASSERT_EQ(writes.size(), 2u);
  for (const auto& write : writes) {
    EXPECT_EQ(write.arg2, 0x2C01);
    EXPECT_EQ(write.arg1, 0x0800);
  }
  EXPECT_EQ(fake_.Item(0x2C01, 0x0800), Bytes({'?', ',', '5', 0, '9', ',', '0', '0', '3', '9', 0}));
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_EQ(TheTab()->CellText(0, 2), "?,5");
  EXPECT_EQ(TheTab()->CellText(0, 3), "9,0039");
  EXPECT_TRUE(Prompts().Shown().empty());
}

}  // namespace
}  // namespace linktest
