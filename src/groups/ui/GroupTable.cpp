#include "groups/ui/GroupTable.h"
#include "extensions/KeyReferences.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidgetItem>
#include <algorithm>
#include <array>

#include "extensions/ui/ACD.h"
#include "groups/GroupRecords.h"
#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ReportList.h"
#include "shell/AppViews.h"
#include "kit/EraseDlg.h"
#include "kit/NexaloApp.h"
#include "kit/PopupMenus.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "kit/ViewModeMenus.h"
#include "store/ConfigImage.h"
#include "ui_helpers/LangTexts.h"

namespace {
constexpr unsigned kRootTextId = 124;  // Groups
constexpr int kLeafImage = 8;
constexpr unsigned kGroupTextId = 398;   // Group
constexpr unsigned kGroupsTextId = 399;  // Groups

CGroupRecords& Records() { return TheConfigImage().groups; }

// The group dialogs (new, modify) and the pages of the group sheet other than
// the ACD numbers are not built yet: their commands stay grey.
bool IsBuilt(unsigned command) { return command == kCmdGroupAcdPage; }

platform::PropertyPage* MakeGroupPage(unsigned command) {
  if (command == kCmdGroupAcdPage) return new CACD(CACD::kOwnerGroup);
  return nullptr;
}
}  // namespace

CGroupTable* ConfigGroupTable() {
  CTree* tree = TheTree();
  return tree ? dynamic_cast<CGroupTable*>(tree->Module(TK_GROUPS)) : nullptr;
}

CGroupTable::CGroupTable() : CTableModule(TK_GROUPS, TableKindInfo{.rootTextId = kRootTextId, .selectsOnInit = false, .eraseTitleId = 216, .eraseQuestionId = 213, .eraseReferenceType = kKeyTypeObject}) {
  sortColumn = 0;
  sortAscending = true;
}

CGroupTable::~CGroupTable() = default;

// ---- Selection ----

void CGroupTable::TakeSelectionFromTree() {
  CTree* tree = TheTree();
  if (!tree) return;
  selectedIndices = tree->GetSelectedIndices(TK_GROUPS);
  hasSelectedIndices = true;
  selectedCodes_.clear();
  for (int leaf : selectedIndices)
    if (leaf >= 0 && leaf < LeafCount()) selectedCodes_.push_back(leafCodes_[static_cast<std::size_t>(leaf)]);
}

std::vector<CCallGroup*> CGroupTable::SelectedGroups() const {
  std::vector<CCallGroup*> groups;
  for (std::uint16_t code : selectedCodes_)
    if (CCallGroup* group = Records().FindByKey(code)) groups.push_back(group);
  return groups;
}

std::vector<std::uint16_t> CGroupTable::SelectedCodes() const {
  std::vector<std::uint16_t> codes;
  for (const CCallGroup* group : SelectedGroups()) codes.push_back(group->code);
  return codes;
}

CCallGroup* CGroupTable::RecordOfLeaf(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return nullptr;
  return Records().FindByKey(leafCodes_[static_cast<std::size_t>(leaf)]);
}

void CGroupTable::FillGroupListBox(QListWidget* list) const {
  if (!list) return;
  for (const CCallGroup* group : SelectedGroups())
    list->addItem(QString::fromStdString(platform::Cp1252ToUtf8(group->GetText())));
}

std::string CGroupTable::BuildGroupSheetTitle() const {
  const std::vector<CCallGroup*> groups = SelectedGroups();
  std::string title = LoadLangString(groups.size() == 1 ? kGroupTextId : kGroupsTextId) + " ";
  if (groups.size() == 1) return title + platform::Cp1252ToUtf8(groups.front()->GetText());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i) title += ',';
    title += platform::Cp1252ToUtf8(groups[i]->number);
  }
  return title;
}

// ---- Views, list and tree ----

void CGroupTable::PostGroupRefreshIfShown(unsigned viewCommand) const {
  if (currentView_ == viewCommand) platform::PostMessageTo(TheTree(), platform::WM_REFRESH_TABLE, TK_GROUPS, 0);
}

