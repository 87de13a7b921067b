#include "system/ui/SysTimeoutTable.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "platform/Texts.h"
#include "platform/ui/ReportList.h"
#include "shell/AppViews.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/ConfigImage.h"
#include "system/ui/ModTim.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kRootTextId = 328;        // System timeouts
constexpr unsigned kRestoreTextId = 327;     // Defaults restore
constexpr unsigned kShowTextId = 1185;       // Show
constexpr unsigned kModifyTextId = 115;      // Modify
constexpr unsigned kAskRestoreAll = 393;     // ... restore the defaul values for all system timeouts?
constexpr unsigned kAskRestore = 394;        // ... restore the timeout's default?

CSysTimeoutRecords& Timeouts() { return TheConfigImage().timeouts; }

}  // namespace

std::vector<TabColumnSet> SysTimeoutColumnSets() {
  return {MakeColumnSet(TK_SYSTEM_TIMEOUTS, 0, 1, platform::kSortAscending,
                        {kBlankColumn, {329, 160, kLeftAligned}, {330, 100, kRightAligned}})};  // name, value
}

bool IsTimeoutShown(const CSysTimeout& entry) { return !entry.IsRestricted() || IsProfileAboveInstaller(); }

void SortSysTimeouts(std::vector<CSysTimeout>& entries, int column, bool ascending) {
  auto less = [column](const CSysTimeout& a, const CSysTimeout& b) {
    switch (column) {
      case 1:
        if (a.group != b.group) return a.group < b.group;
        return CompareTextNoCase(a.name, b.name) < 0;
      case 2:
        return a.value < b.value;
      default:
        return a.number < b.number;
    }
  };
  if (ascending)
    std::stable_sort(entries.begin(), entries.end(), less);
  else
    std::stable_sort(entries.begin(), entries.end(), [&](const CSysTimeout& a, const CSysTimeout& b) { return less(b, a); });
}

CSysTimeoutTable::CSysTimeoutTable() : CTableModule(TK_SYSTEM_TIMEOUTS, TableKindInfo{.rootTextId = kRootTextId, .refreshesLeaves = true}) { sortColumn = 1; }

std::vector<ModuleMenuRow> CSysTimeoutTable::RootMenuRows() const {
  return {{0, kCmdRestoreAll, kRestoreTextId}, {1, 0, 0}, {0, kCmdShow, kShowTextId}};
}

std::vector<ModuleMenuRow> CSysTimeoutTable::LeafMenuRows() const {
  return {{0, kCmdModify, kModifyTextId}, {1, 0, 0}, {0, kCmdRestore, kRestoreTextId}};
}

void CSysTimeoutTable::Init() {
  CTableModule::Init();  // the root and both menus
  Timeouts().RefreshNames();  // Init follows a change of language too
  RefreshList(true);
}

void CSysTimeoutTable::RefreshList(bool withLeaves) {
  int column = sortColumn;
  bool ascending = sortAscending;
  if (CTab* tab = TheTab()) {
    tab->ShowTable(TK_SYSTEM_TIMEOUTS, 0, kRootTextId, nullptr);
    const TableSortState& state = tab->SortState(TK_SYSTEM_TIMEOUTS, 0);
    column = state.sortColumn;
    ascending = state.direction != platform::kSortDescending;
  }
  FillRows(column, ascending, withLeaves);
}

void CSysTimeoutTable::FillRows(int column, bool ascending, bool withLeaves) {
  // 1. The selected timers, kept by number across the sort.
  const std::vector<std::uint16_t> selected = SelectedNumbers();
  sortColumn = column;
  sortAscending = ascending;
  // 2..5. The entries in the order asked for, one row per shown timer.
  SortSysTimeouts(Timeouts().RecordsToSort(), column, ascending);
  if (CTab* tab = TheTab()) {
    tab->DeleteAllRows();
    int row = 0;
    for (const CSysTimeout& entry : Timeouts().Records()) {
      if (!IsTimeoutShown(entry)) continue;
      tab->InsertRow(row, -1);
      tab->SetCellText(row, 1, entry.name);
      tab->SetCellText(row, 2, std::to_string(entry.value));
      ++row;
    }
  }
  // 6. The leaves again, in the same order, keeping the selection.
  if (withLeaves) FillTree(std::vector<std::uint32_t>(selected.begin(), selected.end()));
}

