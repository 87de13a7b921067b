// The barring-table module: the default tables of the start's new
// configuration, leaves and rows in one order with the list's sorts, the
// menus' state, and erasing tables with the extensions' masks.
#include <gtest/gtest.h>

#include "TrunksModuleFixture.h"
#include "extensions/Extension.h"
#include "groups/WorkingModes.h"
#include "platform/Prompts.h"
#include "platform/ui/Dialog.h"
#include "kit/EraseDlg.h"
#include "image/ConfigImage.h"
#include "trunks/ui/BarringTableList.h"

namespace trunkstest {
namespace {

using Texts = std::vector<std::string>;
using testsupport::ConfigBuilder;

class BarringTableListTest : public TrunksModuleFixture {
 protected:
  // Tables 3 ("b1" locked), 0 ("A2" locked, "9" free) and 1 (nothing), in
  // that order of arrival; extension 201 with table 3 in its trunk mask of
  // mode 0 and in its locked mask of mode 1.
  std::vector<testsupport::ConfigItem> Items() const override {
    return ConfigBuilder()
        .Text(0x2C01, 0x0803, "b1\x7f")
        .Text(0x2C01, 0x0800, "A2\x7f" "9")
        .Text(0x2C01, 0x0801, "\x7f")
        .Extension(0x8001, 0x0101, "201", "Anna")
        .Number(0x01C0, 0x8001, 0x9)
        .Number(0x01E1, 0x8001, 0x8)
        .Items();
  }
  CBarringTableList& Module() { return *static_cast<CBarringTableList*>(tree->Module(TK_BARRING_TABLES)); }
};

TEST_F(BarringTableListTest, StartHoldsTheDefaultTables) {
  MakeMainWindow();  // a new configuration, as at every start
  EXPECT_EQ(Leaves(TK_BARRING_TABLES), (Texts{"0", "1"}));
  EXPECT_EQ(Stored(0x2C01, 0x0800), "?|9,7812,785,787,011,*#,c3|");
  EXPECT_EQ(Stored(0x2C01, 0x0801), "81,83,12,13,**,150,153||");
  ShowKind(TK_BARRING_TABLES);
  EXPECT_EQ(Column(2), (Texts{"?", "81,83,12,13,**,150,153"}));
  EXPECT_EQ(Column(3), (Texts{"9,7812,785,787,011,*#,c3", ""}));
}

TEST_F(BarringTableListTest, LeavesAndRowsFollowTheSort) {
  EXPECT_EQ(Leaves(TK_BARRING_TABLES), (Texts{"0", "1", "3"}));
  EXPECT_EQ(Module().LeafImage(0), 4);
  ShowKind(TK_BARRING_TABLES);
  EXPECT_EQ(Column(1), (Texts{"0", "1", "3"}));
  EXPECT_EQ(Column(2), (Texts{"A2", "", "b1"}));
  EXPECT_EQ(Column(3), (Texts{"9", "", ""}));

  tree->SortShownTable(2);  // the locked lists without regard to case
  EXPECT_EQ(Column(1), (Texts{"1", "0", "3"}));
  EXPECT_EQ(Leaves(TK_BARRING_TABLES), (Texts{"1", "0", "3"}));
  tree->SortShownTable(2);
  EXPECT_EQ(Column(1), (Texts{"3", "0", "1"}));
  tree->SortShownTable(3);
  EXPECT_EQ(Column(1), (Texts{"3", "1", "0"}));  // equal free lists keep their order
}

TEST_F(BarringTableListTest, MenusFollowTheSelection) {
  CBarringTableList& module = Module();
  struct Case {
    std::vector<std::uint16_t> selected;
    bool erase, modify;
  };
  for (const Case& c : {Case{{}, false, false}, Case{{0x0801}, true, true}, Case{{0x0801, 0x0803}, true, false}}) {
    SelectLeaves(TK_BARRING_TABLES, c.selected);
    module.UpdateMenus();
    EXPECT_EQ(module.IsMenuCommandEnabled(ID_ERASE), c.erase);
    EXPECT_TRUE(module.IsMenuCommandEnabled(kCmdBarringAdd));
    EXPECT_EQ(module.IsMenuCommandEnabled(kCmdBarringModify), c.modify);  // the sheet edits one table
  }
  ShowKind(TK_BARRING_TABLES);
  module.UpdateMenus();
  EXPECT_FALSE(module.IsMenuCommandEnabled(kCmdBarringShow));
}

TEST_F(BarringTableListTest, EraseClearsTheExtensionsMasks) {
  testsupport::LoadWorkingModes(0, {"Night", "Day"});  // company 0 with two working modes
  SelectLeaves(TK_BARRING_TABLES, {0x0803});
  theApp().SelectedTableKind = TK_BARRING_TABLES;
  std::vector<std::string> rows;
  std::string title;
  platform::Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    rows = d.ListedRows();
    title = d.windowTitle().toStdString();
    d.PressButton(platform::IDOK);
    return d.result();
  });
  ASSERT_TRUE(tree->EraseSelected());
  platform::DrainPostedMessages();

  EXPECT_EQ(title, "Barring tables erase");
  EXPECT_EQ(rows, Texts{"3"});
  EXPECT_EQ(Leaves(TK_BARRING_TABLES), (Texts{"0", "1"}));
  EXPECT_EQ(Stored(0x2C01, 0x0803), "<none>");
  EXPECT_EQ(Stored(0x01C0, 0x8001), "1|");
  EXPECT_EQ(Stored(0x01E1, 0x8001), "0|");
  const CExtension* ext = TheConfigImage().extensions.FindByKey(0x8001);
  EXPECT_EQ(ext->trunkBarring[0], 1u);
  EXPECT_EQ(ext->lockedBarring[1], 0u);
}

}  // namespace
}  // namespace trunkstest
