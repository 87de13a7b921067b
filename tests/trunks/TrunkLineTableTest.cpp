// The trunk-line table as the tree shows it: leaves and rows with their
// labels and images, the sorts of the list, the menus, and the erase with
// its cascade into the trunk numbers and the programmable keys.
#include <gtest/gtest.h>

#include "TrunkTableFixture.h"
#include "platform/ui/Dialog.h"
#include "kit/EraseDlg.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"

namespace trunktest {
namespace {

class TrunkLineTableTest : public TrunkTableFixture {
 protected:
  void ShowLines() {
    theApp().EquipmentShown = 0;
    theApp().TableFamily = TK_TRUNK_LINES;
    Lines().RefreshList(true);
  }
};

TEST_F(TrunkLineTableTest, LeavesAndRowsShowEveryLineInNodeAndIdOrder) {
  ShowLines();
  EXPECT_EQ(LeafKeys(TK_TRUNK_LINES), (std::vector<std::uint32_t>{0x4001, 0x4002, 0x4004, 0x4203}));
  EXPECT_EQ(LeafTexts(TK_TRUNK_LINES),
            (std::vector<std::string>{"0-1 (2/01)", "0-2 (2/01)", "0-4 (0/00)", "1-3 (3/00)"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"0", "0", "0", "1"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"1", "2", "4", "3"}));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"2/01", "2/01", "0/00", "3/00"}));
  EXPECT_EQ(tab->RowImageIndex(0), 0);
  EXPECT_EQ(tab->RowImageIndex(2), 1);  // the IP line
  EXPECT_EQ(Lines().LeafImage(0), 7);
  EXPECT_EQ(Lines().LeafImage(2), 26);
  // The label with type names the port kind, where the port is known.
  const CTrunkLineRecords& records = TheConfigImage().trunkLines;
  EXPECT_EQ(records.FindByKey(0x4001)->FormatName(true), "0-1 (2/01 T2)");
  EXPECT_EQ(records.FindByKey(0x4203)->FormatName(true), "1-3 (3/00 T0)");
  EXPECT_EQ(records.FindByKey(0x4004)->FormatName(true), "0-4 (0/00 ETH)");
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x2001, 0x4004, 0x0505).Items());  // a port the equipment does not have
  EXPECT_EQ(records.FindByKey(0x4004)->FormatName(true), "0-4");
}

TEST_F(TrunkLineTableTest, SortsByEachColumnBothWays) {
  ShowLines();
  struct Case {
    int column;
    bool ascending;
    std::vector<std::uint32_t> keys;
  } cases[] = {
      {1, false, {0x4203, 0x4004, 0x4002, 0x4001}},
      {2, true, {0x4001, 0x4002, 0x4004, 0x4203}},
      {3, true, {0x4004, 0x4001, 0x4002, 0x4203}},
      {3, false, {0x4203, 0x4001, 0x4002, 0x4004}},
      {0, true, {0x4203, 0x4001, 0x4002, 0x4004}},   // card lines first, in the order they had
      {0, false, {0x4004, 0x4203, 0x4001, 0x4002}},  // IP lines first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << (c.ascending ? " ascending" : " descending"));
    SortBy(c.column);  // ascending, unless that column was sorted ascending: then descending
    if (Lines().lastSort.Ascending() != c.ascending) SortBy(c.column);
    ASSERT_EQ(Lines().lastSort.Ascending(), c.ascending);
    EXPECT_EQ(LeafKeys(TK_TRUNK_LINES), c.keys);
    std::vector<std::uint32_t> records;
    for (const auto& line : TheConfigImage().trunkLines.Records()) records.push_back(line->key);
    EXPECT_EQ(records, c.keys);  // the records, the leaves and the rows share one order
  }
}

TEST_F(TrunkLineTableTest, MenusOfferOnlyWhatIsBuilt) {
  ShowLines();
  Select(TK_TRUNK_LINES, {});
  EXPECT_FALSE(Lines().IsMenuCommandEnabled(kCmdTrunkLineErase));
  EXPECT_FALSE(Lines().IsMenuCommandEnabled(kCmdTrunkLineShow));  // the list already shows them
  Select(TK_TRUNK_LINES, {0x4002});
  EXPECT_TRUE(Lines().IsMenuCommandEnabled(kCmdTrunkLineErase));
  EXPECT_TRUE(Lines().IsMenuCommandEnabled(kCmdTrunkLineAdd));
  EXPECT_TRUE(Lines().IsMenuCommandEnabled(kCmdTrunkLineModify));
  EXPECT_TRUE(Lines().IsMenuCommandEnabled(kCmdTrunkLineOptions));
  // Modify is for one line, the options for any number.
  Select(TK_TRUNK_LINES, {0x4001, 0x4002});
  EXPECT_FALSE(Lines().IsMenuCommandEnabled(kCmdTrunkLineModify));
  EXPECT_TRUE(Lines().IsMenuCommandEnabled(kCmdTrunkLineOptions));
  theApp().EquipmentShown = 1;
  Lines().UpdateMenus();
  EXPECT_TRUE(Lines().IsMenuCommandEnabled(kCmdTrunkLineShow));
  EXPECT_TRUE(Lines().OnCommand(kCmdTrunkLineShow));
  EXPECT_EQ(theApp().TableFamily, TK_TRUNK_LINES);
}

TEST_F(TrunkLineTableTest, EraseRemovesTheLinesTheirItemsAndEveryReference) {
  ShowLines();
  Select(TK_TRUNK_LINES, {0x4001, 0x4203});
  std::vector<std::string> rows;
  std::string title;
  platform::Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    rows = d.ListedRows();
    title = d.windowTitle().toStdString();
    d.PressButton(platform::IDOK);
    return d.result();
  });
  EXPECT_TRUE(RunEraseDialog(TK_TRUNK_LINES));
  platform::DrainPostedMessages();
  EXPECT_EQ(rows, (std::vector<std::string>{"0-1 (2/01)", "1-3 (3/00)"}));
  EXPECT_EQ(title, "Trunk lines erase");
  const CConfigImage& image = TheConfigImage();
  EXPECT_EQ(image.trunkLines.FindByKey(0x4001), nullptr);
  EXPECT_EQ(image.trunkLines.FindByKey(0x4203), nullptr);
  EXPECT_EQ(DataMem().Lookup(0x2001, 0x4001), nullptr);
  EXPECT_EQ(DataMem().Lookup(0x2004, 0x4001), nullptr);
  EXPECT_NE(DataMem().Lookup(0x2001, 0x4002), nullptr);
  EXPECT_EQ(image.trunkNumbers.FindByKey(0x0200)->lines, (std::vector<std::uint16_t>{0x4002}));
  const CDataMemRec* list = DataMem().Lookup(0x2106, 0x0200);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(std::string(list->ValueView()), std::string("4002\0", 5));
  // The key on the erased line is cleared; the key on the trunk number stays.
  const CExtension& ext = *image.extensions.FindByKey(0x8001);
  EXPECT_EQ(ext.keys[0], -1);
  EXPECT_EQ(DataMem().Lookup(0x0800, 0x8001), nullptr);
  EXPECT_NE(DataMem().Lookup(0x0801, 0x8001), nullptr);
  EXPECT_EQ(LeafKeys(TK_TRUNK_LINES), (std::vector<std::uint32_t>{0x4002, 0x4004}));
}

}  // namespace
}  // namespace trunktest