void CSysTimeoutTable::FillTree(const std::vector<std::uint32_t>& keys) {
  leafKeys_.clear();
  for (const CSysTimeout& entry : Timeouts().Records())
    if (IsTimeoutShown(entry)) leafKeys_.push_back(entry.number);
  CTableModule::FillTree(keys);
}

void CSysTimeoutTable::RemoveAll() {
  leafKeys_.clear();
  CTableModule::RemoveAll();
}

std::uint32_t CSysTimeoutTable::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? leafKeys_[static_cast<std::size_t>(leaf)] : 0;
}

std::string CSysTimeoutTable::LeafText(int leaf) const {
  const CSysTimeout* entry = Timeouts().FindByKey(static_cast<std::uint16_t>(LeafKey(leaf)));
  return entry ? entry->name : std::string();
}

std::vector<std::uint16_t> CSysTimeoutTable::SelectedNumbers() const {
  std::vector<std::uint16_t> numbers;
  if (const CTree* tree = TheTree())
    for (std::uint32_t key : tree->GetSelectedKeys(TK_SYSTEM_TIMEOUTS))
      if (Timeouts().FindByKey(static_cast<std::uint16_t>(key))) numbers.push_back(static_cast<std::uint16_t>(key));
  return numbers;
}

void CSysTimeoutTable::PrepareMenus() {
  const std::vector<std::uint16_t> selected = SelectedNumbers();
  const CNexaloApp& app = theApp();
  const bool shown = !app.EquipmentShown && app.TableFamily == TK_SYSTEM_TIMEOUTS;
  if (QAction* show = FindMenuCommand(rootMenu, kCmdShow)) show->setEnabled(!shown);
  if (QAction* all = FindMenuCommand(rootMenu, kCmdRestoreAll)) all->setEnabled(true);
  if (QAction* modify = FindMenuCommand(leafMenu, kCmdModify)) modify->setEnabled(selected.size() == 1);
  // Restore is offered when the first selected timer is away from its default.
  bool differs = false;
  if (!selected.empty())
    if (const CSysTimeout* first = Timeouts().FindByKey(selected.front()))
      differs = first->value != DefaultTimerValue(first->number);
  if (QAction* restore = FindMenuCommand(leafMenu, kCmdRestore)) restore->setEnabled(differs);
}

bool CSysTimeoutTable::IsMenuCommandEnabled(unsigned command) const {
  QAction* action = FindMenuCommand(leafMenu, command);
  if (!action) action = FindMenuCommand(rootMenu, command);
  return action && action->isEnabled();
}

void CSysTimeoutTable::TrackMenu(bool isLeaf, int x, int y) {
  PrepareMenus();
  CTableModule::TrackMenu(isLeaf, x, y);
}

void CSysTimeoutTable::OnOpenItem(int /*leafIndex*/) {
  const std::vector<std::uint16_t> selected = SelectedNumbers();
  if (selected.size() == 1) CModTim(selected.front()).DoModal();
}

bool CSysTimeoutTable::OnCommand(unsigned command) {
  switch (command) {
    case kCmdModify: {
      const std::vector<std::uint16_t> selected = SelectedNumbers();
      if (selected.size() == 1) CModTim(selected.front()).DoModal();
      return true;
    }
    case kCmdRestoreAll:
      if (YesNoBoxId(kAskRestoreAll, false) && Timeouts().RestoreAllDefaults()) RefreshList(true);
      return true;
    case kCmdRestore: {
      const std::vector<std::uint16_t> selected = SelectedNumbers();
      if (selected.empty()) return true;
      if (YesNoBoxId(kAskRestore, false) && Timeouts().RestoreDefaults(selected)) RefreshList(true);
      return true;
    }
    case kCmdShow:
      theApp().SelectedTableKind = TK_SYSTEM_TIMEOUTS;
      ShowTableFamily(TK_SYSTEM_TIMEOUTS);
      if (!ViewHooks().tree) RefreshList(true);
      return true;
    default:
      return false;
  }
}
