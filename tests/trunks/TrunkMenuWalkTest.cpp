// A walk over the root and leaf menus of the trunk lines and the routes, with
// no, one and several records selected: every enabled command opens what it
// names (a dialog, the options sheet, the list), and every command whose rule
// allows it is enabled.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "TrunkDialogFixture.h"
#include "kit/RecordSheet.h"
#include "platform/ui/PropertySheet.h"

namespace trunkstest {
namespace {

class TrunkMenuWalkTest : public TrunkDialogFixture {
 protected:
  // The commands of the kind's root and leaf menus.
  std::vector<unsigned> MenuCommands(int kind) const {
    std::vector<unsigned> commands;
    CTableModule* module = tree->Module(kind);
    for (QMenu* menu : {module->rootMenu, module->leafMenu})
      for (QAction* action : menu->actions())
        if (!action->isSeparator()) commands.push_back(action->property("command").toUInt());
    return commands;
  }

  // Runs every command of the kind's menus for each selection; a line for
  // every enabled command that opened nothing, and for every command whose
  // enabled state is not `allowed` says.
  std::vector<std::string> Walk(int kind, const std::vector<std::vector<std::uint16_t>>& selections,
                                const std::function<bool(unsigned, std::size_t)>& allowed) {
    int opened = 0;
    platform::Dialog::SetFallbackModalHook([&](platform::Dialog&) {
      ++opened;
      return platform::IDCANCEL;
    });
    platform::Dialog::SetModalHook<CRecordSheet>([&](platform::PropertySheet& sheet) {
      if (sheet.ActivePage()) ++opened;
      return platform::IDCANCEL;
    });
    std::vector<std::string> faults;
    for (const auto& keys : selections) {
      for (unsigned command : MenuCommands(kind)) {
        ShowKind(TK_EXTENSIONS);  // "Show" has something to do
        Select(kind, keys);
        const std::string where = "command " + std::to_string(command) + " with " + std::to_string(keys.size());
        const bool enabled = Enabled(kind, command);
        if (enabled != allowed(command, keys.size())) faults.push_back(where + (enabled ? ": enabled" : ": grey"));
        if (!enabled) continue;
        const int before = opened;
        tree->OnCommand(command, 0);
        platform::DrainPostedMessages();
        const bool done = command == ID_SHOW ? theApp().TableFamily == kind : opened > before;
        if (!done) faults.push_back(where + ": opened nothing");
      }
    }
    platform::Dialog::ClearModalHooks();
    return faults;
  }
};

TEST_F(TrunkMenuWalkTest, TrunkLineCommandsOpenWhatTheirRulesAllow) {
  const auto allowed = [](unsigned command, std::size_t selected) {
    switch (command) {
      case kCmdTrunkLineAdd:
      case kCmdTrunkLineShow: return true;
      case kCmdTrunkLineModify: return selected == 1;
      default: return selected > 0;  // Erase, Options
    }
  };
  EXPECT_EQ(Walk(TK_TRUNK_LINES, {{}, {kLine01}, {kLine00, kIpLine, kRemoteLine}}, allowed),
            std::vector<std::string>{});
}

TEST_F(TrunkMenuWalkTest, RouteCommandsOpenWhatTheirRulesAllow) {
  const auto allowed = [](unsigned command, std::size_t selected) {
    switch (command) {
      case kCmdRouteAdd:
      case kCmdRouteShow: return true;
      case kCmdRouteTrunkLines: return selected == 1;
      default: return selected > 0;  // Erase, Modify
    }
  };
  EXPECT_EQ(Walk(TK_ROUTES, {{}, {kRoute3}, {kRoute0, kRoute1}}, allowed), std::vector<std::string>{});
}

}  // namespace
}  // namespace trunkstest
