// A walk over the DDI menus (root and leaf, with no, one and several tables
// selected), the Intercall menu, and the buttons of the entry list, the
// events list and a destination page: every enabled command opens what it
// names, and no command stays grey that its rule allows.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "DdiDialogFixture.h"
#include "ddi_lcr/ui/AutoDDI.h"
#include "ddi_lcr/ui/ICTbDest.h"
#include "ddi_lcr/ui/ICTbEvt.h"
#include "ddi_lcr/ui/IntercallTable.h"
#include "ddi_lcr/ui/ModDDIE.h"
#include "ddi_lcr/ui/ModDDITb.h"
#include "ddi_lcr/ui/NewDDI.h"
#include "ddi_lcr/ui/NewICD.h"
#include "ddi_lcr/ui/NewICE.h"
#include "ddi_lcr/ui/RinumSuf.h"
#include "kit/EraseDlg.h"
#include "kit/RecordSheet.h"

namespace dditest {
namespace {

// The fallback hook notes the type name of a dialog that reaches it and cancels that dialog, so a
// walk can go on to the next command. Deviations are gathered in faults rather than asserted on
// the spot, which lets one run report them together.
class DdiMenuWalkTest : public DdiDialogFixture {
 protected:
  void SetUp() override {
    DdiDialogFixture::SetUp();
    EnableIntercall();
    // Destination 0 uses channel 7, the number given to 0x8000 just above, and 84, the key of the
    // Speech record. It gives the destination page a row, without which Modify and Erase would
    // have nothing to act on.
    Add(ConfigBuilder()
            .Number(0x0432, 0x8000, 7)
            .Text(0x27A1, 0x0500, "Day mode")
            .Text(0x6001, 0x84, "Speech")
            .Text(0x6011, 0, "7\x7f" "84\x7f" "8000")
            .Items());
    platform::Dialog::SetFallbackModalHook([this](platform::Dialog& d) {
      // Dialog is polymorphic, so typeid on the reference yields the type of the dialog really
      // opened, and the name can be compared with typeid(CNewDDI).name() and the like.
      opened.push_back(typeid(d).name());
      return platform::IDCANCEL;
    });
  }
  static std::vector<unsigned> Commands(QMenu* menu) {
    std::vector<unsigned> commands;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) commands.push_back(action->property("command").toUInt());
    return commands;
  }
  // Presses every enabled button of a list host (with one row selected):
  // each must open exactly the dialog of its name.
  void WalkButtons(platform::Dialog& host, platform::ReportList* list,
                   const std::vector<std::pair<int, std::string>>& buttons) {
    for (const auto& [id, expected] : buttons) {
      list->clearSelection();
      // The first row is selected anew for each button, because the previous press may have
      // refilled the list or moved its selection.
      if (list->topLevelItem(0)) list->topLevelItem(0)->setSelected(true);
      if (!host.IsControlEnabled(id)) {
        faults.push_back("button " + std::to_string(id) + " grey");
        continue;
      }
      opened.clear();
      // Erase asks a question instead of opening a dialog. The answer is No, so the rows are still
      // there for the buttons that follow it, such as Auto and Renumber in the entry list.
      if (id == CRecordListBody::kEraseButton) Prompts().Expect(platform::IDNO);
      host.PressButton(id);
      // Erase is listed with an empty name, which no opened dialog matches, so it passes only
      // through the second half of the condition: nothing may have opened.
      if (opened != std::vector<std::string>{expected} && !(id == CRecordListBody::kEraseButton && opened.empty()))
        faults.push_back("button " + std::to_string(id) + " opened nothing");
    }
  }

