#include "shell/ViewsFollowStore.h"

#include <QScrollBar>
#include <cstdint>
#include <utility>
#include <vector>

#include "image/ConfigImage.h"
#include "kit/ModuleHost.h"
#include "kit/Tab.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/IdleWork.h"
#include "platform/Messages.h"
#include "store/ImageHooks.h"

namespace {

constexpr unsigned kFollowMessage = 0x8010;  // to this file's own target

struct FollowState {
  unsigned kinds = 0;      // a bit per table kind whose records changed
  bool shownList = false;  // something changed that the list shown may show
  bool posted = false;     // a refresh is on its way
  bool awaitsIdle = false; // the program was busy: the refresh comes once it is idle
};

FollowState& F() {
  static FollowState state;
  return state;
}

// The tree's kind of each table of the image that has one.
int KindOfTable(const CConfigTable* table) {
  CConfigImage& image = TheConfigImage();
  const std::pair<const CConfigTable*, int> kinds[] = {
      {&image.extensions, TK_EXTENSIONS},
      {&image.groups, TK_GROUPS},
      {&image.trunkLines, TK_TRUNK_LINES},
      {&image.trunkNumbers, TK_TRUNK_NUMBERS},
      {&image.routes, TK_ROUTES},
      {&image.timeouts, TK_SYSTEM_TIMEOUTS},
      {&image.numberingPlan, TK_NUMBERING_PLAN},
      {&image.companies, TK_COMPANIES},
      {&image.publicDir, TK_PUBLIC_DIRECTORY},
      {&image.barringTables, TK_BARRING_TABLES},
      {&image.ddiTables, TK_DDI},
      {&image.lcr, TK_LEAST_COST_ROUTING},
      {&image.ipClientServices, TK_IP_CLIENT_SERVICES},
      {&image.intercall, TK_INTERCALL},
      {&image.expansions, TK_EXPANSIONS},
      {&image.webRelays, TK_WEB_RELAY},
  };
  for (const auto& [t, kind] : kinds)
    if (t == table) return kind;
  return -1;
}

void Flush();

struct FollowTarget : platform::MessageTarget {
  void OnMessage(unsigned message, platform::WPARAM, platform::LPARAM) override {
    if (message == kFollowMessage) Flush();
  }
};

FollowTarget& Target() {
  static FollowTarget target;
  return target;
}

void Post() { platform::PostMessageTo(&Target(), kFollowMessage, 0, 0); }

void NoteStoredItem(std::uint16_t token, std::uint16_t id) {
  FollowState& f = F();
  if (const CConfigTable* table = TheConfigImage().TableOfItem(token, id))
    if (const int kind = KindOfTable(table); kind >= 0) f.kinds |= 1u << kind;
  // Rows show more than their own records (names of groups, modes, ...).
  f.shownList = true;
  if (!std::exchange(f.posted, true)) Post();
}

int ShownKind() {
  for (int kind = 0; kind < kTableKindCount; ++kind)
    if (ListShowsKind(kind)) return kind;
  return -1;
}

void Flush() {
  FollowState& f = F();
  f.posted = false;
  if (!f.kinds && !f.shownList) return;
  // A command, a wait or a dialog runs: the views follow once it has ended.
  if (platform::IsBusy()) {
    f.awaitsIdle = true;
    return;
  }
  const unsigned kinds = std::exchange(f.kinds, 0u);
  const bool list = std::exchange(f.shownList, false);
  if (!ViewHooks().tree) return;
  const int shown = ShownKind();
  for (int kind = 0; kind < kTableKindCount; ++kind) {
    if (kind == shown || !(kinds & (1u << kind))) continue;
    CTableModule* module = HostedModule(kind);
    if (!module || !module->Info().hasLeaves) continue;
    const std::vector<std::uint16_t> selected = module->SelectedKeys();
    module->FillTree(std::vector<std::uint32_t>(selected.begin(), selected.end()));
  }
  if (shown < 0 || !(list || (kinds & (1u << shown)))) return;
  CTableModule* module = HostedModule(shown);
  if (!module) return;
  CTab* tab = TheTab();
  const int scroll = tab ? tab->verticalScrollBar()->value() : 0;
  module->RefreshList((kinds & (1u << shown)) != 0);
  if (tab) tab->verticalScrollBar()->setValue(scroll);
}

}  // namespace

void InstallViewsFollowStore() {
  F() = FollowState{};
  SetStoredItemListener(&NoteStoredItem);
  platform::SetIdleAgainNotice([] {
    FollowState& f = F();
    if (!std::exchange(f.awaitsIdle, false) || std::exchange(f.posted, true)) return;
    Post();
  });
}

void ForgetNotedViewChanges() {
  FollowState& f = F();
  f.kinds = 0;
  f.shownList = false;
}

bool ViewRefreshPending() { return F().kinds != 0 || F().shownList; }
