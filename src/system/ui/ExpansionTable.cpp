#include "system/ui/ExpansionTable.h"

#include <QListWidget>
#include <algorithm>

#include "connection/LinkState.h"
#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "shell/AppViews.h"
#include "kit/EraseDlg.h"
#include "kit/EraseTable.h"
#include "kit/Tab.h"
#include "store/ConfigImage.h"
#include "system/PortLookups.h"
#include "system/ui/NewExp.h"
#include "trunks/ui/KeyedListModule.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kRootTextId = 1785;  // Expansions
constexpr int kLeafImage = 4;

CExpansionRecords& Expansions() { return TheConfigImage().expansions; }

int Sign(long long value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

std::string SystemTypeName(int type) {
  const auto& names = TheConfigImage().equipment.model.systemTypeName;
  return type >= 0 && static_cast<std::size_t>(type) < names.size() ? names[static_cast<std::size_t>(type)] : "?";
}

std::string DottedAddress(std::uint32_t address) {
  return std::to_string(address >> 24 & 0xFF) + "." + std::to_string(address >> 16 & 0xFF) + "." +
         std::to_string(address >> 8 & 0xFF) + "." + std::to_string(address & 0xFF);
}

}  // namespace

std::vector<std::string> ExpansionRowTexts(const CExpansion& exp) {
  return {std::string(), std::to_string(exp.Number()), platform::Cp1252ToUtf8(exp.name), DottedAddress(exp.ipAddress),
          SystemTypeName(exp.type)};
}

int CompareExpansions(const CExpansion& a, const CExpansion& b, int column) {
  switch (column) {
    case 1: return Sign(static_cast<long long>(a.Number()) - b.Number());
    case 2: return Sign(CompareTextNoCase(a.name, b.name));
    case 3: return Sign(static_cast<long long>(a.ipAddress) - b.ipAddress);
    case 4: return Sign(static_cast<long long>(a.type) - b.type);
    default: return 0;
  }
}

std::vector<TabColumnSet> ExpansionColumnSets() {
  return {MakeColumnSet(TK_EXPANSIONS, 0, 1, platform::kSortAscending,
                        {kBlankColumn,
                         {129, 60, kRightAligned},    // Id
                         {132, 140, kLeftAligned},    // Name
                         {582, 100, kLeftAligned},    // IP address
                         {133, 130, kLeftAligned}})};  // Type
}

CExpansionTable::CExpansionTable() : CTableModule(TK_EXPANSIONS, TableKindInfo{.rootTextId = kRootTextId, .opensLeaves = false, .eraseTitleId = 1794, .eraseQuestionId = 1795}) { sortColumn = 1; }

std::vector<ModuleMenuRow> CExpansionTable::RootMenuRows() const {
  return {{0, kCmdExpansionAdd, 105}, {1, 0, 0}, {0, kCmdExpansionShow, 1185}};  // Add, Show
}

std::vector<ModuleMenuRow> CExpansionTable::LeafMenuRows() const { return {{0, ID_ERASE, 114}}; }

void CExpansionTable::Init() {
  CTableModule::Init();
  RefreshList(true);
}

void CExpansionTable::RefreshList(bool withLeaves) {
  int column = sortColumn;
  bool ascending = sortAscending;
  if (CTab* tab = TheTab()) {
    tab->ShowTable(TK_EXPANSIONS, 0, kRootTextId, nullptr);
    const TableSortState& state = tab->SortState(TK_EXPANSIONS, 0);
    column = state.sortColumn;
    ascending = state.direction != platform::kSortDescending;
  }
  FillRows(column, ascending, withLeaves);
}

void CExpansionTable::FillRows(int column, bool ascending, bool withLeaves) {
  const std::vector<std::uint16_t> selected = trunksui::SelectedLeafKeys(TK_EXPANSIONS);
  sortColumn = column;
  sortAscending = ascending;
  auto& records = Expansions().RecordsToSort();
  std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
    const int order = CompareExpansions(*a, *b, column);
    return ascending ? order < 0 : order > 0;
  });
  selectedIndices = trunksui::IndicesOfKeys(Expansions().CollectKeys(), selected);
  if (CTab* tab = TheTab()) {
    tab->DeleteAllRows();
    int row = 0;
    for (const auto& exp : Expansions().Records()) {
      tab->InsertRow(row, -1);
      const std::vector<std::string> texts = ExpansionRowTexts(*exp);
      for (std::size_t c = 1; c < texts.size(); ++c)
        if (!texts[c].empty()) tab->SetCellText(row, static_cast<int>(c), texts[c]);
      ++row;
    }
  }
  if (withLeaves) FillTree(std::vector<std::uint32_t>(selected.begin(), selected.end()));
}

