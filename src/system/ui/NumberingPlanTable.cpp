#include "system/ui/NumberingPlanTable.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "platform/ui/ReportList.h"
#include "shell/AppViews.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/ConfigImage.h"
#include "system/ui/ModNumP.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kRootTextId = 331;      // Numbering plan
constexpr unsigned kRestoreTextId = 327;   // Defaults restore
constexpr unsigned kRenumberTextId = 118;  // Ri-Number
constexpr unsigned kShowTextId = 1185;     // Show
constexpr unsigned kModifyTextId = 115;    // Modify
constexpr unsigned kAskRestoreAll = 391;   // ... restore the default numbering plan?
constexpr unsigned kAskRestore = 390;      // ... restore the default code?

CNumberingPlanRecords& Plan() { return TheConfigImage().numberingPlan; }

}  // namespace

std::vector<TabColumnSet> NumberingPlanColumnSets() {
  // The item column is left-aligned here, unlike the other lists'.
  return {MakeColumnSet(TK_NUMBERING_PLAN, 0, 1, platform::kSortAscending,
                        {{217, 0, kLeftAligned}, {382, 70, kLeftAligned}, {383, 220, kLeftAligned}})};  // digits, name
}

bool IsNumberingEntryShown(const CNumberingEntry& entry) { return !entry.IsRestricted() || IsProfileAboveInstaller(); }

void SortNumberingEntries(std::vector<CNumberingEntry>& entries, int column, bool ascending) {
  auto less = [column](const CNumberingEntry& a, const CNumberingEntry& b) {
    switch (column) {
      case 1: return CompareTextNoCase(a.digits, b.digits) < 0;
      case 2: return CompareTextNoCase(a.name, b.name) < 0;
      default: return a.code < b.code;
    }
  };
  if (ascending)
    std::stable_sort(entries.begin(), entries.end(), less);
  else
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const CNumberingEntry& a, const CNumberingEntry& b) { return less(b, a); });
}

CNumberingPlanTable::CNumberingPlanTable() : CTableModule(TK_NUMBERING_PLAN, TableKindInfo{.rootTextId = kRootTextId, .refreshesLeaves = true}) { sortColumn = 1; }

std::vector<ModuleMenuRow> CNumberingPlanTable::RootMenuRows() const {
  return {{0, kCmdRestoreAll, kRestoreTextId}, {1, 0, 0}, {0, kCmdRenumber, kRenumberTextId}, {1, 0, 0},
          {0, kCmdShow, kShowTextId}};
}

std::vector<ModuleMenuRow> CNumberingPlanTable::LeafMenuRows() const {
  return {{0, kCmdModify, kModifyTextId}, {1, 0, 0}, {0, kCmdRestore, kRestoreTextId}};
}

void CNumberingPlanTable::Init() {
  CTableModule::Init();  // the root and both menus
  Plan().RefreshNames();  // Init follows a change of language too
  RefreshList(true);
}

void CNumberingPlanTable::RefreshList(bool withLeaves) {
  int column = sortColumn;
  bool ascending = sortAscending;
  if (CTab* tab = TheTab()) {
    tab->ShowTable(TK_NUMBERING_PLAN, 0, kRootTextId, nullptr);
    const TableSortState& state = tab->SortState(TK_NUMBERING_PLAN, 0);
    column = state.sortColumn;
    ascending = state.direction != platform::kSortDescending;
  }
  FillRows(column, ascending, withLeaves);
}

void CNumberingPlanTable::FillRows(int column, bool ascending, bool withLeaves) {
  // 1. The selected services, kept by code across the sort.
  const std::vector<std::uint16_t> selected = SelectedCodes();
  sortColumn = column;
  sortAscending = ascending;
  // 2..5. The entries in the order asked for, one row per shown service.
  SortNumberingEntries(Plan().RecordsToSort(), column, ascending);
  if (CTab* tab = TheTab()) {
    tab->DeleteAllRows();
    int row = 0;
    for (const CNumberingEntry& entry : Plan().Records()) {
      if (!IsNumberingEntryShown(entry)) continue;
      tab->InsertRow(row, -1);
      tab->SetCellText(row, 1, entry.digits);
      tab->SetCellText(row, 2, entry.name);
      ++row;
    }
  }
  // 6. The leaves again, in the same order, keeping the selection.
  if (withLeaves) FillTree(std::vector<std::uint32_t>(selected.begin(), selected.end()));
}

