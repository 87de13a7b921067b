/*
 * Keeps one table kind in step across the navigation tree, the table list and the two popup menus.
 * A refresh sorts the records, collects the rows, hands the module itself to the list as its rows
 * object, and then rebuilds the leaves if asked. Derived modules fill in the virtual steps, and
 * the base fixes their order: sort before collecting rows, collect leaves before counting them.
 * Selection is carried across rebuilds by key, since places change. Menu commands go through the
 * host, and erase and refresh work is partly posted to the tree as messages.
 */
#include "kit/TableModule.h"

#include <QAction>
#include <QCursor>
#include <QListWidget>
#include <QMenu>

#include "kit/EraseDlg.h"
#include "kit/ModuleHost.h"
#include "kit/NexaloApp.h"
#include "kit/PopupMenus.h"
#include "kit/TableList.h"
#include "kit/ViewHooks.h"
#include "kit/ViewModeMenus.h"
#include "platform/IdleWork.h"
#include "platform/Messages.h"
#include "platform/ui/ReportList.h"

namespace menurules {
bool AnySelected(const MenuState& state) { return state.selected > 0; }
bool OneSelected(const MenuState& state) { return state.selected == 1; }
bool NotShown(const MenuState& state) { return !state.listShowsKind; }
}  // namespace menurules

// With EquipmentShown set the answer is false, even if TableFamily still equals the kind.
bool ListShowsKind(int kind) { return !theApp().EquipmentShown && theApp().TableFamily == kind; }

CTableModule::CTableModule(int kind, const TableKindInfo& info) : kind_(kind), info_(info) {}

CTableModule::~CTableModule() {
  // The list only borrows the rows: it must not ask a module that is gone.
  if (CTableList* tab = TheTableList()) tab->ReleaseRows(this);
}

std::vector<ModuleMenuRow> CTableModule::RootMenuRows() const { return {}; }
std::vector<ModuleMenuRow> CTableModule::LeafMenuRows() const { return {}; }

// The host must exist by now, as it is used without a check. The menus are fetched before
// RebuildMenus, which fills them through these pointers.
void CTableModule::Init() {
  CModuleHost& host = *TheModuleHost();
  host.insertTableRoot(kind_, info_.rootTextId, info_.selectsOnInit);
  rootMenu = host.rootMenu(kind_);
  leafMenu = host.leafMenu(kind_);
  RebuildMenus();
}

namespace {
std::vector<PopupMenuItem> MenuItems(const std::vector<ModuleMenuRow>& rows) {
  std::vector<PopupMenuItem> items;
  items.reserve(rows.size());
  for (const ModuleMenuRow& row : rows) items.push_back({row.separator, row.command, row.stringId});
  return items;
}
}  // namespace

void RebuildModuleMenu(QMenu* menu, const std::vector<ModuleMenuRow>& rows) { RebuildPopupMenu(menu, MenuItems(rows)); }

void CTableModule::RebuildMenus() {
  RebuildModuleMenu(rootMenu, RootMenuRows());
  const std::vector<MenuCommandItem> views = ViewModeRows();
  if (!views.empty()) {
    // The submenu is created once and refilled on later calls, so the module keeps owning the same
    // object.
    if (!viewMenu_) viewMenu_ = std::make_unique<QMenu>();
    BuildCheckedPopupMenu(viewMenu_.get(), views, CurrentViewIndex());
    // Appended after the root rows are rebuilt, because that rebuild empties the menu first.
    AppendViewModeMenu(rootMenu, viewMenu_.get());
    SetViewMenuMarks();
  }
  RebuildModuleMenu(leafMenu, LeafMenuRows());
}

void CTableModule::SetViewMenuMarks() {
  // With a negative family the marks stay as BuildCheckedPopupMenu set them from the current view.
  if (!viewMenu_ || ViewModeFamily() < 0) return;
  for (QAction* action : viewMenu_->actions())
    action->setChecked(IsViewModeItemChecked(ViewModeFamily(), action->property("command").toUInt()));
}

void CTableModule::RemoveAll() {}

void CTableModule::ShowColumns(int view) {
  if (CTableList* tab = TheTableList()) tab->ShowTable(kind_, view, info_.rootTextId, nullptr);
}

// Each (kind, view) pair has its own sort state in the list, so switching views brings back that
// view's order. Without a list the module's lastSort is used instead.
void CTableModule::RefreshList(bool withLeaves) {
  ListSort sort = lastSort;
  if (info_.hasList) {
    const int view = CurrentViewIndex();
    ShowColumns(view);
    if (CTableList* tab = TheTableList()) sort = tab->SortState(kind_, view).sort;
  }
  FillRows(sort.column, sort.Ascending(), withLeaves || info_.refreshesLeaves);
}