void CGroupTable::Init() {
  currentView_ = kGroupViewDefault;
  SetCurrentViewModeItem(kGroupFamily, kGroupViewDefault);
  CTableModule::Init();  // the root and both menus
}

void CGroupTable::RefreshList(bool withLeaves) {
  const int view = CurrentViewIndex();
  int column = sortColumn;
  bool ascending = sortAscending;
  if (CTab* tab = TheTab()) {
    theApp().SetTitle(kRootTextId, view == GV_DEFAULT ? 0 : kGroupViews[static_cast<std::size_t>(view)].captionId);
    tab->DeleteAllColumns();
    const TableSortState& state = tab->SortState(TK_GROUPS, view);
    tab->InsertColumns(state.columnCount, state.columns.data());
    column = state.sortColumn;
    ascending = state.direction != platform::kSortDescending;
  }
  FillRows(column, ascending, withLeaves);
}

void CGroupTable::FillRows(int column, bool ascending, bool withLeaves) {
  // The selected groups by code, so the selection survives the sort.
  TakeSelectionFromTree();
  const std::vector<std::uint16_t> keys = selectedCodes_;
  sortColumn = column;
  sortAscending = ascending;
  const int view = CurrentViewIndex();
  if (CTab* tab = TheTab()) {
    tab->SetSortMark(TK_GROUPS, column, ascending ? platform::kSortAscending : platform::kSortDescending);
    tab->DeleteAllRows();
    SortGroups(Records().RecordsToSort(), view, column, ascending);
    int row = 0;
    for (const auto& group : Records().Records()) {
      if (!GroupViewShows(*group, view)) continue;
      tab->InsertRow(row, -1);
      const std::vector<std::string> texts = GroupRowTexts(*group, view);
      for (std::size_t c = 1; c < texts.size(); ++c)
        if (!texts[c].empty()) tab->SetCellText(row, static_cast<int>(c), texts[c]);
      ++row;
    }
  }
  if (withLeaves) FillTree(std::vector<std::uint32_t>(keys.begin(), keys.end()));
}

void CGroupTable::FillTree(const std::vector<std::uint32_t>& keys) {
  leafCodes_ = Records().CollectCodes();
  CTableModule::FillTree(keys);
}

void CGroupTable::RemoveAll() {
  leafCodes_.clear();
  selectedCodes_.clear();
  CTableModule::RemoveAll();
}

std::uint32_t CGroupTable::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? leafCodes_[static_cast<std::size_t>(leaf)] : 0;
}

std::string CGroupTable::LeafText(int leaf) const {
  const CCallGroup* group = RecordOfLeaf(leaf);
  return group ? platform::Cp1252ToUtf8(group->GetText()) : std::string();
}

int CGroupTable::LeafImage(int /*leaf*/) const { return kLeafImage; }

// ---- Menus ----

void CGroupTable::RebuildMenus() {
  if (!viewMenu_) viewMenu_ = std::make_unique<QMenu>();
  const std::array<PopupMenuItem, 2> rootRows{{{0, kCmdGroupAdd, 105}, {1, 0, 0}}};  // Add
  RebuildPopupMenu(rootMenu, rootRows);
  std::array<MenuCommandItem, kGroupViewCount> viewRows{};
  for (std::size_t i = 0; i < viewRows.size(); ++i) viewRows[i] = {kGroupViews[i].command, kGroupViews[i].captionId};
  BuildCheckedPopupMenu(viewMenu_.get(), viewRows, CurrentViewIndex());
  AppendViewModeMenu(rootMenu, viewMenu_.get());

  std::vector<ModuleMenuRow> leafRows{{0, kCmdGroupErase, 114}, {0, kCmdGroupModify, 115}, {1, 0, 0}};  // Erase, Modify
  for (const GroupPageInfo& page : kGroupPages) leafRows.push_back({0, page.command, page.captionId});
  RebuildModuleMenu(leafMenu, leafRows);
  UpdateMenus();
}