void CNumberingPlanTable::FillTree(const std::vector<std::uint32_t>& keys) {
  leafKeys_.clear();
  for (const CNumberingEntry& entry : Plan().Records())
    if (IsNumberingEntryShown(entry)) leafKeys_.push_back(entry.code);
  CTableModule::FillTree(keys);
}

void CNumberingPlanTable::RemoveAll() {
  leafKeys_.clear();
  CTableModule::RemoveAll();
}

std::uint32_t CNumberingPlanTable::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? leafKeys_[static_cast<std::size_t>(leaf)] : 0;
}

std::string CNumberingPlanTable::LeafText(int leaf) const {
  const CNumberingEntry* entry = Plan().FindByKey(static_cast<int>(LeafKey(leaf)));
  return entry ? entry->digits + " - " + entry->name : std::string();
}

std::vector<std::uint16_t> CNumberingPlanTable::SelectedCodes() const {
  std::vector<std::uint16_t> codes;
  if (const CTree* tree = TheTree())
    for (std::uint32_t key : tree->GetSelectedKeys(TK_NUMBERING_PLAN))
      if (Plan().FindByKey(static_cast<int>(key))) codes.push_back(static_cast<std::uint16_t>(key));
  return codes;
}

void CNumberingPlanTable::PrepareMenus() {
  const std::vector<std::uint16_t> selected = SelectedCodes();
  const CNexaloApp& app = theApp();
  const bool shown = !app.EquipmentShown && app.TableFamily == TK_NUMBERING_PLAN;
  if (QAction* show = FindMenuCommand(rootMenu, kCmdShow)) show->setEnabled(!shown);
  if (QAction* all = FindMenuCommand(rootMenu, kCmdRestoreAll)) all->setEnabled(true);
  if (QAction* renumber = FindMenuCommand(rootMenu, kCmdRenumber)) renumber->setEnabled(false);
  if (QAction* modify = FindMenuCommand(leafMenu, kCmdModify)) modify->setEnabled(selected.size() == 1);
  // Restore is offered when the first selected service is away from its default.
  bool differs = false;
  if (!selected.empty())
    if (const CNumberingEntry* first = Plan().FindByKey(selected.front()))
      differs = first->digits != FeatureCodeDefault(first->code);
  if (QAction* restore = FindMenuCommand(leafMenu, kCmdRestore)) restore->setEnabled(differs);
}

bool CNumberingPlanTable::IsMenuCommandEnabled(unsigned command) const {
  QAction* action = FindMenuCommand(leafMenu, command);
  if (!action) action = FindMenuCommand(rootMenu, command);
  return action && action->isEnabled();
}

void CNumberingPlanTable::TrackMenu(bool isLeaf, int x, int y) {
  PrepareMenus();
  CTableModule::TrackMenu(isLeaf, x, y);
}

void CNumberingPlanTable::OnOpenItem(int /*leafIndex*/) {
  const std::vector<std::uint16_t> selected = SelectedCodes();
  if (selected.size() == 1) CModNumP(selected.front()).DoModal();
}

bool CNumberingPlanTable::OnCommand(unsigned command) {
  switch (command) {
    case kCmdModify: {
      const std::vector<std::uint16_t> selected = SelectedCodes();
      if (selected.size() == 1) CModNumP(selected.front()).DoModal();
      return true;
    }
    case kCmdRestoreAll:
      if (YesNoBoxId(kAskRestoreAll, false) && Plan().RestoreAllDefaults()) RefreshList(true);
      return true;
    case kCmdRestore: {
      const std::vector<std::uint16_t> selected = SelectedCodes();
      if (selected.empty()) return true;
      if (YesNoBoxId(kAskRestore, false) && Plan().RestoreDefaults(selected)) RefreshList(true);
      return true;
    }
    case kCmdShow:
      theApp().SelectedTableKind = TK_NUMBERING_PLAN;
      ShowTableFamily(TK_NUMBERING_PLAN);
      if (!ViewHooks().tree) RefreshList(true);
      return true;
    case kCmdRenumber:  // the prefix renumbering is not built yet: its item stays grey
    default:
      return false;
  }
}
