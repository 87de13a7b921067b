#include "trunks/ui/TrunkLineTable.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <algorithm>

#include "extensions/KeyReferences.h"
#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "platform/ui/ReportList.h"
#include "shell/AppViews.h"
#include "kit/EraseDlg.h"
#include "kit/NexaloApp.h"
#include "kit/PopupMenus.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/ConfigImage.h"
#include "system/PortLabel.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kRootTextId = 480;  // Trunk lines
constexpr int kImageLine = 7;
constexpr int kImageIpLine = 26;
constexpr int kRowImageLine = 0;
constexpr int kRowImageIpLine = 1;

CTrunkLineRecords& Records() { return TheConfigImage().trunkLines; }

std::string PortLabelOf(const CTrunkLine& line) { return FormatPortLabel(line.port.GetCard(), line.port.GetPort()); }

}  // namespace

int CompareTrunkLines(const CTrunkLine& a, const CTrunkLine& b, int column) {
  switch (column) {
    case 1:
    case 2: {
      const unsigned nodeA = CardNumberOfKey(a.key), nodeB = CardNumberOfKey(b.key);
      if (nodeA != nodeB) return nodeA < nodeB ? -1 : 1;
      const unsigned idA = PortNumberOfKey(a.key), idB = PortNumberOfKey(b.key);
      return idA == idB ? 0 : idA < idB ? -1 : 1;
    }
    case 3:
      return CompareTextNoCase(PortLabelOf(a), PortLabelOf(b));
    default:
      return static_cast<int>(a.IsIpLine()) - static_cast<int>(b.IsIpLine());
  }
}

void SortTrunkLines(std::vector<std::unique_ptr<CTrunkLine>>& records, int column, bool ascending) {
  std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
    const int order = CompareTrunkLines(*a, *b, column);
    return ascending ? order < 0 : order > 0;
  });
}

std::vector<std::string> TrunkLineRowTexts(const CTrunkLine& line) {
  return {std::string(), std::to_string(CardNumberOfKey(line.key)), std::to_string(PortNumberOfKey(line.key)),
          PortLabelOf(line)};
}

CTrunkLineTable::CTrunkLineTable() : CTableModule(TK_TRUNK_LINES, kRootTextId, true) {}

CTrunkLineTable::~CTrunkLineTable() = default;

std::vector<PopupMenuItem> CTrunkLineTable::RootMenuRows() const {
  return {{0, kCmdTrunkLineAdd, 105}, {1, 0, 0}, {0, kCmdTrunkLineShow, 1185}};
}

std::vector<PopupMenuItem> CTrunkLineTable::LeafMenuRows() const {
  return {{0, kCmdTrunkLineErase, 114}, {0, kCmdTrunkLineModify, 115}, {1, 0, 0}, {0, kCmdTrunkLineOptions, 119}};
}

void CTrunkLineTable::Init() {
  CTableModule::Init();
  RefreshList(false);
}

void CTrunkLineTable::RefreshList(bool withLeaves) {
  int column = sortColumn;
  bool ascending = sortAscending;
  if (CTab* tab = TheTab()) {
    tab->ShowTable(TK_TRUNK_LINES, 0, kRootTextId, nullptr);
    const TableSortState& state = tab->SortState(TK_TRUNK_LINES, 0);
    column = state.sortColumn;
    ascending = state.direction == platform::kSortAscending;
  }
  FillRows(column, ascending, withLeaves);
}

void CTrunkLineTable::FillRows(int column, bool ascending, bool withLeaves) {
  TakeSelectionFromTree();
  const std::vector<std::uint16_t> keys = SelectedKeys();
  sortColumn = column;
  sortAscending = ascending;
  CTab* tab = TheTab();
  if (tab) {
    tab->DeleteAllRows();
    // The records follow the order the list shows.
    SortTrunkLines(Records().RecordsToSort(), column, ascending);
    int row = 0;
    for (const auto& line : Records().Records()) {
      tab->InsertRow(row, line->IsIpLine() ? kRowImageIpLine : kRowImageLine);
      const std::vector<std::string> texts = TrunkLineRowTexts(*line);
      for (std::size_t c = 1; c < texts.size(); ++c) tab->SetCellText(row, static_cast<int>(c), texts[c]);
      ++row;
    }
    // The selection names the same lines at their new places.
    const auto index = Records().IndexByKey();
    selectedIndices.clear();
    for (std::uint16_t key : keys) selectedIndices.push_back(index.at(key));
  }
  if (withLeaves) FillTree(std::vector<std::uint32_t>(keys.begin(), keys.end()));
}

void CTrunkLineTable::TakeSelectionFromTree() {
  CTree* tree = TheTree();
  if (!tree) return;
  // The leaves name their lines by key: a leaf order the records have left
  // behind (a sort not yet shown in the tree) still names the right lines.
  const auto index = Records().IndexByKey();
  selectedIndices.clear();
  for (std::uint32_t key : tree->GetSelectedKeys(TK_TRUNK_LINES)) {
    auto it = index.find(static_cast<std::uint16_t>(key));
    if (it != index.end()) selectedIndices.push_back(it->second);
  }
  hasSelectedIndices = true;
}