void CExpansionTable::TakeSelectionFromTree() {
  selectedIndices = trunksui::IndicesOfKeys(Expansions().CollectKeys(), trunksui::SelectedLeafKeys(TK_EXPANSIONS));
  hasSelectedIndices = true;
}

std::vector<std::uint16_t> CExpansionTable::SelectedKeys() const {
  std::vector<std::uint16_t> keys;
  const auto& records = Expansions().Records();
  for (int index : selectedIndices)
    if (index >= 0 && static_cast<std::size_t>(index) < records.size())
      keys.push_back(records[static_cast<std::size_t>(index)]->id);
  return keys;
}

void CExpansionTable::EnableMenus() {
  const bool unit = IsSystemType10_12();
  trunksui::SetMenuCommandEnabled(rootMenu, leafMenu, kCmdExpansionAdd, !unit && !connection::IsConnected());
  trunksui::SetMenuCommandEnabled(rootMenu, leafMenu, kCmdExpansionShow, !unit && !trunksui::ListShowsKind(TK_EXPANSIONS));
  trunksui::SetMenuCommandEnabled(rootMenu, leafMenu, ID_ERASE, !unit && !SelectedKeys().empty());
}

bool CExpansionTable::IsMenuCommandEnabled(unsigned command) const {
  return trunksui::IsMenuCommandEnabled(rootMenu, leafMenu, command);
}

void CExpansionTable::OnOpenItem(int /*leafIndex*/) { TakeSelectionFromTree(); }

bool CExpansionTable::OnCommand(unsigned command) {
  switch (command) {
    case kCmdExpansionAdd: {
      CNewExp dialog;
      dialog.DoModal();
      return true;
    }
    case ID_ERASE:
      TakeSelectionFromTree();
      if (!SelectedKeys().empty()) RunEraseDialog(TK_EXPANSIONS);
      return true;
    case kCmdExpansionShow:
      ShowTableFamily(TK_EXPANSIONS);
      return true;
    default:
      return false;
  }
}

void CExpansionTable::TrackMenu(bool isLeaf, int x, int y) {
  TakeSelectionFromTree();
  EnableMenus();
  CTableModule::TrackMenu(isLeaf, x, y);
}

std::optional<EraseKind> CExpansionTable::EraseEntry() {
  EraseKind kind = EraseKindTemplate(TK_EXPANSIONS);
  kind.selectedKeys = [this] {
    TakeSelectionFromTree();
    return SelectedKeys();
  };
  kind.fill = [this](QListWidget* list) {
    for (std::uint16_t key : SelectedKeys())
      if (auto label = Expansions().Label(key)) list->addItem(QString::fromStdString(platform::Cp1252ToUtf8(*label)));
  };
  kind.label = [](std::uint16_t key) -> std::optional<std::string> {
    if (auto label = Expansions().Label(key)) return platform::Cp1252ToUtf8(*label);
    return std::nullopt;
  };
  kind.eraseOne = [](std::uint16_t key, EraseOutcome&) {
    return EraseExpansion(Expansions(), TheConfigImage().equipment.model, key);
  };
  kind.afterwards = [this](const EraseOutcome&) {
    keysToSelect.clear();
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_EXPANSIONS, 1);
    if (ViewHooks().setEquipmentCabinet) ViewHooks().setEquipmentCabinet(0);  // back to the system's own
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REBUILD_TREE, 0, 0);
  };
  return kind;
}

int CExpansionTable::LeafCount() const { return static_cast<int>(Expansions().Count()); }

std::uint32_t CExpansionTable::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? Expansions().Records()[static_cast<std::size_t>(leaf)]->id : 0;
}

std::string CExpansionTable::LeafText(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return {};
  return platform::Cp1252ToUtf8(Expansions().Records()[static_cast<std::size_t>(leaf)]->FormatLabel());
}

int CExpansionTable::LeafImage(int /*leaf*/) const { return kLeafImage; }