void CGroupTable::SetViewMenuMarks() {
  if (!viewMenu_) return;
  for (QAction* action : viewMenu_->actions())
    action->setChecked(IsViewModeItemChecked(kGroupFamily, action->property("command").toUInt()));
}

void CGroupTable::SetEnabled(unsigned command, bool enabled) {
  if (QAction* action = FindMenuCommand(leafMenu, command)) action->setEnabled(enabled);
  if (QAction* action = FindMenuCommand(rootMenu, command)) action->setEnabled(enabled);
}

bool CGroupTable::IsMenuCommandEnabled(unsigned command) const {
  QAction* action = FindMenuCommand(leafMenu, command);
  if (!action) action = FindMenuCommand(rootMenu, command);
  return action && action->isEnabled();
}

bool CGroupTable::AllowsCommand(unsigned command) const {
  const std::vector<CCallGroup*> groups = SelectedGroups();
  const bool allLocal =
      std::all_of(groups.begin(), groups.end(), [](const CCallGroup* g) { return g->IsLocal(); });
  if (command == kCmdGroupErase) return !groups.empty();
  if (command == kCmdGroupModify) return groups.size() == 1 && allLocal;
  if (command == kCmdGroupAdd) return true;
  for (const GroupPageInfo& page : kGroupPages) {
    if (page.command != command) continue;
    if (groups.empty() || (groups.size() > 1 && !page.several)) return false;
    return !page.localOnly || allLocal;
  }
  return false;
}

void CGroupTable::PrepareMenus() {
  TakeSelectionFromTree();
  UpdateMenus();
}

void CGroupTable::UpdateMenus() {
  SetEnabled(kCmdGroupErase, AllowsCommand(kCmdGroupErase));
  for (unsigned command : {kCmdGroupAdd, kCmdGroupModify})
    SetEnabled(command, IsBuilt(command) && AllowsCommand(command));
  for (const GroupPageInfo& page : kGroupPages)
    SetEnabled(page.command, IsBuilt(page.command) && AllowsCommand(page.command));
  SetViewMenuMarks();
}

void CGroupTable::TrackMenu(bool isLeaf, int x, int y) {
  PrepareMenus();
  CTableModule::TrackMenu(isLeaf, x, y);
}

void CGroupTable::OnOpenItem(int /*leafIndex*/) {
  PrepareMenus();
  const unsigned page = SelectedGroups().size() == 1 ? kCmdGroupMembersPage : kCmdGroupOptionsPage;
  if (IsMenuCommandEnabled(page)) OnCommand(page);
}

bool CGroupTable::OnCommand(unsigned command) {
  if (FindGroupView(command) >= 0) {
    if (!CheckViewModeMenuItem(viewMenu_.get(), command, currentView_)) currentView_ = command;
    SetCurrentViewModeItem(kGroupFamily, command);
    theApp().SelectedTableKind = TK_GROUPS;
    ShowTableFamily(TK_GROUPS);
    SetViewMenuMarks();
    if (!ViewHooks().tree) RefreshList(true);
    return true;
  }
  if (command == kCmdGroupErase) {
    if (AllowsCommand(kCmdGroupErase)) RunEraseDialog(TK_GROUPS);
    return true;
  }
  for (const GroupPageInfo& page : kGroupPages) {
    if (page.command != command) continue;
    if (IsBuilt(command) && AllowsCommand(command)) RunGroupSheet(command);
    return true;
  }
  return false;
}

void CGroupTable::RunGroupSheet(unsigned command) {
  // The sheet holds every built page that the selection allows, in page
  // order, and starts on the chosen one.
  platform::PropertySheet sheet(BuildGroupSheetTitle());
  int active = 0;
  for (const GroupPageInfo& page : kGroupPages) {
    if (!IsBuilt(page.command) || !AllowsCommand(page.command)) continue;
    platform::PropertyPage* made = MakeGroupPage(page.command);
    if (!made) continue;
    if (page.command == command) active = sheet.PageCount();
    sheet.AddPage(made);
  }
  if (sheet.PageCount() == 0) return;
  sheet.SetActivePage(active);
  sheet.DoModal();
}