void CTableModule::FillRows(int column, bool ascending, bool withLeaves) {
  // Read before anything is rebuilt: FillTree replaces the leaves, and the selection is read from
  // them.
  const std::vector<std::uint16_t> keys = SelectedKeys();
  lastSort = ListSort::Of(column, ascending);
  if (CTableList* tab = info_.hasList ? TheTableList() : nullptr) {
    const int view = CurrentViewIndex();
    tab->SetSortMark(kind_, lastSort.column, lastSort.direction);
    // The records follow the order the list shows; the leaves name them by key.
    SortRecords(view, column, ascending);
    // Must follow the sort, so that the collected rows take over the new record order.
    CollectRows(view);
    tab->SetRows(this);
    NoteListShows(kind_);
  }
  if (withLeaves) FillTree(std::vector<std::uint32_t>(keys.begin(), keys.end()));
}

// The selection is taken first and the rows are filled without leaves. The leaf keys are then read
// in the new order and given to the host, which only moves the existing leaves; if it refuses,
// FillTree rebuilds them with the same selection.
void CTableModule::SortRows(int column, bool ascending) {
  const std::vector<std::uint16_t> selected = SelectedKeys();
  FillRows(column, ascending, false);
  CModuleHost* host = TheModuleHost();
  if (!host || !info_.hasLeaves) return;
  const std::vector<std::uint32_t> keys(selected.begin(), selected.end());
  CollectLeaves();
  const int count = LeafCount();
  std::vector<std::uint32_t> order;
  order.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) order.push_back(LeafKey(i));
  if (!host->orderLeaves(kind_, order, keys)) FillTree(keys);
}

void CTableModule::FillTree(const std::vector<std::uint32_t>& keys) {
  if (!info_.hasLeaves) return;
  // Has to run before LeafCount, since a module may work out there which records have a leaf.
  CollectLeaves();
  const int count = LeafCount();
  std::vector<CLeafRow> leaves;
  leaves.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) leaves.push_back({LeafText(i), LeafKey(i), LeafImage(i)});
  TheModuleHost()->setLeaves(kind_, leaves, keys);
}

// Works by comparing keys: the host gets the full key order after the change and returns a patch,
// which the list then repeats on its rows. After a refusal by the host the records may already be
// sorted and collected again, though the list has not been told, so the caller must do the whole
// refresh.
bool CTableModule::RefreshRecords(const std::vector<std::uint32_t>& changed) {
  CModuleHost* host = TheModuleHost();
  if (!host || !host->patchLeaves || !info_.hasLeaves) return false;
  CTableList* tab = info_.hasList && ListShowsKind(kind_) ? TheTableList() : nullptr;
  // The patch numbers are leaf places, so they fit the list only when row n is leaf n.
  if (tab && !RowsAreLeaves()) return false;
  if (tab) {  // the records in the list's order, as its whole refresh puts them
    const int view = CurrentViewIndex();
    SortRecords(view, lastSort.column, lastSort.Ascending());
    CollectRows(view);
  }
  CollectLeaves();
  const int count = LeafCount();
  std::vector<std::uint32_t> keys;
  keys.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) keys.push_back(LeafKey(i));
  // Text and image are read through the callback, so they are built just for the places the host
  // asks about.
  const auto patch = host->patchLeaves(kind_, keys, changed, [this](int place) {
    return CLeafRow{LeafText(place), LeafKey(place), LeafImage(place)};
  });
  if (!patch) return false;
  if (tab) tab->PatchRows(this, *patch);
  return true;
}

// Keys are narrowed to 16 bits, so they must not exceed 65535 to stay distinct.
std::vector<std::uint16_t> CTableModule::SelectedKeys() const {
  std::vector<std::uint16_t> keys;
  for (std::uint32_t key : HostedSelection(kind_)) keys.push_back(static_cast<std::uint16_t>(key));
  return keys;
}

MenuState CTableModule::CurrentMenuState() const {
  MenuState state;
  state.selected = SelectedKeys().size();
  state.listShowsKind = ListShowsKind(kind_);
  return state;
}

// A command may stand in both menus, so both are searched.
void CTableModule::SetEnabled(unsigned command, bool enabled) {
  if (QAction* action = FindMenuCommand(rootMenu, command)) action->setEnabled(enabled);
  if (QAction* action = FindMenuCommand(leafMenu, command)) action->setEnabled(enabled);
}

