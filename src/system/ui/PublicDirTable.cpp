#include "system/ui/PublicDirTable.h"
#include "extensions/KeyReferences.h"

#include "extensions/ui/ModDir.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <algorithm>
#include <numeric>

#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "platform/Texts.h"
#include "shell/AppViews.h"
#include "kit/EraseDlg.h"
#include "kit/EraseTable.h"
#include "kit/NexaloApp.h"
#include "kit/PopupMenus.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/ConfigImage.h"
#include "store/PbxRequests.h"
#include "store/ui/ReplyWaitLoop.h"
#include "system/ui/DirIdLen.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/DestLabels.h"

namespace {

constexpr unsigned kRootTextId = 458;  // Public directory
constexpr unsigned kAreaTextId = 445;  // Area
constexpr int kLeafImage = 6;          // a book
constexpr std::uint16_t kPublicDirChanged = 0x400;  // the PBX's table-changed mask

CPublicDirRecords& Records() { return TheConfigImage().publicDir; }

// The list shows this table now.
bool IsShown() { return !theApp().EquipmentShown && theApp().TableFamily == TK_PUBLIC_DIRECTORY; }

// The sort key of an entry for a column: a number, or a text compared
// without regard to case.
struct SortKey {
  long number = 0;
  std::string text;
};

SortKey MakeSortKey(const CPublicDirEntry& entry, int column) {
  switch (column) {
    case 2: return {0, entry.name};
    case 3: return {0, entry.number};
    case 4: return {0, FormatRouteName(entry.routeSelection)};
    case 5: return {entry.area, {}};
    default: return {entry.index, {}};
  }
}

}  // namespace

std::vector<TabColumnSet> PublicDirColumnSets() {
  constexpr int R = kRightAligned;
  constexpr int L = kLeftAligned;
  return {MakeColumnSet(TK_PUBLIC_DIRECTORY, 0, 1, platform::kSortAscending,
                        {kBlankColumn, {461, 80, R}, {132, 220, L}, {131, 220, R}, {460, 105, L}, {445, 60, L}})};
}

std::vector<std::string> PublicDirRowTexts(const CPublicDirEntry& entry) {
  const CPublicDirRecords& records = Records();
  return {records.FormatEntry(entry), platform::Cp1252ToUtf8(entry.name), platform::Cp1252ToUtf8(entry.number),
          platform::Cp1252ToUtf8(FormatRouteName(entry.routeSelection)),
          platform::LoadText(kAreaTextId) + " " + std::to_string(entry.area + 1)};
}

void SortPublicDirEntries(std::vector<std::unique_ptr<CPublicDirEntry>>& entries, int column, bool ascending) {
  // One key per entry, then a sort of positions: a route text is built once.
  std::vector<SortKey> keys;
  keys.reserve(entries.size());
  for (const auto& entry : entries) keys.push_back(MakeSortKey(*entry, column));
  const bool byText = column >= 2 && column <= 4;
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const SortKey& x = keys[ascending ? a : b];
    const SortKey& y = keys[ascending ? b : a];
    return byText ? CompareTextNoCase(x.text, y.text) < 0 : x.number < y.number;
  });
  std::vector<std::unique_ptr<CPublicDirEntry>> sorted;
  sorted.reserve(entries.size());
  for (std::size_t i : order) sorted.push_back(std::move(entries[i]));
  entries = std::move(sorted);
}

CPublicDirTable::CPublicDirTable() : CTableModule(TK_PUBLIC_DIRECTORY, TableKindInfo{.rootTextId = kRootTextId, .leafImage = kLeafImage, .asksProfile = false, .eraseTitleId = 462, .eraseQuestionId = 463, .eraseReferenceType = kKeyTypePublicDirectory}) { sortColumn = 1; }

std::vector<ModuleMenuRow> CPublicDirTable::RootMenuRows() const {
  return {{0, kCmdDirAdd, 105}, {1, 0, 0}, {0, kCmdDirDigits, 459}, {1, 0, 0}, {0, kCmdDirShow, 1185}};
}

std::vector<ModuleMenuRow> CPublicDirTable::LeafMenuRows() const {
  return {{0, kCmdDirErase, 114}, {0, kCmdDirModify, 115}};
}

void CPublicDirTable::Init() {
  Records().RefreshPrefix();
  CTableModule::Init();  // the root and both menus
  RefreshList(true);
}

void CPublicDirTable::RefreshList(bool withLeaves) {
  Records().RefreshPrefix();
  int column = sortColumn;
  bool ascending = sortAscending;
  if (CTab* tab = TheTab()) {
    tab->ShowTable(TK_PUBLIC_DIRECTORY, 0, kRootTextId, nullptr);
    const TableSortState& state = tab->SortState(TK_PUBLIC_DIRECTORY, 0);
    if (state.direction != 0) {
      column = state.sortColumn;
      ascending = state.direction != platform::kSortDescending;
    }
  }
  FillRows(column, ascending, withLeaves);
}

void CPublicDirTable::FillRows(int column, bool ascending, bool withLeaves) {
  // 1. The selected entries, by index.
  const std::vector<std::uint16_t> selected = SelectedKeys();
  sortColumn = column;
  sortAscending = ascending;
  CPublicDirRecords& records = Records();
  if (CTab* tab = TheTab()) {
    // 2.-5. The rows again, in the order asked for.
    tab->SetSortMark(TK_PUBLIC_DIRECTORY, column, ascending ? platform::kSortAscending : platform::kSortDescending);
    tab->DeleteAllRows();
    SortPublicDirEntries(records.RecordsToSort(), column, ascending);
    int row = 0;
    for (const auto& entry : records.Records()) {
      tab->InsertRow(row, -1);
      const std::vector<std::string> texts = PublicDirRowTexts(*entry);
      for (std::size_t c = 0; c < texts.size(); ++c)
        if (!texts[c].empty()) tab->SetCellText(row, static_cast<int>(c + 1), texts[c]);
      ++row;
    }
  }
  // 6. The leaves in the new order, keeping the selected entries.
  if (withLeaves) {
    records.RefreshPrefix();
    FillTree(std::vector<std::uint32_t>(selected.begin(), selected.end()));
  }
}

