// The company module: leaves and rows in one order, the list's sorts (which
// reorder the company list itself), the menus' rules, and erasing a company
// with its cascade into extensions and trunk numbers.
#include <gtest/gtest.h>

#include "extensions/Extension.h"
#include "groups/ui/CompanyTable.h"
#include "platform/ui/Dialog.h"
#include "kit/EraseDlg.h"
#include "image/ConfigImage.h"
#include "trunks/TrunksModuleFixture.h"

namespace trunkstest {
namespace {

using Texts = std::vector<std::string>;
using testsupport::ConfigBuilder;

class CompanyTableTest : public TrunksModuleFixture {
 protected:
  // Companies 0 "Main", 3 "annex" and 2 "Beta" in that order of arrival;
  // company 3 has a supervisor and a switching time, extension 201 and trunk
  // number 0x0201 belong to it.
  std::vector<testsupport::ConfigItem> Items() const override {
    return ConfigBuilder()
        .Text(0x7001, 0x0000, "Main")
        .Text(0x7001, 0x0003, "annex")
        .Number(0x2AE0, 0x0603, 0x2000)
        .Number(0x27C1, 0x0503, 0x0800)
        .Text(0x7001, 0x0002, "Beta")
        .Extension(0x8001, 0x0101, "201", "Anna")
        .Number(0x012F, 0x8001, 3)
        .Text(0x2102, 0x0201, "0551234")
        .Number(0x2113, 0x0201, 3)
        .Items();
  }
  CCompanyTable& Module() { return *static_cast<CCompanyTable*>(tree->Module(TK_COMPANIES)); }
};

TEST_F(CompanyTableTest, LeavesAndRowsFollowTheSortAndTheIndices) {
  // The list's sort (by number at first) orders the leaves too.
  EXPECT_EQ(Leaves(TK_COMPANIES), (Texts{"Main", "Beta", "annex"}));
  EXPECT_EQ(Module().LeafImage(0), 39);

  ShowKind(TK_COMPANIES);
  EXPECT_EQ(Column(1), (Texts{"0", "2", "3"}));
  EXPECT_EQ(Column(2), (Texts{"Main", "Beta", "annex"}));
  // Sorting reorders the company list: an index is a position in it.
  EXPECT_EQ(TheConfigImage().companies.FindCompanyIndex(3), 2);

  // "Name" ignores case; the second click sorts descending.
  SelectLeaves(TK_COMPANIES, {2});
  tree->SortShownTable(2);
  EXPECT_EQ(Column(2), (Texts{"annex", "Beta", "Main"}));
  EXPECT_EQ(TheConfigImage().companies.FindCompanyIndex(3), 0);
  tree->SortShownTable(2);
  EXPECT_EQ(Column(2), (Texts{"Main", "Beta", "annex"}));
  EXPECT_EQ(Leaves(TK_COMPANIES), (Texts{"Main", "Beta", "annex"}));
  EXPECT_EQ(tree->GetSelectedKeys(TK_COMPANIES), (std::vector<std::uint32_t>{2}));
}

TEST_F(CompanyTableTest, MenusFollowTheSelection) {
  CCompanyTable& module = Module();
  struct Case {
    std::vector<std::uint16_t> selected;
    bool erase;
  };
  // Company 0 can never be erased, alone or with others.
  for (const Case& c : {Case{{}, false}, Case{{3}, true}, Case{{2, 3}, true}, Case{{0}, false}, Case{{0, 2}, false}}) {
    SelectLeaves(TK_COMPANIES, c.selected);
    module.UpdateMenus();
    EXPECT_EQ(module.IsMenuCommandEnabled(ID_ERASE), c.erase) << c.selected.size();
    // Add below 16 companies, the holidays always, the rest on one company.
    EXPECT_TRUE(module.IsMenuCommandEnabled(kCmdCompanyAdd));
    EXPECT_TRUE(module.IsMenuCommandEnabled(kCmdCompanyHolidays));
    for (unsigned command : {kCmdCompanyModify, kCmdCompanyWorkingModes, kCmdCompanyOperator})
      EXPECT_EQ(module.IsMenuCommandEnabled(command), c.selected.size() == 1) << command;
  }
  theApp().EquipmentShown = 1;
  module.UpdateMenus();
  EXPECT_TRUE(module.IsMenuCommandEnabled(kCmdCompanyShow));
  ShowKind(TK_COMPANIES);
  module.UpdateMenus();
  EXPECT_FALSE(module.IsMenuCommandEnabled(kCmdCompanyShow));
}

TEST_F(CompanyTableTest, EraseMovesExtensionsAndTrunkNumbersToCompanyZero) {
  SelectLeaves(TK_COMPANIES, {3});
  theApp().SelectedTableKind = TK_COMPANIES;
  std::vector<std::string> rows;
  platform::Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    rows = d.ListedRows();
    d.PressButton(platform::IDOK);
    return d.result();
  });
  ASSERT_TRUE(tree->EraseSelected());
  platform::DrainPostedMessages();

  EXPECT_EQ(rows, (Texts{"annex"}));
  EXPECT_EQ(Leaves(TK_COMPANIES), (Texts{"Main", "Beta"}));
  EXPECT_EQ(TheConfigImage().companies.FindCompanyIndex(3), -1);
  for (auto [token, id] : {std::pair{0x7001, 0x0003}, {0x2AE0, 0x0603}, {0x27C1, 0x0503}})
    EXPECT_EQ(Stored(static_cast<std::uint16_t>(token), static_cast<std::uint16_t>(id)), "<none>") << token;
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8001)->company, 0);
  EXPECT_EQ(Stored(0x012F, 0x8001), "0|");
  EXPECT_EQ(Stored(0x2113, 0x0201), "0|");
  EXPECT_EQ(theApp().ModifiedOffline, 1);
}

}  // namespace
}  // namespace trunkstest
