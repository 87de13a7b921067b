// A walk over the trunk-number root, leaf and "View mode" menus in every view,
// with one and several numbers, of one company and of two, IP and not: every
// enabled command opens something, each page command opens the sheet on its
// page, and the sheet holds exactly the pages the selection allows, in the
// sheet's order.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "TrunkNumberDialogFixture.h"
#include "groups/ui/CpChoo.h"
#include "trunks/TrunkNumber.h"

namespace trunkstest {
namespace {

class TrunkNumberMenuWalkTest : public TrunkNumberDialogFixture {
 protected:
  std::vector<unsigned> MenuCommands() const {
    std::vector<unsigned> commands;
    CTableModule* module = tree->Module(TK_TRUNK_NUMBERS);
    for (QMenu* menu : {module->rootMenu, module->leafMenu})
      for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        if (QMenu* sub = action->menu()) {
          for (QAction* view : sub->actions()) commands.push_back(view->property("command").toUInt());
          continue;
        }
        commands.push_back(action->property("command").toUInt());
      }
    return commands;
  }
  // The pages the selection allows, by the rules of the sheet: one number for
  // the lines and the IP page, an IP number for the IP page, one company for
  // the per-mode pages.
  static std::vector<unsigned> AllowedPages(const std::vector<std::uint16_t>& keys) {
    bool ip = false, oneCompany = true;
    for (std::uint16_t key : keys) {
      ip = ip || (key == keys.front() && Number(key)->ipNumber);
      oneCompany = oneCompany && Number(key)->company == Number(keys.front())->company;
    }
    std::vector<unsigned> pages;
    for (const TrunkNumberPageInfo& page : kTrunkNumberPages) {
      if (keys.empty() || (keys.size() > 1 && !page.several)) continue;
      if (page.command == kCmdTknIpPage && !ip) continue;
      if (page.perMode && !oneCompany) continue;
      pages.push_back(page.command);
    }
    return pages;
  }
};

TEST_F(TrunkNumberMenuWalkTest, EveryEnabledCommandOpensWhatItNames) {
  const std::vector<std::vector<std::uint16_t>> selections = {
      {}, {kTkn0}, {kTknIp}, {kTkn0, kTkn1}, {kTkn0, kTknBranch}, {kTknIp, kTknSip2}};
  std::vector<std::string> faults;
  // The per-mode views ask for a company: the current one stays.
  platform::Dialog::SetModalHook<CCpChoo>([](CCpChoo&) { return platform::IDCANCEL; });
  for (const TrunkNumberViewInfo& view : kTrunkNumberViews) {
    for (const auto& keys : selections) {
      const std::vector<unsigned> allowed = AllowedPages(keys);
      for (unsigned command : MenuCommands()) {
        ShowKind(TK_TRUNK_NUMBERS);
        tree->OnCommand(view.command, 0);
        platform::DrainPostedMessages();
        Select(TK_TRUNK_NUMBERS, keys);
        const std::string where = "view " + std::to_string(view.command) + ", command " + std::to_string(command) +
                                  " with " + std::to_string(keys.size());
        const bool isPage = std::any_of(std::begin(kTrunkNumberPages), std::end(kTrunkNumberPages),
                                        [&](const TrunkNumberPageInfo& p) { return p.command == command; });
        const bool enabled = Enabled(TK_TRUNK_NUMBERS, command);
        if (isPage && enabled != (std::find(allowed.begin(), allowed.end(), command) != allowed.end()))
          faults.push_back(where + (enabled ? ": enabled" : ": grey"));
        if (!enabled) continue;
        int opened = 0;
        platform::Dialog::SetFallbackModalHook([&](platform::Dialog&) {
          ++opened;
          return platform::IDCANCEL;
        });
        platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet& sheet) {
          ++opened;
          std::vector<unsigned> shown;
          for (int p = 0; p < sheet.PageCount(); ++p) shown.push_back(sheet.RowOf(p)->command);
          if (shown != allowed) faults.push_back(where + ": other pages");
          const RecordPageRow* active = sheet.RowOf(sheet.ActiveIndex());
          if (!active || active->command != command) faults.push_back(where + ": another page active");
          return platform::IDCANCEL;
        });
        tree->OnCommand(command, 0);
        platform::DrainPostedMessages();
        platform::Dialog::SetFallbackModalHook({});
        platform::Dialog::SetModalHook<CRecordSheet>({});
        const bool isView = FindTrunkNumberView(command) >= 0;
        const bool done = isView ? Numbers().CurrentView() == command : opened > 0;
        if (!done) faults.push_back(where + ": opened nothing");
      }
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST_F(TrunkNumberMenuWalkTest, ADoubleClickOpensTheLinesOfOneNumberAndTheOptionsOfSeveral) {
  const std::pair<std::vector<std::uint16_t>, unsigned> cases[] = {
      {{kTkn1}, kCmdTknLinesPage}, {{kTkn0, kTknBranch}, kCmdTknOptionsPage}};
  for (const auto& [keys, command] : cases) {
    SCOPED_TRACE(keys.size());
    unsigned active = 0;
    RunOpen<CRecordSheet>(TK_TRUNK_NUMBERS, keys, keys.front(), [&](CRecordSheet& sheet) {
      active = sheet.RowOf(sheet.ActiveIndex())->command;
      sheet.PressButton(platform::IDCANCEL);
    });
    EXPECT_EQ(active, command);
  }
}

}  // namespace
}  // namespace trunkstest
