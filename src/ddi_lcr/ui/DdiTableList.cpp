#include "ddi_lcr/ui/DdiTableList.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <algorithm>
#include <array>
#include <unordered_set>

#include "ddi_lcr/DdiRecords.h"
#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "shell/AppViews.h"
#include "kit/EraseDlg.h"
#include "kit/NexaloApp.h"
#include "kit/PopupMenus.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kRootTextId = 832;          // DDI
constexpr unsigned kOneTableTextId = 527;      // DDI table
constexpr unsigned kSeveralTablesTextId = 837;  // DDI tables
constexpr int kNameColumn = 2;

CDdiTableRecords& Tables() { return TheConfigImage().ddiTables; }

std::string Utf8(const std::string& pbxText) { return platform::Cp1252ToUtf8(pbxText); }

}  // namespace

std::vector<TabColumnSet> DdiColumnSets() {
  return {MakeColumnSet(TK_DDI, 0, kNameColumn, platform::kSortAscending,
                        {kBlankColumn, {129, 50, kRightAligned}, {132, 140, kLeftAligned}, {840, 115, kLeftAligned}})};
}

int CompareDdiTables(const CDdiTableRec& a, const CDdiTableRec& b, int column, bool ascending) {
  int result = 0;
  switch (column) {
    case 1: result = (a.key > b.key) - (a.key < b.key); break;
    case 2: result = CompareTextNoCase(a.name, b.name); break;
    case 3: result = CompareTextNoCase(a.outgoingSuffix, b.outgoingSuffix); break;
    default: break;
  }
  return ascending ? result : -result;
}

CDdiTableList::CDdiTableList() : CTableModule(TK_DDI, TableKindInfo{.rootTextId = kRootTextId, .eraseTitleId = 835, .eraseQuestionId = 834}) {
  sortColumn = kNameColumn;
  sortAscending = true;
}

void CDdiTableList::Init() {
  CTableModule::Init();  // the root and both menus
  RefreshList(false);
}

void CDdiTableList::RebuildMenus() {
  const std::array<PopupMenuItem, 3> rootRows{{{0, kCmdDdiAdd, 105}, {1, 0, 0}, {0, kCmdShowTables, 1185}}};
  const std::array<PopupMenuItem, 4> leafRows{
      {{0, kCmdDdiErase, 114}, {0, kCmdDdiModify, 115}, {1, 0, 0}, {0, kCmdDdiTableModify, 838}}};
  RebuildPopupMenu(rootMenu, rootRows);
  RebuildPopupMenu(leafMenu, leafRows);
  UpdateMenus();
}

void CDdiTableList::RefreshList(bool withLeaves) {
  int column = sortColumn;
  bool ascending = sortAscending;
  if (CTab* tab = TheTab()) {
    tab->ShowTable(TK_DDI, 0, kRootTextId, nullptr);
    const TableSortState& state = tab->SortState(TK_DDI, 0);
    column = state.sortColumn;
    ascending = state.direction != platform::kSortDescending;
  }
  FillRows(column, ascending, withLeaves);
}

void CDdiTableList::FillRows(int column, bool ascending, bool withLeaves) {
  // 1. The keys of the selected tables, which the leaves keep.
  const std::vector<std::uint16_t> selected = SelectedKeys();
  // 2. The tables in the order asked for; equal ones keep their order.
  sortColumn = column;
  sortAscending = ascending;
  auto& tables = Tables().RecordsToSort();
  std::stable_sort(tables.begin(), tables.end(), [column, ascending](const auto& a, const auto& b) {
    return CompareDdiTables(*a, *b, column, ascending) < 0;
  });
  // 3. One row per table.
  if (CTab* tab = TheTab()) {
    tab->SetSortMark(TK_DDI, column, ascending ? platform::kSortAscending : platform::kSortDescending);
    tab->DeleteAllRows();
    int row = 0;
    for (const auto& table : tables) {
      tab->InsertRow(row, -1);
      tab->SetCellText(row, 1, std::to_string(table->Number()));
      if (!table->name.empty()) tab->SetCellText(row, 2, Utf8(table->name));
      if (!table->outgoingSuffix.empty()) tab->SetCellText(row, 3, Utf8(table->outgoingSuffix));
      ++row;
    }
  }
  // 4. The leaves in the new order, keeping the selection.
  if (withLeaves) FillTree(std::vector<std::uint32_t>(selected.begin(), selected.end()));
}

