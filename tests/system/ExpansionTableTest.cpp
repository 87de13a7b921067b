// The expansion list in the tree and the table list, its menus, the
// new-expansion dialog and the erase of expansions with their cabinets.
#include <gtest/gtest.h>

#include <QMenu>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "kit/EraseDlg.h"
#include "shell/EraseDlgFixture.h"
#include "kit/Tab.h"
#include "image/ConfigImage.h"
#include "system/ui/ExpansionTable.h"
#include "system/ui/NewExp.h"

namespace {

using Posted = erasetest::TreeMessages::Posted;
using Texts = std::vector<std::string>;
using platform::Dialog;

// Adds three expansions to the sample configuration, with keys 0x1301, 0x1302 and 0x1304. The last
// digit of a key is the number shown, so number 3 is left free for the dialog test. The tests act
// through the module's own commands and read the results back from the tree leaves, the table and
// the stored items.
class ExpansionTableTest : public erasetest::TreeFixture {
 protected:
  // The modal hooks are registered on the Dialog class and capture locals of the test body by
  // reference, so they must be gone before another test can open a dialog.
  void TearDown() override {
    Dialog::ClearModalHooks();
    TreeFixture::TearDown();
  }
  // Number 4 is listed first so that load order differs from number order. Expansion 1 has no name
  // item and expansion 2 no type item, which covers both defaults. An address is one 32-bit
  // number: 0x0A000004 reads as 10.0.0.4.
  std::vector<testsupport::ConfigItem> Items() const override {
    auto items = testsupport::SampleConfiguration();
    testsupport::ConfigBuilder b;
    b.Number(0x3C01, 0x1304, 0x0A000004).Text(0x3C03, 0x1304, "annex").Number(0x3C02, 0x1304, 11)
        .Number(0x3C01, 0x1301, 0x0A000001).Number(0x3C02, 0x1301, 10)
        .Number(0x3C01, 0x1302, 0x0A000002).Text(0x3C03, 0x1302, "Barn");
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    return items;
  }
  // The cast is unchecked: it relies on the module kept for TK_EXPANSIONS being a CExpansionTable.
  CExpansionTable& Module() { return *static_cast<CExpansionTable*>(tree->Module(TK_EXPANSIONS)); }
  // The configuration's system type as a read gives it.
  static void LoadSystemType(int type) {
    testsupport::LoadItems(
        testsupport::ConfigBuilder().Number(TOKEN_SYSTEM_TYPE, ID_SYSTEM, static_cast<std::uint32_t>(type)).Items());
  }
  Texts Leaves() {
    Texts texts;
    for (const auto& leaf : tree->Root(TK_EXPANSIONS).leaves) texts.push_back(leaf->item->text(0).toStdString());
    return texts;
  }
  // The given keys become the whole selection: each leaf's flag is cleared first, so an empty list
  // deselects everything and a key without a leaf is ignored. Menu states follow only after
  // UpdateMenus.
  void Select(const std::vector<std::uint16_t>& keys) {
    for (auto& leaf : tree->Root(TK_EXPANSIONS).leaves) {
      leaf->selected = 0;
      for (std::uint16_t key : keys)
        if (leaf->key == key) leaf->selected = 1;
    }
  }
  // Reads the cells as last filled, so a test has to call RefreshList or FillRows first.
  Texts Column(int column) const {
    Texts texts;
    for (int row = 0; row < tab->RowCount(); ++row) texts.push_back(tab->CellText(row, column));
    return texts;
  }
};

TEST_F(ExpansionTableTest, TheTreeAndTheListShowTheExpansionsByNumber) {
  EXPECT_EQ(Leaves(), (Texts{"4-annex", "1-10.0.0.1", "2-Barn"}));  // as loaded
  Module().RefreshList(true);
  EXPECT_EQ(Leaves(), (Texts{"1-10.0.0.1", "2-Barn", "4-annex"}));
  EXPECT_EQ(tab->ColumnCount(), 5);
  EXPECT_EQ(tab->HeadingText(3), "IP address");
  EXPECT_EQ(Column(1), (Texts{"1", "2", "4"}));
  EXPECT_EQ(Column(2), (Texts{"", "Barn", "annex"}));
  EXPECT_EQ(Column(3), (Texts{"10.0.0.1", "10.0.0.2", "10.0.0.4"}));
  const auto& names = TheConfigImage().equipment.model.systemTypeName;
  // Expansion 2 was loaded without a type and is listed under the name of type 12.
  EXPECT_EQ(Column(4), (Texts{names[10], names[12], names[11]}));
  // Sorts: names without regard to case, addresses as numbers.
  Module().FillRows(2, true, true);
  // The empty name comes first, then annex before Barn. A case-sensitive order would put the
  // capital B first and give 1, 2, 4.
  EXPECT_EQ(Column(1), (Texts{"1", "4", "2"}));
  Module().FillRows(3, false, true);
  EXPECT_EQ(Column(1), (Texts{"4", "2", "1"}));
  // Sorting the table reorders the tree's leaves as well.
  EXPECT_EQ(Leaves().front(), "4-annex");
}

TEST_F(ExpansionTableTest, MenusAreGreyOnAnExpansionUnitAndAddWhileConnected) {
  LoadSystemType(6);  // a system with expansions of its own
  Select({0x1302});
  Module().UpdateMenus();
  EXPECT_TRUE(Module().IsMenuCommandEnabled(kCmdExpansionAdd));
  EXPECT_TRUE(Module().IsMenuCommandEnabled(ID_ERASE));
  // Erase needs at least one selected leaf.
  Select({});
  Module().UpdateMenus();
  EXPECT_FALSE(Module().IsMenuCommandEnabled(ID_ERASE));
  // With the expansions already in the table, Show is grey.
  theApp().EquipmentShown = 0;
  theApp().TableFamily = TK_EXPANSIONS;
  Module().UpdateMenus();
  EXPECT_FALSE(Module().IsMenuCommandEnabled(kCmdExpansionShow));
  // Another family in the table and a selected leaf remove the two reasons for grey commands met
  // above, so that only the system type can cause them below.
  theApp().TableFamily = TK_EXTENSIONS;
  Select({0x1302});
  for (int type : {10, 11, 12}) {
    SCOPED_TRACE(type);
    LoadSystemType(type);
    Module().UpdateMenus();
    for (unsigned command : {kCmdExpansionAdd, kCmdExpansionShow, ID_ERASE})
      EXPECT_FALSE(Module().IsMenuCommandEnabled(command));
  }
  Texts rows;
  // The separator between the two commands has an empty text.
  for (QAction* action : Module().rootMenu->actions()) rows.push_back(action->text().toStdString());
  EXPECT_EQ(rows, (Texts{"Add", "", "Show"}));
}

TEST_F(ExpansionTableTest, NewExpansionProposesTheFreeNumberAndCreatesInARow) {
  std::vector<std::string> proposed;
  int step = 0;
  // The hook stands in for the user and runs inside the OnCommand call further down. The dialog
  // stays open after each refusal and after a creation, so one run covers them all.
  Dialog::SetModalHook<CNewExp>([&](CNewExp& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "New expansion");
    EXPECT_EQ(d.GetItemText(platform::IDOK), "Create");
    EXPECT_EQ(d.IsButtonChecked(CNewExp::kType10Radio), platform::BST_CHECKED);
    proposed.push_back(d.GetItemText(CNewExp::kIdEdit));
    // No address: refused, the dialog stays.
    Prompts().Expect(platform::IDOK, "Specify an IP address!");
    d.PressButton(platform::IDOK);
    // A number in use: refused.
    d.SetItemText(CNewExp::kAddressEdit, "10.0.0.3");
    // The address is already filled in, which leaves the number as the only reason to refuse.
    d.SetItemText(CNewExp::kIdEdit, "2");
    Prompts().Expect(platform::IDOK, "Id already used!");
    d.PressButton(platform::IDOK);
    d.SetItemText(CNewExp::kIdEdit, "16");
    Prompts().Expect(platform::IDOK, "Invalid Id!");
    d.PressButton(platform::IDOK);
    // Expansion 3, type 12, then the next one is proposed.
    d.SetItemText(CNewExp::kIdEdit, "3");
    d.SetItemText(CNewExp::kNameEdit, "Shed");
    d.CheckButton(CNewExp::kType12Radio, platform::BST_CHECKED);
    Prompts().Expect(platform::IDOK, "New expansion created:\nId = 3\nName = Shed\nIP address = 10.0.0.3\n");
    d.PressButton(platform::IDOK);
    // Numbers 1, 2 and 4 were taken at first, so 3 was proposed; with 3 created the next free one
    // is 5.
    proposed.push_back(d.GetItemText(CNewExp::kIdEdit));
    EXPECT_EQ(d.GetItemText(CNewExp::kAddressEdit), "");
    EXPECT_EQ(d.IsButtonChecked(CNewExp::kType10Radio), platform::BST_CHECKED);
    ++step;
    // Cancel only closes the dialog; the expansion created before it stays.
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  // Discards what was posted during setup, so that the later check sees only this command's
  // messages.
  Drained();
  ASSERT_TRUE(Module().OnCommand(kCmdExpansionAdd));
  EXPECT_EQ(step, 1);
  EXPECT_EQ(proposed, (Texts{"3", "5"}));
  const CExpansion* three = TheConfigImage().expansions.FindByKey(0x1303);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->type, 12);
  EXPECT_EQ(three->ipAddress, 0x0A000003u);
  EXPECT_TRUE(Has(0x3C03, 0x1303));
  EXPECT_EQ(Module().keysToSelect, (std::vector<std::uint32_t>{0x1303}));
  const auto posted = Drained();
  EXPECT_NE(std::find(posted.begin(), posted.end(), Posted{platform::WM_REFRESH_TABLE, TK_EXPANSIONS, 1}),
            posted.end());
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(ExpansionTableTest, EraseRemovesTheExpansionsAndEmptiesTheirCabinets) {
  Select({0x1302, 0x1304});
  std::vector<std::string> rows;
  std::string title;
  Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    rows = d.ListedRows();
    title = d.windowTitle().toStdString();
    d.PressButton(platform::IDOK);
    return d.result();
  });
  // A key left from before, so that the empty list checked at the end shows that the erase cleared
  // it.
  Module().keysToSelect = {0x1301};
  // Copied before the erase, to compare with the value stored afterwards.
  const std::string cpuCode = std::string(DataMem().Lookup(0x3201, 8)->ValueView());
  Drained();
  ASSERT_TRUE(Module().OnCommand(ID_ERASE));
  EXPECT_EQ(rows, (Texts{"4-annex", "2-Barn"}));  // leaf order
  EXPECT_EQ(TheConfigImage().expansions.FindByKey(0x1302), nullptr);
  EXPECT_EQ(TheConfigImage().expansions.FindByKey(0x1304), nullptr);
  EXPECT_NE(TheConfigImage().expansions.FindByKey(0x1301), nullptr);
  EXPECT_FALSE(Has(0x3C03, 0x1302));
  // Expansion n has the four card positions from 4 * n: number 2 has 8 to 11 and number 4 has 16
  // to 19. The first of the four is the CPU card's, so only the three after it are expected to
  // hold the empty code.
  for (std::uint16_t pos : {9, 10, 11, 17, 18, 19})
    EXPECT_EQ(DataMem().Lookup(0x3201, pos)->ValueView(), std::string("\x01\x01\x01\x01\x01\0", 6)) << pos;
  EXPECT_EQ(DataMem().Lookup(0x3201, 8)->ValueView(), cpuCode);
  EXPECT_TRUE(Module().keysToSelect.empty());
  const auto posted = Drained();
  // The whole tree first, the expansions' own refresh last: the list ends
  // showing them.
  ASSERT_GE(posted.size(), 2u);
  EXPECT_EQ(posted[posted.size() - 2], (Posted{platform::WM_REBUILD_TREE, 0, 0}));
  EXPECT_EQ(posted.back(), (Posted{platform::WM_REFRESH_TABLE, TK_EXPANSIONS, 1}));
}

}  // namespace
