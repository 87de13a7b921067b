// A walk over the barring-table menus (root and leaf) with no, one and several
// tables selected, and over the System node's leaves: every enabled command
// and every shown leaf opens what it names, and no command stays grey that
// its rule allows.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <string>
#include <vector>

#include "TrunksModuleFixture.h"
#include "kit/EraseDlg.h"
#include "kit/RecordSheet.h"
#include "platform/ui/PropertySheet.h"
#include "support/ConfigFixture.h"
#include "system/EquipmentModel.h"
#include "system/ui/SystemNode.h"
#include "trunks/ui/BarringTableList.h"
#include "trunks/ui/ModRestr.h"

namespace trunkstest {
namespace {

using testsupport::ConfigBuilder;

// Walks the barring-table menus and the System node's leaves with modal hooks in place of the
// user: a hook notes the dialog that came up and answers Cancel. The first test takes each
// selection with each command of both menus, checks the grey state against a rule worked out on
// the spot, then runs the enabled commands and compares what was noted. The second opens the
// leaves by position and expects one dialog from each. Posted messages are drained before the
// notes are read, so a dialog opened through one counts too.
class BarringMenuWalkTest : public TrunksModuleFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override {
    // The first text is split after \x7f because a hex escape takes in every hex digit that
    // follows, so an unsplit 9 would become part of it.
    return ConfigBuilder()
        .Text(0x2C01, 0x0800, "?\x7f" "9")
        .Text(0x2C01, 0x0801, "81\x7f")
        .Text(0x2C01, 0x0802, "\x7f")
        .Extension(0x8001, 0x0101, "201", "Anna")
        .Number(0x3801, 0x0000, 0x8001)
        .Items();
  }
  // The hooks capture locals of the test body by reference, and those are gone once the body
  // returns, so the hooks are dropped first.
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    TrunksModuleFixture::TearDown();
  }
  static std::vector<unsigned> Commands(QMenu* menu) {
    std::vector<unsigned> commands;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) commands.push_back(action->property("command").toUInt());
    return commands;
  }
};

TEST_F(BarringMenuWalkTest, EveryEnabledCommandOpensWhatItNames) {
  CTableModule& module = *tree->Module(TK_BARRING_TABLES);
  std::vector<std::string> opened;  // the class names of what opened
  platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet& sheet) {
    opened.push_back(sheet.PageCount() == 2 && dynamic_cast<CModRestr*>(sheet.Page(0)) ? "sheet" : "bad sheet");
    return platform::IDCANCEL;
  });
  platform::Dialog::SetFallbackModalHook([&](platform::Dialog& d) {
    // On a reference typeid gives the class of the actual object, so the erase dialog yields the
    // same text as typeid(CDelete).name() below.
    opened.push_back(typeid(d).name());
    return platform::IDCANCEL;
  });
  std::vector<std::string> faults;
  const std::vector<std::vector<std::uint16_t>> selections = {{}, {0x0801}, {0x0800, 0x0802}};
  for (const auto& selection : selections) {
    const std::string where = ", " + std::to_string(selection.size()) + " selected";
    for (QMenu* menu : {module.rootMenu, module.leafMenu}) {
      for (unsigned command : Commands(menu)) {
        // Set again for each command, since the one before may have changed the selection or the
        // shown list.
        SelectLeaves(TK_BARRING_TABLES, selection);
        if (command == kCmdBarringShow) ShowKind(TK_TRUNK_LINES);  // "Show" has something to show
        module.UpdateMenus();
        // The rules: Add always, Erase with a selection, Modify with one table.
        const bool allowed = command == kCmdBarringAdd || command == kCmdBarringShow ||
                             (command == ID_ERASE && !selection.empty()) ||
                             (command == kCmdBarringModify && selection.size() == 1);
        // With two tables selected an enabled Modify is noted as "command N enabled, 2 selected",
        // and the walk goes on, so one run reports every fault.
        if (module.IsMenuCommandEnabled(command) != allowed)
          faults.push_back("command " + std::to_string(command) + (allowed ? " grey" : " enabled") + where);
        if (!module.IsMenuCommandEnabled(command)) continue;
        opened.clear();
        theApp().SelectedTableKind = TK_BARRING_TABLES;
        tree->OnCommand(command, 0);
        platform::DrainPostedMessages();
        // One dialog of whatever class is enough for Add. The lines below replace this for the
        // others: Show is judged by the list it switches to, not by a dialog.
        bool done = opened.size() == 1;
        if (command == kCmdBarringShow) done = ListShowsKind(TK_BARRING_TABLES);
        if (command == kCmdBarringModify) done = opened == std::vector<std::string>{"sheet"};
        if (command == ID_ERASE) done = opened == std::vector<std::string>{typeid(CDelete).name()};
        if (!done) faults.push_back("command " + std::to_string(command) + " opened nothing" + where);
      }
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST_F(BarringMenuWalkTest, EveryShownLeafOfTheSystemNodeOpensItsDialog) {
  std::vector<std::string> opened;
  platform::Dialog::SetFallbackModalHook([&](platform::Dialog& d) {
    opened.push_back(d.windowTitle().toStdString());
    return platform::IDCANCEL;
  });
  // The Ethernet port's settings, which the network sheet needs.
  const auto ethernetPort = static_cast<std::uint16_t>(GetEthernetSlot() << 8);
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(0x3307, ethernetPort, 0xC0A80080).Items());
  std::vector<std::string> leaves;
  const auto& shown = tree->Root(TK_SYSTEM).leaves;
  for (int leaf = 0; leaf < static_cast<int>(shown.size()); ++leaf) {
    const std::string text = shown[static_cast<std::size_t>(leaf)]->item->text(0).toStdString();
    leaves.push_back(text);
    opened.clear();
    tree->OpenItem(TK_SYSTEM, leaf);
    platform::DrainPostedMessages();
    EXPECT_EQ(opened.size(), 1u) << text;
  }
  // The speed dials and the phone boxes are among them, with their pictures.
  EXPECT_NE(std::find(leaves.begin(), leaves.end(), "Speed dial"), leaves.end());
  EXPECT_NE(std::find(leaves.begin(), leaves.end(), "Phoneboxes"), leaves.end());
  const CTableModule& node = *tree->Module(TK_SYSTEM);
  // Looked up by key, so the picture checks do not depend on the order of the leaves.
  for (int leaf = 0; leaf < node.LeafCount(); ++leaf) {
    if (node.LeafKey(leaf) == 4) { EXPECT_EQ(node.LeafImage(leaf), 20); }
    if (node.LeafKey(leaf) == 6) { EXPECT_EQ(node.LeafImage(leaf), 1); }
  }
}

}  // namespace
}  // namespace trunkstest
