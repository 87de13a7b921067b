/*
 * Connects the call groups of the configuration image to the navigation tree, the table list and
 * the menus. The current view is kept as its command number and turned into an index when columns,
 * rows or cells are needed. CollectRows stores the positions of the groups that the view shows,
 * and RowCount and CellText read through them, so rows must be collected before cells are asked
 * for. Commands come in through OnTableCommand, which switches the view, runs a dialog or opens
 * the group sheet for the selected keys.
 */
#include "groups/ui/GroupTable.h"

#include <algorithm>

#include "extensions/KeyReferences.h"
#include "groups/GroupRecords.h"
#include "groups/ui/GroupSheet.h"
#include "groups/ui/ModGrp.h"
#include "groups/ui/NewGrp.h"
#include "kit/RecordSheet.h"
#include "kit/ModuleHost.h"
#include "kit/NexaloApp.h"
#include "kit/ViewHooks.h"
#include "kit/ViewModeMenus.h"
#include "image/ConfigImage.h"
#include "platform/ui/PropertySheet.h"
#include "ui_helpers/LangTexts.h"

namespace {
constexpr unsigned kGroupRootTextId = 124;  // Groups
constexpr int kGroupLeafImage = 8;

CGroupRecords& Records() { return TheConfigImage().groups; }
}  // namespace

CGroupTable* ConfigGroupTable() {
  // The cast gives null both when no module is hosted for this kind and when the hosted one is of
  // another class, so callers have to test the result.
  return dynamic_cast<CGroupTable*>(HostedModule(TK_GROUPS));
}

CGroupTable::CGroupTable()
    : CTableModule(TK_GROUPS, TableKindInfo{.rootTextId = kGroupRootTextId,
                                            .leafImage = kGroupLeafImage,
                                            .selectsOnInit = false,
                                            .eraseTitleId = 216,  // Call groups erase
                                            .eraseQuestionId = 213,
                                            .eraseReferenceType = kKeyTypeObject}) {}

CGroupTable::~CGroupTable() = default;

// ---- Selection ----

std::string CGroupTable::BuildGroupSheetTitle() const { return GroupSheetTitle(SelectedKeys()); }

// ---- Views, list and tree ----

void CGroupTable::RefreshIfView(unsigned viewCommand) const {
  if (currentView_ == viewCommand) PostRefresh(false);
}

void CGroupTable::ShowModifiedGroup(std::uint16_t code, bool labelChanged, bool numberChanged) {
  if (labelChanged) FillTree({code});
  if (numberChanged || currentView_ == kGroupViewDefault) PostRefresh(false);
}

void CGroupTable::Init() {
  // The view is set before the base class runs, so whatever the base builds from CurrentViewIndex
  // or the menu rows already finds the default view.
  currentView_ = kGroupViewDefault;
  SetCurrentViewModeItem(kGroupFamily, kGroupViewDefault);
  CTableModule::Init();  // the root and both menus
}

void CGroupTable::ShowColumns(int view) {
  CTableModule::ShowColumns(view);
  // The view number is used directly as an index into kGroupViews, so it must be one of the
  // GroupView values.
  if (view != GV_DEFAULT) theApp().SetTitle(kGroupRootTextId, kGroupViews[static_cast<std::size_t>(view)].captionId);
}

void CGroupTable::SortRecords(int view, int column, bool ascending) {
  Records().SortRecords([&](auto& records) { SortGroups(records, view, column, ascending); });
}

// Rows map to list positions: if groups 0 and 2 of three are shown, rows_ is {0, 2} and row 1
// reads group 2. A change in the list's order or length makes the positions stale until this runs
// again.
void CGroupTable::CollectRows(int view) {
  rows_.clear();
  const auto& groups = Records().Records();
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (GroupViewShows(*groups[i], view)) rows_.push_back(i);
}

int CGroupTable::RowCount() const { return static_cast<int>(rows_.size()); }

std::string CGroupTable::CellText(int row, int column) const {
  if (row < 0 || row >= RowCount()) return {};
  const std::size_t position = rows_[static_cast<std::size_t>(row)];
  const auto& groups = Records().Records();
  // A group erased before the next refresh leaves its row empty.
  if (position >= groups.size()) return {};
  return GroupCellText(*groups[position], CurrentViewIndex(), column);
}

int CGroupTable::LeafCount() const { return static_cast<int>(Records().Count()); }

std::uint32_t CGroupTable::LeafKey(int leaf) const {
  // A leaf outside the list gets key 0 instead of reading past the end.
  return leaf >= 0 && leaf < LeafCount() ? Records().Records()[static_cast<std::size_t>(leaf)]->code : 0;
}

