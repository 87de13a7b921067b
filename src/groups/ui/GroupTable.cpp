#include "groups/ui/GroupTable.h"

#include <algorithm>

#include "extensions/KeyReferences.h"
#include "extensions/ui/ACD.h"
#include "groups/GroupRecords.h"
#include "kit/ModuleHost.h"
#include "kit/NexaloApp.h"
#include "kit/ViewModeMenus.h"
#include "platform/Encoding.h"
#include "platform/ui/PropertySheet.h"
#include "image/ConfigImage.h"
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
  CModuleHost* host = TheModuleHost();
  return host ? dynamic_cast<CGroupTable*>(host->Module(TK_GROUPS)) : nullptr;
}

CGroupTable::CGroupTable()
    : CTableModule(TK_GROUPS, TableKindInfo{.rootTextId = kRootTextId,
                                            .leafImage = kLeafImage,
                                            .selectsOnInit = false,
                                            .eraseTitleId = 216,  // Call groups erase
                                            .eraseQuestionId = 213,
                                            .eraseReferenceType = kKeyTypeObject}) {}

CGroupTable::~CGroupTable() = default;

// ---- Selection ----

std::vector<CCallGroup*> CGroupTable::SelectedGroups() const {
  std::vector<CCallGroup*> groups;
  for (std::uint16_t code : SelectedKeys())
    if (CCallGroup* group = Records().FindByKey(code)) groups.push_back(group);
  return groups;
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
  if (currentView_ == viewCommand) PostRefresh(false);
}

void CGroupTable::Init() {
  currentView_ = kGroupViewDefault;
  SetCurrentViewModeItem(kGroupFamily, kGroupViewDefault);
  CTableModule::Init();  // the root and both menus
}

void CGroupTable::ShowColumns(int view) {
  CTableModule::ShowColumns(view);
  if (view != GV_DEFAULT) theApp().SetTitle(kRootTextId, kGroupViews[static_cast<std::size_t>(view)].captionId);
}

void CGroupTable::SortRecords(int view, int column, bool ascending) {
  SortGroups(Records().RecordsToSort(), view, column, ascending);
}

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
  return leaf >= 0 && leaf < LeafCount() ? Records().Records()[static_cast<std::size_t>(leaf)]->code : 0;
}

std::string CGroupTable::LeafText(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return {};
  return platform::Cp1252ToUtf8(Records().Records()[static_cast<std::size_t>(leaf)]->GetText());
}

// ---- Menus ----

std::vector<ModuleMenuRow> CGroupTable::RootMenuRows() const {
  return {{0, kCmdGroupAdd, 105, menurules::Never}, {1}};  // Add
}

std::vector<ModuleMenuRow> CGroupTable::LeafMenuRows() const {
  std::vector<ModuleMenuRow> rows{{0, kCmdGroupErase, 114, menurules::AnySelected},
                                  {0, kCmdGroupModify, 115, menurules::Never},
                                  {1}};
  for (const GroupPageInfo& page : kGroupPages) {
    MenuRule rule = menurules::Never;
    if (IsBuilt(page.command))
      rule = [this, command = page.command](const MenuState&) { return AllowsCommand(command); };
    rows.push_back({0, page.command, page.captionId, rule});
  }
  return rows;
}

std::vector<MenuCommandItem> CGroupTable::ViewModeRows() const {
  std::vector<MenuCommandItem> rows;
  for (const GroupViewInfo& view : kGroupViews) rows.push_back({view.command, view.captionId});
  return rows;
}

int CGroupTable::ViewModeFamily() const { return kGroupFamily; }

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

void CGroupTable::OnOpenItem(int /*leafIndex*/) {
  UpdateMenus();
  const unsigned page = SelectedKeys().size() == 1 ? kCmdGroupMembersPage : kCmdGroupOptionsPage;
  if (IsMenuCommandEnabled(page)) OnCommand(page);
}

bool CGroupTable::OnTableCommand(unsigned command) {
  if (FindGroupView(command) >= 0) {
    currentView_ = command;
    SetCurrentViewModeItem(kGroupFamily, command);
    theApp().SelectedTableKind = TK_GROUPS;
    if (CModuleHost* host = TheModuleHost()) host->ShowTableFamily(TK_GROUPS);
    SetViewMenuMarks();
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
