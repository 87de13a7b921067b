#include "trunks/ui/RouteTable.h"

#include <QListWidget>
#include <QMenu>
#include <algorithm>

#include "extensions/KeyReferences.h"
#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "platform/Texts.h"
#include "shell/AppViews.h"
#include "kit/EraseDlg.h"
#include "kit/EraseTable.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/ConfigImage.h"
#include "trunks/ui/KeyedListModule.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/DestLabels.h"

namespace {

constexpr unsigned kRootTextId = 537;  // Routes
constexpr int kLeafImage = 9;          // a way that forks
constexpr std::size_t kTrunkLinesTextMax = 1000;

CRouteRecords& Routes() { return TheConfigImage().routes; }

// The labels of the route's trunk lines that exist, joined by ", " (PBX
// text), at most 1000 characters.
std::string TrunkLinesText(const CRoute& route) {
  std::string text;
  for (std::uint16_t key : route.trunkLines) {
    const std::string label = FormatTrunkLineName(key);
    if (label == "?") continue;  // no such line
    if (!text.empty()) text += ", ";
    text += label;
    if (text.size() >= kTrunkLinesTextMax) break;
  }
  if (text.size() > kTrunkLinesTextMax) text.resize(kTrunkLinesTextMax);
  return text;
}

int Sign(long long value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

}  // namespace

std::vector<std::string> RouteRowTexts(const CRoute& route) {
  std::vector<std::string> texts(5);
  texts[1] = std::to_string(route.GetNumber());
  texts[2] = route.FormatType();
  if (route.maxCallsSet) texts[3] = std::to_string(route.maxCalls);
  texts[4] = platform::Cp1252ToUtf8(TrunkLinesText(route));
  return texts;
}

int CompareRoutes(const CRoute& a, const CRoute& b, int column) {
  switch (column) {
    case 1: return Sign(static_cast<long long>(a.key) - b.key);
    case 2: return Sign(static_cast<long long>(a.type) - b.type);
    case 3: return Sign(static_cast<long long>(a.maxCallsSet ? a.maxCalls : 0) - (b.maxCallsSet ? b.maxCalls : 0));
    case 4: return Sign(CompareTextNoCase(TrunkLinesText(a), TrunkLinesText(b)));
    default: return 0;
  }
}

std::vector<TabColumnSet> RouteColumnSets() {
  return {MakeColumnSet(TK_ROUTES, 0, 1, platform::kSortAscending,
                        {kBlankColumn,
                         {129, 60, kRightAligned},     // Id
                         {133, 100, kLeftAligned},     // Type
                         {506, 150, kRightAligned},    // Max outgoing calls
                         {491, 220, kLeftAligned}})};  // Trunk lines' list
}

CRouteTable::CRouteTable() : CTableModule(TK_ROUTES, TableKindInfo{.rootTextId = kRootTextId, .selectsOnInit = false, .eraseTitleId = 508, .eraseQuestionId = 509, .eraseReferenceType = kKeyTypeObject}) { sortColumn = 1; }

std::vector<ModuleMenuRow> CRouteTable::RootMenuRows() const {
  return {{0, kCmdRouteAdd, 105}, {1, 0, 0}, {0, kCmdRouteShow, 1185}};  // Add, Show
}

std::vector<ModuleMenuRow> CRouteTable::LeafMenuRows() const {
  return {{0, ID_ERASE, 114}, {0, kCmdRouteModify, 115}, {1, 0, 0}, {0, kCmdRouteTrunkLines, 491}};
}

void CRouteTable::RefreshList(bool withLeaves) {
  int column = sortColumn;
  bool ascending = sortAscending;
  if (CTab* tab = TheTab()) {
    tab->ShowTable(TK_ROUTES, 0, kRootTextId, nullptr);
    const TableSortState& state = tab->SortState(TK_ROUTES, 0);
    column = state.sortColumn;
    ascending = state.direction != platform::kSortDescending;
  }
  FillRows(column, ascending, withLeaves);
}

void CRouteTable::FillRows(int column, bool ascending, bool withLeaves) {
  const std::vector<std::uint16_t> selected = trunksui::SelectedLeafKeys(TK_ROUTES);
  sortColumn = column;
  sortAscending = ascending;
  auto& records = Routes().RecordsToSort();
  std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
    const int order = CompareRoutes(*a, *b, column);
    return ascending ? order < 0 : order > 0;
  });
  selectedIndices = trunksui::IndicesOfKeys(Routes().CollectKeys(), selected);
  if (CTab* tab = TheTab()) {
    tab->DeleteAllRows();
    int row = 0;
    for (const auto& route : Routes().Records()) {
      tab->InsertRow(row, -1);
      const std::vector<std::string> texts = RouteRowTexts(*route);
      for (std::size_t c = 1; c < texts.size(); ++c)
        if (!texts[c].empty()) tab->SetCellText(row, static_cast<int>(c), texts[c]);
      ++row;
    }
  }
  if (withLeaves) FillTree(std::vector<std::uint32_t>(selected.begin(), selected.end()));
}