std::string CGroupTable::LeafText(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return {};
  return Records().Records()[static_cast<std::size_t>(leaf)]->GetText().ToUi();
}

// ---- Menus ----

std::vector<ModuleMenuRow> CGroupTable::RootMenuRows() const {
  return {{0, kCmdGroupAdd, 105, [](const MenuState&) { return true; }}, {1}};  // Add
}

std::vector<ModuleMenuRow> CGroupTable::LeafMenuRows() const {
  std::vector<ModuleMenuRow> rows{{0, kCmdGroupErase, 114, menurules::AnySelected},
                                  {0, kCmdGroupModify, 115,
                                   [this](const MenuState&) { return AllowsCommand(kCmdGroupModify); }},
                                  {1}};
  // A page command is enabled by its row in the sheet's page table.
  for (const GroupPageInfo& page : kGroupPages)
    rows.push_back({0, page.command, page.captionId, [this, command = page.command](const MenuState&) {
                      // The selection is read when the menu asks for the state, not when the rows
                      // are built, so the same rows stay right as the selection changes.
                      return IsPageOffered(GroupSheetPages(), command, CurrentPageContext(SelectedKeys()));
                    }});
  return rows;
}

std::vector<MenuCommandItem> CGroupTable::ViewModeRows() const {
  std::vector<MenuCommandItem> rows;
  for (const GroupViewInfo& view : kGroupViews) rows.push_back({view.command, view.captionId});
  return rows;
}

int CGroupTable::ViewModeFamily() const { return kGroupFamily; }

bool CGroupTable::AllowsCommand(unsigned command) const {
  const std::vector<const CCallGroup*> groups = SelectedGroups();
  // This is also true for an empty selection, so Modify needs its own test for exactly one group.
  const bool allLocal =
      std::all_of(groups.begin(), groups.end(), [](const CCallGroup* g) { return g->IsLocal(); });
  if (command == kCmdGroupErase) return !groups.empty();
  if (command == kCmdGroupModify) return groups.size() == 1 && allLocal;
  if (command == kCmdGroupAdd) return true;
  return GroupPageAllows(command, SelectedKeys());
}

void CGroupTable::OnOpenItem(int /*leafIndex*/) {
  UpdateMenus();
  // The members page takes a single group, so any other number of selected keys asks for the
  // options page.
  RunGroupSheet(SelectedKeys().size() == 1 ? kCmdGroupMembersPage : kCmdGroupOptionsPage);
}

bool CGroupTable::OnTableCommand(unsigned command) {
  // View commands are handled first; the command itself is stored, and GroupViewKindIndex later
  // finds its index.
  if (FindGroupView(command) >= 0) {
    currentView_ = command;
    SetCurrentViewModeItem(kGroupFamily, command);
    theApp().SelectedTableKind = TK_GROUPS;
    TheModuleHost()->showTableFamily(TK_GROUPS);
    SetViewMenuMarks();
    return true;
  }
  switch (command) {
    case kCmdGroupAdd: {
      // The dialog gets a way to refresh the table that is hosted when the command runs.
      CNewGrp dialog(TableRefresh(ConfigGroupTable(), TreeMessageTarget()));
      dialog.DoModal();
      return true;
    }
    case kCmdGroupModify:
      if (AllowsCommand(command)) {
        // AllowsCommand has found exactly one selected group, so the key list has a first element
        // here.
        CModGrp dialog(SelectedKeys().front(), [](std::uint16_t code, bool labelChanged, bool numberChanged) {
          // The table is looked up again when the callback runs, so nothing happens if it is gone
          // by then.
          if (CGroupTable* table = ConfigGroupTable()) table->ShowModifiedGroup(code, labelChanged, numberChanged);
        });
        dialog.DoModal();
      }
      // The command counts as handled even when the selection did not allow it.
      return true;
    default:
      break;
  }
  // Only a command without a row in the page table is reported as not handled; a known page that
  // is not offered is taken without opening anything.
  if (!FindPageRow(GroupSheetPages(), command)) return false;
  if (IsPageOffered(GroupSheetPages(), command, CurrentPageContext(SelectedKeys()))) RunGroupSheet(command);
  return true;
}

void CGroupTable::RunGroupSheet(unsigned command) {
  // Every page the selection allows, in page order, on the chosen one (the
  // first when it is not among them); nothing when none is allowed.
  RunRecordSheet(BuildGroupSheetTitle(), GroupSheetPages(), CurrentPageContext(SelectedKeys()), command);
}