  std::vector<std::string> opened;
  std::vector<std::string> faults;
};

TEST_F(DdiMenuWalkTest, EveryEnabledDdiCommandOpensWhatItNames) {
  CTableModule& module = *tree->Module(TK_DDI);
  const std::vector<std::vector<std::uint16_t>> selections = {{}, {kNight}, {kDay, kNight}};
  for (const auto& selection : selections) {
    const std::string where = ", " + std::to_string(selection.size()) + " selected";
    for (QMenu* menu : {module.rootMenu, module.leafMenu}) {
      for (unsigned command : Commands(menu)) {
        // The selection is made again for each command, since the one run before may have changed
        // it.
        SelectLeaves(TK_DDI, selection);
        // Show is grey while the list already shows the DDI tables, so another kind is shown
        // first.
        if (command == kCmdShowTables) ShowKind(TK_TRUNK_LINES);
        module.UpdateMenus();
        // With no table only Add and Show are allowed, with one all five commands, and with two
        // all but Table modify.
        const bool allowed = command == kCmdDdiAdd || command == kCmdShowTables ||
                             ((command == kCmdDdiErase || command == kCmdDdiModify) && !selection.empty()) ||
                             (command == kCmdDdiTableModify && selection.size() == 1);
        if (module.IsMenuCommandEnabled(command) != allowed)
          faults.push_back("command " + std::to_string(command) + (allowed ? " grey" : " enabled") + where);
        if (!module.IsMenuCommandEnabled(command)) continue;
        opened.clear();
        theApp().SelectedTableKind = TK_DDI;
        tree->OnCommand(command, 0);
        // Work that a command posts must run before its effect is judged.
        platform::DrainPostedMessages();
        const std::map<unsigned, std::string> expected = {{kCmdDdiAdd, typeid(CNewDDI).name()},
                                                          {kCmdDdiErase, typeid(CDelete).name()},
                                                          {kCmdDdiModify, typeid(CModDDITb).name()},
                                                          {kCmdDdiTableModify, typeid(CDDITable).name()}};
        // Show opens no dialog and is judged by the kind the list shows. For an enabled command
        // absent from the map, at() throws, so a new menu command needs a row there and a term in
        // allowed.
        const bool done = command == kCmdShowTables ? ListShowsKind(TK_DDI)
                                                    : opened == std::vector<std::string>{expected.at(command)};
        if (!done) faults.push_back("command " + std::to_string(command) + " opened nothing" + where);
      }
    }
  }
  // The Intercall menu: both items, each opening its own.
  CTableModule& intercall = *tree->Module(TK_INTERCALL);
  intercall.UpdateMenus();
  for (const auto& [command, expected] : {std::pair{kCmdIntercallEvents, std::string(typeid(CICTbEvt).name())},
                                          std::pair{kCmdIntercallDestinations, std::string(typeid(CRecordSheet).name())}}) {
    opened.clear();
    // Unlike in the DDI walk, a grey command is still run after being reported, so both checks are
    // made for each item.
    if (!intercall.IsMenuCommandEnabled(command)) faults.push_back("command " + std::to_string(command) + " grey");
    theApp().SelectedTableKind = TK_INTERCALL;
    tree->OnCommand(command, 0);
    if (opened != std::vector<std::string>{expected})
      faults.push_back("command " + std::to_string(command) + " opened nothing");
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST_F(DdiMenuWalkTest, EveryEnabledButtonOfTheListsOpensWhatItNames) {
  OnEntryList(kNight, [&](CDDITable& list) {
    WalkButtons(list, list.List(),
                {{CDDITable::kAddButton, typeid(CModDDIE).name()},
                 {CDDITable::kModifyButton, typeid(CModDDIE).name()},
                 {CDDITable::kEraseButton, ""},
                 {CDDITable::kAutoButton, typeid(CAutoDDI).name()},
                 {CDDITable::kRenumberButton, typeid(CRinumSuf).name()}});
  });
  RunCommand<CICTbEvt>(TK_INTERCALL, kCmdIntercallEvents, {}, [&](CICTbEvt& list) {
    WalkButtons(list, list.List(),
                {{CICTbEvt::kAddButton, typeid(CNewICE).name()},
                 {CICTbEvt::kModifyButton, typeid(CNewICE).name()},
                 {CICTbEvt::kEraseButton, ""}});
  });
  RunCommand<CRecordSheet>(TK_INTERCALL, kCmdIntercallDestinations, {}, [&](CRecordSheet& sheet) {
    sheet.SetActivePage(0);
    // The cast relies on page 0 being the destination page.
    auto& page = *static_cast<CICTbDest*>(sheet.Page(0));
    WalkButtons(page, page.List(),
                {{CICTbDest::kAddButton, typeid(CNewICD).name()},
                 {CICTbDest::kModifyButton, typeid(CNewICD).name()},
                 {CICTbDest::kEraseButton, ""}});
    sheet.PressButton(platform::IDCANCEL);
  });
  // WalkButtons accepts an Erase that opened nothing, so it is this check that shows the questions
  // were really asked.
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace dditest