void CRouteTable::TakeSelectionFromTree() {
  selectedIndices = trunksui::IndicesOfKeys(Routes().CollectKeys(), trunksui::SelectedLeafKeys(TK_ROUTES));
  hasSelectedIndices = true;
}

std::vector<std::uint16_t> CRouteTable::SelectedKeys() const {
  std::vector<std::uint16_t> keys;
  const auto& records = Routes().Records();
  for (int index : selectedIndices)
    if (index >= 0 && static_cast<std::size_t>(index) < records.size())
      keys.push_back(records[static_cast<std::size_t>(index)]->key);
  return keys;
}

void CRouteTable::EnableMenus() {
  const std::size_t count = SelectedKeys().size();
  trunksui::SetMenuCommandEnabled(rootMenu, leafMenu, kCmdRouteShow, !trunksui::ListShowsKind(TK_ROUTES));
  trunksui::SetMenuCommandEnabled(rootMenu, leafMenu, ID_ERASE, count > 0);
  // The route dialogs (new, modify, trunk lines of a route) come later.
  trunksui::SetMenuCommandEnabled(rootMenu, leafMenu, kCmdRouteAdd, false);
  trunksui::SetMenuCommandEnabled(rootMenu, leafMenu, kCmdRouteModify, false);
  trunksui::SetMenuCommandEnabled(rootMenu, leafMenu, kCmdRouteTrunkLines, false);
}

bool CRouteTable::IsMenuCommandEnabled(unsigned command) const {
  return trunksui::IsMenuCommandEnabled(rootMenu, leafMenu, command);
}

void CRouteTable::OnOpenItem(int /*leafIndex*/) {
  TakeSelectionFromTree();
  EnableMenus();
}

bool CRouteTable::OnCommand(unsigned command) {
  switch (command) {
    case ID_ERASE:
      TakeSelectionFromTree();
      if (!SelectedKeys().empty()) RunEraseDialog(TK_ROUTES);
      return true;
    case kCmdRouteShow:
      ShowTableFamily(TK_ROUTES);
      return true;
    default:
      return false;
  }
}

void CRouteTable::TrackMenu(bool isLeaf, int x, int y) {
  TakeSelectionFromTree();
  EnableMenus();
  CTableModule::TrackMenu(isLeaf, x, y);
}

std::optional<EraseKind> CRouteTable::EraseEntry() {
  EraseKind kind = EraseKindTemplate(TK_ROUTES);
  kind.selectedKeys = [this] {
    TakeSelectionFromTree();
    return SelectedKeys();
  };
  kind.fill = [this](QListWidget* list) {
    for (std::uint16_t key : SelectedKeys()) list->addItem(QString::number(key & 0xFCFF));
  };
  kind.label = [](std::uint16_t key) { return Routes().Label(key); };
  kind.eraseOne = [](std::uint16_t key, EraseOutcome&) { return Routes().Remove(key); };
  kind.afterwards = [](const EraseOutcome&) {
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_ROUTES, 1);
  };
  return kind;
}

int CRouteTable::LeafCount() const { return static_cast<int>(Routes().Count()); }

std::uint32_t CRouteTable::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? Routes().Records()[static_cast<std::size_t>(leaf)]->key : 0;
}

std::string CRouteTable::LeafText(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return {};
  return std::to_string(Routes().Records()[static_cast<std::size_t>(leaf)]->GetNumber());
}

int CRouteTable::LeafImage(int /*leaf*/) const { return kLeafImage; }
