#include "shell/ViewsFollowStore.h"

#include <QScrollBar>
#include <algorithm>
#include <array>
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
// More records than this changed in one kind: its whole refresh is cheaper
// than following them one by one.
constexpr std::size_t kMostRecordsFollowed = 256;

struct FollowState {
  unsigned kinds = 0;      // a bit per table kind refreshed whole
  // Per kind that follows its records one by one: the keys of the records
  // changed, new or gone.
  std::array<std::vector<std::uint32_t>, kTableKindCount> records;
  unsigned recordsOf = 0;  // a bit per kind with records noted one by one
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

// Notes the item's record for its kind; false when the whole kind follows.
bool NoteRecordOf(int kind, std::uint16_t token, std::uint16_t id) {
  FollowState& f = F();
  if (f.kinds & (1u << kind)) return false;  // the whole kind is refreshed already
  const CTableModule* module = HostedModule(kind);
  const auto key = module ? module->RecordKeyOfItem(token, id) : std::nullopt;
  auto& keys = f.records[static_cast<std::size_t>(kind)];
  if (key && keys.size() < kMostRecordsFollowed) {
    if (std::find(keys.begin(), keys.end(), *key) == keys.end()) keys.push_back(*key);
    return true;
  }
  keys.clear();
  f.kinds |= 1u << kind;
  return false;
}

void NoteStoredItem(std::uint16_t token, std::uint16_t id) {
  FollowState& f = F();
  int kind = -1;
  if (const CConfigTable* table = TheConfigImage().TableOfItem(token, id)) kind = KindOfTable(table);
  // Rows show more than their own records (names of groups, modes, ...): the
  // list is filled again, unless it shows the kind of a record it follows.
  if (kind >= 0 && NoteRecordOf(kind, token, id))
    f.recordsOf |= 1u << kind;
  else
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
  if (!ViewRefreshPending()) return;
  // A command, a wait or a dialog runs: the views follow once it has ended.
  if (platform::IsBusy()) {
    f.awaitsIdle = true;
    return;
  }
  unsigned kinds = std::exchange(f.kinds, 0u);
  const bool list = std::exchange(f.shownList, false);
  auto records = std::exchange(f.records, {});
  const unsigned recordsOf = std::exchange(f.recordsOf, 0u);
  if (!ViewHooks().tree) return;
  const int shown = ShownKind();
  for (int kind = 0; kind < kTableKindCount; ++kind) {
    const auto& keys = records[static_cast<std::size_t>(kind)];
    if (keys.empty()) continue;
    CTableModule* module = HostedModule(kind);
    if (!module || !module->RefreshRecords(keys)) kinds |= 1u << kind;
  }
  for (int kind = 0; kind < kTableKindCount; ++kind) {
    if (kind == shown || !(kinds & (1u << kind))) continue;
    CTableModule* module = HostedModule(kind);
    if (!module || !module->Info().hasLeaves) continue;
    const std::vector<std::uint16_t> selected = module->SelectedKeys();
    module->FillTree(std::vector<std::uint32_t>(selected.begin(), selected.end()));
  }
  // The list shown is filled again for what it did not follow record by
  // record: its whole kind, or records of other kinds its rows may show.
  if (shown < 0) return;
  const bool whole = (kinds & (1u << shown)) != 0;
  if (!whole && !list && !(recordsOf & ~(1u << shown))) return;
  CTableModule* module = HostedModule(shown);
  if (!module) return;
  CTab* tab = TheTab();
  const int scroll = tab ? tab->verticalScrollBar()->value() : 0;
  module->RefreshList(whole);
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
  f.records = {};
  f.recordsOf = 0;
  f.shownList = false;
}

bool ViewRefreshPending() {
  const FollowState& f = F();
  return f.kinds != 0 || f.shownList ||
         std::any_of(f.records.begin(), f.records.end(), [](const auto& keys) { return !keys.empty(); });
}
