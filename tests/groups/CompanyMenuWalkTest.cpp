// A walk over the company menus (root and leaf) with no company selected,
// one, company 0 with another, and with 16 companies, and over the
// numbering plan's root menu: every command is enabled exactly as its rule
// says, and every enabled command opens what it names.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "CompanyDialogsFixture.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/HolTab.h"
#include "groups/ui/MFList.h"
#include "groups/ui/ModComp.h"
#include "groups/ui/Operat.h"
#include "kit/EraseDlg.h"
#include "kit/RecordSheet.h"
#include "system/ui/NumberingPlanTable.h"
#include "system/ui/RinumNpl.h"

namespace companytest {
namespace {

// Collects the commands from the live menus rather than from a fixed list, so a command added to a
// menu is walked too. For each one the test compares the enabled state with its own rule, runs it
// if enabled, and compares what the modal hooks recorded in `opened` with Expected(). Mismatches
// gather in `faults`, so one run reports them all.
class CompanyMenuWalkTest : public CompanyDialogsFixture {
 protected:
  static std::vector<unsigned> Commands(QMenu* menu) {
    std::vector<unsigned> commands;
    // An action without the "command" property would yield 0 here, which Expected() does not know.
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) commands.push_back(action->property("command").toUInt());
    return commands;
  }
  // What each command opens (the class name of the dialog).
  static std::string Expected(unsigned command) {
    switch (command) {
      case kCmdCompanyAdd:
      case kCmdCompanyModify: return typeid(CModComp).name();
      case kCmdCompanyHolidays: return typeid(CHolTab).name();
      case kCmdCompanyWorkingModes: return typeid(CMFList).name();
      case kCmdCompanyOperator: return "company sheet";
      case ID_ERASE: return typeid(CDelete).name();
      case CNumberingPlanTable::kCmdRenumber: return typeid(CRinumNpl).name();
      // No dialog has an empty class name, so an enabled command without a case here ends up as a
      // fault. kCmdCompanyShow also lands here, but is judged by the list instead.
      default: return "";
    }
  }
};

TEST_F(CompanyMenuWalkTest, EveryEnabledCommandOpensWhatItNames) {
  std::vector<std::string> opened;
  // The sheet needs its own hook: its class name alone would not tell which pages it holds. Both
  // hooks answer IDCANCEL, so no dialog is confirmed during the walk.
  platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet& sheet) {
    opened.push_back(sheet.PageCount() == 3 && dynamic_cast<COperat*>(sheet.Page(0)) ? "company sheet" : "bad sheet");
    return platform::IDCANCEL;
  });
  platform::Dialog::SetFallbackModalHook([&](platform::Dialog& d) {
    opened.push_back(typeid(d).name());
    return platform::IDCANCEL;
  });
  std::vector<std::string> faults;
  struct Walk {
    const char* what;
    std::vector<std::uint16_t> selected;
    bool full;  // 16 companies
  };
  // The full walk must stay last, because the companies it loads remain for whatever follows.
  const Walk walks[] = {{"no company", {}, false},
                        {"one company", {3}, false},
                        {"company 0 with another", {0, 1}, false},
                        {"16 companies", {1}, true}};
  for (const Walk& walk : walks) {
    if (walk.full) {
      ConfigBuilder more;
      // Numbers 4 to 16 add 13 companies to the fixture's 0, 1 and 3, which makes 16; number 2
      // stays free.
      for (int n = 4; n < 17; ++n) more.Text(0x7001, static_cast<std::uint16_t>(n), "C" + std::to_string(n));
      LoadItems(more.Items());
      tree->RebuildAll(false);
    }
    const std::size_t count = TheConfigImage().companies.Count();
    CTableModule& module = Module();
    for (QMenu* menu : {module.rootMenu, module.leafMenu}) {
      for (unsigned command : Commands(menu)) {
        // Selected afresh for each command, so nothing the previous command did to the selection
        // carries over.
        SelectLeaves(TK_COMPANIES, walk.selected);
        // "Show" is grey while the company list is already shown, so another table is put there
        // first; this also makes the later ListShowsKind check mean something.
        if (command == kCmdCompanyShow) ShowKind(TK_TRUNK_LINES);
        module.UpdateMenus();
        const bool one = walk.selected.size() == 1;
        const bool withZero = std::find(walk.selected.begin(), walk.selected.end(), 0) != walk.selected.end();
        bool allowed = false;
        switch (command) {
          case kCmdCompanyAdd: allowed = count < 16; break;
          case kCmdCompanyHolidays:
          case kCmdCompanyShow: allowed = true; break;
          // With {0, 1} selected, company 0 blocks the erasing of company 1 too.
          case ID_ERASE: allowed = !walk.selected.empty() && !withZero; break;
          default: allowed = one;
        }
        const std::string where = " (" + std::string(walk.what) + ")";
        if (module.IsMenuCommandEnabled(command) != allowed)
          faults.push_back("command " + std::to_string(command) + (allowed ? " grey" : " enabled") + where);
        // Goes by the actual state, not by `allowed`: a command wrongly enabled is still run.
        if (!module.IsMenuCommandEnabled(command)) continue;
        opened.clear();
        theApp().SelectedTableKind = TK_COMPANIES;
        tree->OnCommand(command, 0);
        platform::DrainPostedMessages();
        // The whole vector is compared, so no dialog or a second one is a fault as well.
        const bool done = command == kCmdCompanyShow ? ListShowsKind(TK_COMPANIES)
                                                     : opened == std::vector<std::string>{Expected(command)};
        if (!done) faults.push_back("command " + std::to_string(command) + " opened nothing right" + where);
      }
    }
  }

  // The numbering plan's root menu: "Ri-Number" is always there.
  CTableModule& plan = *tree->Module(TK_NUMBERING_PLAN);
  plan.UpdateMenus();
  EXPECT_TRUE(plan.IsMenuCommandEnabled(CNumberingPlanTable::kCmdRenumber));
  // Drops what the last company command recorded.
  opened.clear();
  theApp().SelectedTableKind = TK_NUMBERING_PLAN;
  tree->OnCommand(CNumberingPlanTable::kCmdRenumber, 0);
  EXPECT_EQ(opened, std::vector<std::string>{Expected(CNumberingPlanTable::kCmdRenumber)});
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace companytest