void CTableModule::UpdateMenus() {
  const MenuState state = CurrentMenuState();
  for (const auto& rows : {RootMenuRows(), LeafMenuRows()})
    for (const ModuleMenuRow& row : rows)
      if (!row.separator && row.command) SetEnabled(row.command, !row.enabled || row.enabled(state));
  // Another table may have been shown since: the marks follow the list.
  SetViewMenuMarks();
}

// Reports the state left by the last UpdateMenus, so call that first if the selection may have
// changed.
bool CTableModule::IsMenuCommandEnabled(unsigned command) const {
  QAction* action = FindMenuCommand(leafMenu, command);
  if (!action) action = FindMenuCommand(rootMenu, command);
  return action && action->isEnabled();
}

// The position is in global screen coordinates, as QMenu::exec expects. Closing the menu without a
// choice gives null and runs nothing.
void CTableModule::TrackMenu(bool isLeaf, int x, int y) {
  UpdateMenus();
  QMenu* menu = isLeaf ? leafMenu : rootMenu;
  if (!menu || menu->isEmpty()) return;
  QAction* chosen = nullptr;
  {
    platform::BusyScope open(platform::BusyKind::Modal);  // the menu's own event loop
    chosen = menu->exec(QPoint(x, y));
  }
  if (!chosen) return;
  // The tree's command path hides the live monitors first and then gives the
  // application's handler its turn as well.
  TheModuleHost()->runMenuCommand(chosen->property("command").toUInt());
}

// The leaf index is ignored; the selection decides. The menus are updated first because the
// enabled state of Modify is read from them.
void CTableModule::OnOpenItem(int /*leafIndex*/) {
  UpdateMenus();
  if (SelectedKeys().size() == 1 && IsMenuCommandEnabled(ID_MODIFY)) OnCommand(ID_MODIFY);
}

bool CTableModule::OnCommand(unsigned command) {
  switch (command) {
    case ID_ERASE:
      // A kind without an erase title passes the command on to OnTableCommand. With a title but no
      // keys it counts as handled and no dialog opens.
      if (info_.eraseTitleId == 0) break;
      if (!EraseKeys().empty()) RunEraseDialog(kind_);
      return true;
    case ID_SHOW:
      theApp().SelectedTableKind = kind_;
      TheModuleHost()->showTableFamily(kind_);
      return true;
    default:
      break;
  }
  return OnTableCommand(command);
}

// Copies the descriptive fields only; EraseEntry adds the callbacks.
EraseKind EraseKindOf(const TableKindInfo& info) {
  EraseKind entry;
  entry.titleId = info.eraseTitleId;
  entry.questionId = info.eraseQuestionId;
  entry.lastToFirst = info.eraseLastToFirst;
  entry.referenceType = info.eraseReferenceType;
  return entry;
}

// The callbacks hold a pointer to this module, so the entry must not outlive it. They read the
// keys when called, not when the entry is built.
std::optional<EraseKind> CTableModule::EraseEntry() {
  if (info_.eraseTitleId == 0) return std::nullopt;
  EraseKind entry = EraseKindOf(info_);
  entry.selectedKeys = [this] { return EraseKeys(); };
  entry.fill = [this](QListWidget* list) {
    if (!list) return;
    // Keys without a label are left out of the list.
    for (std::uint16_t key : EraseKeys())
      if (const auto label = EraseLabel(key)) list->addItem(QString::fromStdString(*label));
  };
  entry.label = [this](std::uint16_t key) { return EraseLabel(key); };
  entry.eraseOne = [this](std::uint16_t key, EraseOutcome& outcome) { return EraseOne(key, outcome); };
  entry.afterwards = [this](const EraseOutcome& outcome) { AfterErase(outcome); };
  return entry;
}

void CTableModule::AfterErase(const EraseOutcome& /*outcome*/) {
  // Cleared before the refresh is posted, since that refresh selects whatever keys are stored
  // here.
  keysToSelect.clear();
  PostRebuild();
  PostRefresh(true);
}

void CTableModule::PostRefresh(bool newOnly) const {
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, static_cast<platform::WPARAM>(kind_),
                          newOnly ? 1 : 0);
}

void CTableModule::PostRebuild() { platform::PostMessageTo(TreeMessageTarget(), platform::WM_REBUILD_TREE, 0, 0); }

// When no module is hosted for the kind, the other overload receives an empty entry.
bool RunEraseDialog(int kind) {
  CTableModule* module = HostedModule(kind);
  return RunEraseDialog(kind, module ? module->EraseEntry() : std::nullopt);
}
