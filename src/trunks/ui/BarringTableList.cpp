#include "trunks/ui/BarringTableList.h"

#include <QListWidget>
#include <algorithm>

#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "shell/AppViews.h"
#include "kit/EraseDlg.h"
#include "kit/EraseTable.h"
#include "kit/Tab.h"
#include "store/ConfigImage.h"
#include "trunks/ui/KeyedListModule.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kRootTextId = 728;  // Barring tables
constexpr int kLeafImage = 4;          // no entry

CBarringTableRecords& Tables() { return TheConfigImage().barringTables; }

int Sign(long long value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

}  // namespace

std::vector<std::string> BarringRowTexts(const CBarringTable& table) {
  std::vector<std::string> texts(4);
  texts[1] = std::to_string(table.GetNumber());
  texts[2] = platform::Cp1252ToUtf8(table.LockedText());
  texts[3] = platform::Cp1252ToUtf8(table.FreeText());
  return texts;
}

int CompareBarringTables(const CBarringTable& a, const CBarringTable& b, int column) {
  switch (column) {
    case 1: return Sign(static_cast<long long>(a.key) - b.key);
    case 2: return Sign(CompareTextNoCase(a.LockedText(), b.LockedText()));
    case 3: return Sign(CompareTextNoCase(a.FreeText(), b.FreeText()));
    default: return 0;
  }
}

std::vector<TabColumnSet> BarringColumnSets() {
  return {MakeColumnSet(TK_BARRING_TABLES, 0, 1, platform::kSortAscending,
                        {kBlankColumn,
                         {129, 50, kRightAligned},     // Id
                         {720, 300, kLeftAligned},     // Locked numbers list
                         {721, 300, kLeftAligned}})};  // Free numbers list
}

CBarringTableList::CBarringTableList() : CTableModule(TK_BARRING_TABLES, TableKindInfo{.rootTextId = kRootTextId, .eraseTitleId = 718, .eraseQuestionId = 719}) { sortColumn = 1; }

std::vector<ModuleMenuRow> CBarringTableList::RootMenuRows() const {
  return {{0, kCmdBarringAdd, 105}, {1, 0, 0}, {0, kCmdBarringShow, 1185}};  // Add, Show
}

std::vector<ModuleMenuRow> CBarringTableList::LeafMenuRows() const {
  return {{0, ID_ERASE, 114}, {0, kCmdBarringModify, 115}};  // Erase, Modify
}

void CBarringTableList::Init() {
  CTableModule::Init();
  RefreshList(true);
}

void CBarringTableList::RefreshList(bool withLeaves) {
  int column = sortColumn;
  bool ascending = sortAscending;
  if (CTab* tab = TheTab()) {
    tab->ShowTable(TK_BARRING_TABLES, 0, kRootTextId, nullptr);
    const TableSortState& state = tab->SortState(TK_BARRING_TABLES, 0);
    column = state.sortColumn;
    ascending = state.direction != platform::kSortDescending;
  }
  FillRows(column, ascending, withLeaves);
}

void CBarringTableList::FillRows(int column, bool ascending, bool withLeaves) {
  const std::vector<std::uint16_t> selected = trunksui::SelectedLeafKeys(TK_BARRING_TABLES);
  sortColumn = column;
  sortAscending = ascending;
  auto& records = Tables().RecordsToSort();
  std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
    const int order = CompareBarringTables(*a, *b, column);
    return ascending ? order < 0 : order > 0;
  });
  selectedIndices = trunksui::IndicesOfKeys(Tables().CollectKeys(), selected);
  if (CTab* tab = TheTab()) {
    tab->DeleteAllRows();
    int row = 0;
    for (const auto& table : Tables().Records()) {
      tab->InsertRow(row, -1);
      const std::vector<std::string> texts = BarringRowTexts(*table);
      for (std::size_t c = 1; c < texts.size(); ++c)
        if (!texts[c].empty()) tab->SetCellText(row, static_cast<int>(c), texts[c]);
      ++row;
    }
  }
  if (withLeaves) FillTree(std::vector<std::uint32_t>(selected.begin(), selected.end()));
}

void CBarringTableList::TakeSelectionFromTree() {
  selectedIndices = trunksui::IndicesOfKeys(Tables().CollectKeys(), trunksui::SelectedLeafKeys(TK_BARRING_TABLES));
  hasSelectedIndices = true;
}

std::vector<std::uint16_t> CBarringTableList::SelectedKeys() const {
  std::vector<std::uint16_t> keys;
  const auto& records = Tables().Records();
  for (int index : selectedIndices)
    if (index >= 0 && static_cast<std::size_t>(index) < records.size())
      keys.push_back(records[static_cast<std::size_t>(index)]->key);
  return keys;
}

void CBarringTableList::EnableMenus() {
  trunksui::SetMenuCommandEnabled(rootMenu, leafMenu, kCmdBarringShow, !trunksui::ListShowsKind(TK_BARRING_TABLES));
  trunksui::SetMenuCommandEnabled(rootMenu, leafMenu, ID_ERASE, !SelectedKeys().empty());
  // The barring-table dialogs (new table, the sheet of a table) come later.
  trunksui::SetMenuCommandEnabled(rootMenu, leafMenu, kCmdBarringAdd, false);
  trunksui::SetMenuCommandEnabled(rootMenu, leafMenu, kCmdBarringModify, false);
}

bool CBarringTableList::IsMenuCommandEnabled(unsigned command) const {
  return trunksui::IsMenuCommandEnabled(rootMenu, leafMenu, command);
}

void CBarringTableList::OnOpenItem(int /*leafIndex*/) { TakeSelectionFromTree(); }

bool CBarringTableList::OnCommand(unsigned command) {
  switch (command) {
    case ID_ERASE:
      TakeSelectionFromTree();
      if (!SelectedKeys().empty()) RunEraseDialog(TK_BARRING_TABLES);
      return true;
    case kCmdBarringShow:
      ShowTableFamily(TK_BARRING_TABLES);
      return true;
    default:
      return false;
  }
}

void CBarringTableList::TrackMenu(bool isLeaf, int x, int y) {
  TakeSelectionFromTree();
  EnableMenus();
  CTableModule::TrackMenu(isLeaf, x, y);
}

std::optional<EraseKind> CBarringTableList::EraseEntry() {
  EraseKind kind = EraseKindTemplate(TK_BARRING_TABLES);
  kind.selectedKeys = [this] {
    TakeSelectionFromTree();
    return SelectedKeys();
  };
  kind.fill = [this](QListWidget* list) {
    for (std::uint16_t key : SelectedKeys()) list->addItem(QString::number(key & 0xF7FF));
  };
  kind.label = [](std::uint16_t key) { return Tables().Label(key); };
  kind.eraseOne = [](std::uint16_t key, EraseOutcome&) { return Tables().Remove(key); };
  kind.afterwards = [this](const EraseOutcome& outcome) {
    if (outcome.complete) keysToSelect.clear();
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_BARRING_TABLES, 1);
  };
  return kind;
}

int CBarringTableList::LeafCount() const { return static_cast<int>(Tables().Count()); }

std::uint32_t CBarringTableList::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? Tables().Records()[static_cast<std::size_t>(leaf)]->key : 0;
}

std::string CBarringTableList::LeafText(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return {};
  return std::to_string(Tables().Records()[static_cast<std::size_t>(leaf)]->GetNumber());
}

int CBarringTableList::LeafImage(int /*leaf*/) const { return kLeafImage; }