std::vector<CTrunkLine*> CTrunkLineTable::SelectedRecords() const {
  std::vector<CTrunkLine*> selected;
  const auto& records = Records().Records();
  for (int index : selectedIndices)
    if (index >= 0 && index < static_cast<int>(records.size()))
      selected.push_back(records[static_cast<std::size_t>(index)].get());
  return selected;
}

std::vector<std::uint16_t> CTrunkLineTable::SelectedKeys() const {
  std::vector<std::uint16_t> keys;
  for (const CTrunkLine* line : SelectedRecords()) keys.push_back(line->key);
  return keys;
}

void CTrunkLineTable::FillSelectedListBox(QListWidget* list) const {
  if (!list) return;
  for (const CTrunkLine* line : SelectedRecords())
    list->addItem(QString::fromStdString(platform::Cp1252ToUtf8(line->FormatName(false))));
}

void CTrunkLineTable::SetEnabled(unsigned command, bool enabled) {
  if (QAction* action = FindMenuCommand(leafMenu, command)) action->setEnabled(enabled);
  if (QAction* action = FindMenuCommand(rootMenu, command)) action->setEnabled(enabled);
}

bool CTrunkLineTable::IsMenuCommandEnabled(unsigned command) const {
  QAction* action = FindMenuCommand(leafMenu, command);
  if (!action) action = FindMenuCommand(rootMenu, command);
  return action && action->isEnabled();
}

void CTrunkLineTable::UpdateMenus() {
  const std::size_t count = SelectedRecords().size();
  const CNexaloApp& app = theApp();
  // The new-line and modify dialogs and the options page come later: their
  // items stay grey until then.
  SetEnabled(kCmdTrunkLineAdd, false);
  SetEnabled(kCmdTrunkLineModify, false);
  SetEnabled(kCmdTrunkLineOptions, false);
  SetEnabled(kCmdTrunkLineErase, count > 0);
  SetEnabled(kCmdTrunkLineShow, !(app.EquipmentShown == 0 && app.TableFamily == TK_TRUNK_LINES));
}

void CTrunkLineTable::TrackMenu(bool isLeaf, int x, int y) {
  TakeSelectionFromTree();
  UpdateMenus();
  CTableModule::TrackMenu(isLeaf, x, y);
}

void CTrunkLineTable::OnOpenItem(int /*leafIndex*/) {
  TakeSelectionFromTree();
  UpdateMenus();
  if (SelectedRecords().size() == 1 && IsMenuCommandEnabled(kCmdTrunkLineModify)) OnCommand(kCmdTrunkLineModify);
}

bool CTrunkLineTable::OnCommand(unsigned command) {
  switch (command) {
    case kCmdTrunkLineErase:
      TakeSelectionFromTree();
      if (!SelectedRecords().empty()) RunEraseDialog(TK_TRUNK_LINES);
      return true;
    case kCmdTrunkLineShow:
      theApp().SelectedTableKind = TK_TRUNK_LINES;
      ShowTableFamily(TK_TRUNK_LINES);
      return true;
    case kCmdTrunkLineAdd:
    case kCmdTrunkLineModify:
    case kCmdTrunkLineOptions:
      return true;  // their dialogs are not built yet (the items are grey)
    default:
      return false;
  }
}

void CTrunkLineTable::RemoveAll() { CTableModule::RemoveAll(); }

int CTrunkLineTable::LeafCount() const { return static_cast<int>(Records().Count()); }

std::uint32_t CTrunkLineTable::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? Records().Records()[static_cast<std::size_t>(leaf)]->key : 0;
}

std::string CTrunkLineTable::LeafText(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return {};
  return platform::Cp1252ToUtf8(Records().Records()[static_cast<std::size_t>(leaf)]->FormatName(false));
}

int CTrunkLineTable::LeafImage(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return kImageLine;
  return Records().Records()[static_cast<std::size_t>(leaf)]->IsIpLine() ? kImageIpLine : kImageLine;
}

std::optional<EraseKind> CTrunkLineTable::EraseEntry() {
  EraseKind kind = EraseKindTemplate(TK_TRUNK_LINES);
  kind.selectedKeys = [this] {
    TakeSelectionFromTree();
    return SelectedKeys();
  };
  kind.fill = [this](QListWidget* list) { FillSelectedListBox(list); };
  kind.label = [](std::uint16_t key) -> std::optional<std::string> {
    const auto label = Records().Label(key);
    if (!label) return std::nullopt;
    return platform::Cp1252ToUtf8(*label);
  };
  kind.eraseOne = [](std::uint16_t key, EraseOutcome&) { return Records().RemoveLine(key); };
  kind.afterwards = [this](const EraseOutcome&) {
    selectedIndices.clear();
    keysToSelect.clear();
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REBUILD_TREE, 0, 0);
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_TRUNK_LINES, 1);
  };
  return kind;
}

CTrunkLineTable* ConfigTrunkLineTable() {
  CTree* tree = TheTree();
  return tree ? dynamic_cast<CTrunkLineTable*>(tree->Module(TK_TRUNK_LINES)) : nullptr;
}
