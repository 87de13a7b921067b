// The route module: leaves and rows in one order, the list's sorts, the
// menus' state, and erasing routes through the erase dialog with their
// references.
#include <gtest/gtest.h>

#include "TrunksModuleFixture.h"
#include "extensions/Extension.h"
#include "platform/Prompts.h"
#include "platform/ui/Dialog.h"
#include "kit/EraseDlg.h"
#include "image/ConfigImage.h"
#include "trunks/ui/RouteTable.h"

namespace trunkstest {
namespace {

using Texts = std::vector<std::string>;
using testsupport::ConfigBuilder;

class RouteTableTest : public TrunksModuleFixture {
 protected:
  // Routes 2 (sequential, limit 4), 0 (no limit) and 1 (limit 0), in that
  // order of arrival; extension 201 with route 1 as default route and a
  // programmable key on route 2.
  std::vector<testsupport::ConfigItem> Items() const override {
    return ConfigBuilder()
        .Number(0x2302, 0x0302, 2)
        .Number(0x2303, 0x0302, 4)
        .Text(0x2301, 0x0300, "")
        .Number(0x2303, 0x0301, 0)
        .Extension(0x8001, 0x0101, "201", "Anna")
        .Number(0x0114, 0x8001, 0x0301)
        .ProgrammableKey(0x8001, 2, 1, 0x0302)
        .Items();
  }
  CRouteTable& Module() { return *static_cast<CRouteTable*>(tree->Module(TK_ROUTES)); }
};

TEST_F(RouteTableTest, LeavesAndRowsFollowTheSort) {
  EXPECT_EQ(Leaves(TK_ROUTES), (Texts{"0", "1", "2"}));
  EXPECT_EQ(tree->Root(TK_ROUTES).leaves[0]->key, 0x0300u);
  EXPECT_EQ(Module().LeafImage(0), 9);

  ShowKind(TK_ROUTES);
  EXPECT_EQ(theApp().TableFamily, TK_ROUTES);
  EXPECT_EQ(Column(1), (Texts{"0", "1", "2"}));
  EXPECT_EQ(Column(2), (Texts{"Fixed", "Fixed", "Sequential"}));
  EXPECT_EQ(Column(3), (Texts{"", "0", "4"}));
  EXPECT_EQ(Column(4), (Texts{"", "", ""}));  // no trunk line exists

  // "Max outgoing calls": no limit counts as 0, then the second click on the
  // same column sorts descending; the leaves follow.
  SelectLeaves(TK_ROUTES, {0x0302});
  tree->SortShownTable(3);
  EXPECT_EQ(Column(1), (Texts{"0", "1", "2"}));
  tree->SortShownTable(3);
  EXPECT_EQ(Column(1), (Texts{"2", "0", "1"}));
  EXPECT_EQ(Leaves(TK_ROUTES), (Texts{"2", "0", "1"}));
  EXPECT_EQ(tree->GetSelectedKeys(TK_ROUTES), (std::vector<std::uint32_t>{0x0302}));
  tree->SortShownTable(2);
  EXPECT_EQ(Column(2), (Texts{"Fixed", "Fixed", "Sequential"}));
}

TEST_F(RouteTableTest, MenusFollowTheSelection) {
  CRouteTable& module = Module();
  struct Case {
    std::vector<std::uint16_t> selected;
    bool erase;
    bool trunkLines;
  };
  for (const Case& c : {Case{{}, false, false}, Case{{0x0301}, true, true}, Case{{0x0300, 0x0302}, true, false}}) {
    SelectLeaves(TK_ROUTES, c.selected);
    module.UpdateMenus();
    EXPECT_EQ(module.IsMenuCommandEnabled(ID_ERASE), c.erase);
    EXPECT_TRUE(module.IsMenuCommandEnabled(kCmdRouteAdd));
    EXPECT_EQ(module.IsMenuCommandEnabled(kCmdRouteModify), c.erase);
    EXPECT_EQ(module.IsMenuCommandEnabled(kCmdRouteTrunkLines), c.trunkLines);
  }
  theApp().EquipmentShown = 1;
  module.UpdateMenus();
  EXPECT_TRUE(module.IsMenuCommandEnabled(kCmdRouteShow));
  ShowKind(TK_ROUTES);
  module.UpdateMenus();
  EXPECT_FALSE(module.IsMenuCommandEnabled(kCmdRouteShow));
}

TEST_F(RouteTableTest, EraseRemovesTheRoutesAndTheirReferences) {
  SelectLeaves(TK_ROUTES, {0x0301, 0x0302});
  theApp().SelectedTableKind = TK_ROUTES;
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

  EXPECT_EQ(title, "Routes erase");
  EXPECT_EQ(rows, (Texts{"1", "2"}));
  EXPECT_EQ(Leaves(TK_ROUTES), (Texts{"0"}));
  for (std::uint16_t token : {0x2302, 0x2303}) {
    EXPECT_EQ(Stored(token, 0x0301), "<none>");
    EXPECT_EQ(Stored(token, 0x0302), "<none>");
  }
  const CExtension* ext = TheConfigImage().extensions.FindByKey(0x8001);
  EXPECT_EQ(ext->defaultRoute, KEY_NONE);
  EXPECT_EQ(Stored(0x0114, 0x8001), "<none>");
  EXPECT_EQ(ext->keys[2], -1);  // the key on route 2 is cleared
  EXPECT_EQ(Stored(0x0802, 0x8001), "<none>");
  EXPECT_EQ(theApp().ModifiedOffline, 1);
}

}  // namespace
}  // namespace trunkstest