void CPublicDirTable::FillTree(const std::vector<std::uint32_t>& keys) {
  Records().RefreshPrefix();
  leafKeys_.clear();
  leafKeys_.reserve(Records().Count());
  for (const auto& entry : Records().Records()) leafKeys_.push_back(entry->index);
  CTableModule::FillTree(keys);
}

void CPublicDirTable::RemoveAll() {
  leafKeys_.clear();
  CTableModule::RemoveAll();
}

std::uint32_t CPublicDirTable::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? leafKeys_[static_cast<std::size_t>(leaf)] : 0;
}

std::string CPublicDirTable::LeafText(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return {};
  const auto label = Records().Label(leafKeys_[static_cast<std::size_t>(leaf)]);
  return label ? platform::Cp1252ToUtf8(*label) : std::string();
}

int CPublicDirTable::LeafImage(int /*leaf*/) const { return kLeafImage; }

std::optional<EraseKind> CPublicDirTable::EraseEntry() {
  EraseKind kind = EraseKindTemplate(TK_PUBLIC_DIRECTORY);
  kind.selectedKeys = [this] { return SelectedKeys(); };
  kind.fill = [this](QListWidget* list) {
    for (const std::string& label : SelectedLabels()) list->addItem(QString::fromStdString(label));
  };
  kind.label = [](std::uint16_t key) -> std::optional<std::string> {
    const auto label = Records().Label(key);
    if (!label) return std::nullopt;
    return platform::Cp1252ToUtf8(*label);
  };
  kind.eraseOne = [](std::uint16_t key, EraseOutcome&) { return Records().Remove(key); };
  kind.afterwards = [](const EraseOutcome&) {
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_PUBLIC_DIRECTORY, 1);
    store::NotifyPbxTableChanged(kPublicDirChanged, 0);
  };
  return kind;
}

// ---- Selection ----

std::vector<std::uint16_t> CPublicDirTable::SelectedKeys() const {
  std::vector<std::uint16_t> keys;
  CTree* tree = TheTree();
  if (!tree) return keys;
  const CPublicDirRecords& records = Records();
  for (int leaf : tree->GetSelectedIndices(TK_PUBLIC_DIRECTORY)) {
    if (leaf < 0 || leaf >= LeafCount()) continue;
    const std::uint16_t index = leafKeys_[static_cast<std::size_t>(leaf)];
    if (records.FindByKey(index)) keys.push_back(index);
  }
  return keys;
}

std::vector<std::string> CPublicDirTable::SelectedLabels() const {
  std::vector<std::string> labels;
  for (std::uint16_t index : SelectedKeys())
    if (const auto label = Records().Label(index)) labels.push_back(platform::Cp1252ToUtf8(*label));
  return labels;
}

// ---- Menus ----

void CPublicDirTable::SetEnabled(unsigned command, bool enabled) {
  if (QAction* action = FindMenuCommand(leafMenu, command)) action->setEnabled(enabled);
  if (QAction* action = FindMenuCommand(rootMenu, command)) action->setEnabled(enabled);
}

bool CPublicDirTable::IsMenuCommandEnabled(unsigned command) const {
  QAction* action = FindMenuCommand(leafMenu, command);
  if (!action) action = FindMenuCommand(rootMenu, command);
  return action && action->isEnabled();
}

void CPublicDirTable::UpdateMenus() {
  const std::size_t selected = SelectedKeys().size();
  SetEnabled(kCmdDirShow, !IsShown());
  // Add while the directory has room; Modify for one entry.
  SetEnabled(kCmdDirAdd, Records().Count() < CPublicDirRecords::kMaxEntries);
  SetEnabled(kCmdDirModify, selected == 1);
  SetEnabled(kCmdDirDigits, true);
  SetEnabled(kCmdDirErase, selected > 0);
}

void CPublicDirTable::TrackMenu(bool isLeaf, int x, int y) {
  UpdateMenus();
  CTableModule::TrackMenu(isLeaf, x, y);
}

void CPublicDirTable::OnOpenItem(int /*leafIndex*/) {
  // A double click modifies the one selected entry.
  if (SelectedKeys().size() == 1) OnCommand(kCmdDirModify);
}

bool CPublicDirTable::OnCommand(unsigned command) {
  switch (command) {
    case kCmdDirErase:
      if (!SelectedKeys().empty()) RunEraseDialog(TK_PUBLIC_DIRECTORY);
      return true;
    case kCmdDirAdd:
      if (Records().Count() < CPublicDirRecords::kMaxEntries) {
        CModDir dialog(true, store::WaitMainWindow());
        dialog.DoModal();
      }
      return true;
    case kCmdDirModify:
      if (SelectedKeys().size() == 1) {
        CModDir dialog(false, store::WaitMainWindow());
        dialog.DoModal();
      }
      return true;
    case kCmdDirDigits: {
      CDirIdLen dialog(store::WaitMainWindow());
      dialog.DoModal();
      return true;
    }
    case kCmdDirShow:
      theApp().SelectedTableKind = TK_PUBLIC_DIRECTORY;
      ShowTableFamily(TK_PUBLIC_DIRECTORY);
      return true;
    default:
      return false;
  }
}
