/*
 * Holds, for each of three table families, which view-mode command is current and which items
 * carry a check mark. The id arrays fix the menu order, and both the current index and the marks
 * are positions in them. Choosing a current item leaves the marks alone; CheckFamilyMenuItem later
 * turns the choice into a mark, for the family that NoteListShows recorded in the application
 * object.
 */
#include "kit/ViewModeMenus.h"

#include <array>
#include <vector>

#include "kit/NexaloApp.h"

namespace {

constexpr std::array<unsigned, 12> kExtensionItems{32784, 32785, 32787, 32788, 32790, 32855,
                                                   32871, 32859, 32786, 32789, 32857, 32879};
constexpr std::array<unsigned, 4> kGroupItems{32784, 32805, 32806, 32790};
constexpr std::array<unsigned, 8> kTrunkNumberItems{32813, 32784, 32814, 32816, 32873, 32815, 32874, 32875};

constexpr std::array kFamilies{kExtensionFamily, kGroupFamily, kTrunkNumberFamily};

struct FamilyState {
  std::size_t current = 0;
  std::vector<bool> checked;
};

FamilyState& State(int kind) {
  static std::array<FamilyState, 3> states;
  // Kind 3 lives in slot 2, so a kind cannot index the array directly. An unknown kind would land
  // in the trunk slot too, and Family would then shrink that slot's marks to none; callers
  // therefore check the kind or the command first.
  switch (kind) {
    case kExtensionFamily: return states[0];
    case kGroupFamily: return states[1];
    default: return states[2];
  }
}

// The state of a family, sized to its items.
FamilyState& Family(int kind) {
  FamilyState& s = State(kind);
  // Fills the marks on first use; later calls resize to the same length and keep them.
  s.checked.resize(ViewModeItems(kind).size(), false);
  return s;
}

int IndexOf(int kind, unsigned commandId) {
  std::span<const unsigned> items = ViewModeItems(kind);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == commandId) return static_cast<int>(i);
  }
  return -1;
}

void UncheckFamily(int kind) {
  FamilyState& s = Family(kind);
  s.checked.assign(s.checked.size(), false);
}

}  // namespace

std::span<const unsigned> ViewModeItems(int kind) {
  switch (kind) {
    case kExtensionFamily: return kExtensionItems;
    case kGroupFamily: return kGroupItems;
    case kTrunkNumberFamily: return kTrunkNumberItems;
    default: return {};
  }
}

bool HasViewModeMenu(int kind) { return !ViewModeItems(kind).empty(); }

unsigned CurrentViewModeItem(int kind) {
  if (!HasViewModeMenu(kind)) return 0;
  return ViewModeItems(kind)[Family(kind).current];
}

bool SetCurrentViewModeItem(int kind, unsigned commandId) {
  int index = IndexOf(kind, commandId);
  if (index < 0) return false;
  Family(kind).current = static_cast<std::size_t>(index);
  return true;
}

bool IsViewModeItemChecked(int kind, unsigned commandId) {
  int index = IndexOf(kind, commandId);
  // The index test must come first, as -1 would otherwise be used as a subscript.
  return index >= 0 && Family(kind).checked[static_cast<std::size_t>(index)];
}

void UncheckTableMenus(bool all) {
  for (int kind : kFamilies) {
    if (all || kind != theApp().TableFamily) UncheckFamily(kind);
  }
}

void CheckFamilyMenuItem() {
  int kind = theApp().TableFamily;
  if (!HasViewModeMenu(kind)) return;
  FamilyState& s = Family(kind);
  s.checked.assign(s.checked.size(), false);
  s.checked[s.current] = true;
}

void NoteListShows(int kind) {
  CNexaloApp& app = theApp();
  const bool tablesShown = app.Frame && !app.Frame->isTableColumnCollapsed();
  if (tablesShown && app.DiagnosticMode == 0) app.TableFamily = kind;
}

void ResetViewModeMenus() {
  for (int kind : kFamilies) {
    Family(kind).current = 0;
    UncheckFamily(kind);
  }
}