void CDdiTableList::FillTree(const std::vector<std::uint32_t>& keys) {
  leafKeys_ = Tables().CollectKeys();
  CTableModule::FillTree(keys);
}

void CDdiTableList::OnOpenItem(int /*leafIndex*/) {
  // The entry list of a table is not built yet: nothing opens.
}

bool CDdiTableList::OnCommand(unsigned command) {
  switch (command) {
    case kCmdDdiErase:
      if (!SelectedKeys().empty()) RunEraseDialog(TK_DDI);
      return true;
    case kCmdShowTables:
      theApp().SelectedTableKind = TK_DDI;
      ShowTableFamily(TK_DDI);
      if (!ViewHooks().tree) RefreshList(true);
      return true;
    case kCmdDdiAdd:
    case kCmdDdiModify:
    case kCmdDdiTableModify:
      return true;  // their dialogs come later; the items stay grey
    default:
      return false;
  }
}

void CDdiTableList::TrackMenu(bool isLeaf, int x, int y) {
  UpdateMenus();
  CTableModule::TrackMenu(isLeaf, x, y);
}

void CDdiTableList::RemoveAll() {
  leafKeys_.clear();
  CTableModule::RemoveAll();
}

std::uint32_t CDdiTableList::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? leafKeys_[static_cast<std::size_t>(leaf)] : 0;
}

std::string CDdiTableList::LeafText(int leaf) const {
  const auto label = Tables().Label(static_cast<std::uint16_t>(LeafKey(leaf)));
  return label ? Utf8(*label) : std::string();
}

std::vector<std::uint16_t> CDdiTableList::SelectedKeys() const {
  std::vector<std::uint16_t> keys;
  const CTree* tree = TheTree();
  if (!tree) return keys;
  for (std::uint32_t key : tree->GetSelectedKeys(TK_DDI))
    if (Tables().FindByKey(static_cast<std::uint16_t>(key))) keys.push_back(static_cast<std::uint16_t>(key));
  return keys;
}

std::string CDdiTableList::FormatSelectionTitle() const {
  const std::vector<std::uint16_t> keys = SelectedKeys();
  std::string title = LoadLangString(keys.size() < 2 ? kOneTableTextId : kSeveralTablesTextId);
  title += ' ';
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) title += ',';
    title += std::to_string(Tables().FindByKey(keys[i])->Number());
  }
  return title;
}

void CDdiTableList::FillListBox(QListWidget* list) const {
  if (!list) return;
  for (std::uint16_t key : SelectedKeys())
    list->addItem(QString::number(Tables().FindByKey(key)->Number()));
}

void CDdiTableList::SetEnabled(unsigned command, bool enabled) {
  if (QAction* action = FindMenuCommand(leafMenu, command)) action->setEnabled(enabled);
  if (QAction* action = FindMenuCommand(rootMenu, command)) action->setEnabled(enabled);
}

bool CDdiTableList::IsMenuCommandEnabled(unsigned command) const {
  QAction* action = FindMenuCommand(leafMenu, command);
  if (!action) action = FindMenuCommand(rootMenu, command);
  return action && action->isEnabled();
}

void CDdiTableList::UpdateMenus() {
  const std::size_t count = SelectedKeys().size();
  const CNexaloApp& app = theApp();
  SetEnabled(kCmdDdiErase, count >= 1);
  SetEnabled(kCmdShowTables, app.EquipmentShown || app.TableFamily != TK_DDI);
  // The table dialogs and the entry list are not built yet.
  SetEnabled(kCmdDdiAdd, false);
  SetEnabled(kCmdDdiModify, false);
  SetEnabled(kCmdDdiTableModify, false);
}

std::optional<EraseKind> CDdiTableList::EraseEntry() {
  EraseKind kind = EraseKindTemplate(TK_DDI);
  kind.selectedKeys = [this] { return SelectedKeys(); };
  kind.fill = [this](QListWidget* list) { FillListBox(list); };
  kind.label = [](std::uint16_t key) -> std::optional<std::string> {
    const CDdiTableRec* table = TheConfigImage().ddiTables.FindByKey(key);
    if (!table) return std::nullopt;
    return std::to_string(table->Number());
  };
  kind.eraseOne = [](std::uint16_t key, EraseOutcome&) { return TheConfigImage().ddiTables.Remove(key); };
  kind.afterwards = [this](const EraseOutcome&) {
    keysToSelect.clear();
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_DDI, 1);
  };
  return kind;
}
