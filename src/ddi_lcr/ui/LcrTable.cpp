#include "ddi_lcr/ui/LcrTable.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <algorithm>
#include <array>

#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "shell/AppViews.h"
#include "kit/EraseDlg.h"
#include "kit/EraseTable.h"
#include "kit/NexaloApp.h"
#include "kit/PopupMenus.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "store/ConfigImage.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/DestLabels.h"

namespace {

constexpr unsigned kRootTextId = 760;  // Least cost routing

CLcrRecords& Records() { return TheConfigImage().lcr; }

std::string Utf8(const std::string& text) { return platform::Cp1252ToUtf8(text); }

// A carrier's line in the erase dialog: its name.
std::optional<std::string> EraseLine(std::uint16_t key) {
  const CLcrCarrier* carrier = Records().FindCarrier(key);
  if (!carrier) return std::nullopt;
  return Utf8(carrier->name);
}

}  // namespace

CLcrTable::CLcrTable() : CTableModule(TK_LEAST_COST_ROUTING, TableKindInfo{.rootTextId = kRootTextId, .eraseTitleId = 769, .eraseQuestionId = 770}) {
  sortColumn = 1;
  sortAscending = true;
}

CLcrTable* ConfigLcrTable() {
  CTree* tree = TheTree();
  return tree ? dynamic_cast<CLcrTable*>(tree->Module(TK_LEAST_COST_ROUTING)) : nullptr;
}

// ---- Labels and order ----

std::string CLcrTable::CarrierLeafText(const CLcrCarrier& carrier) {
  return std::to_string(CarrierNumber(carrier.key)) + "-" + carrier.name;
}

std::string CLcrTable::SelectionLabel(std::uint16_t selection) { return FormatRouteName(selection); }

void CLcrTable::SortCarriers(std::vector<std::unique_ptr<CLcrCarrier>>& carriers, int column, bool ascending) {
  if (column < 2 || column > 4) {
    std::stable_sort(carriers.begin(), carriers.end(), [ascending](const auto& a, const auto& b) {
      return ascending ? a->key < b->key : b->key < a->key;
    });
    return;
  }
  // The texts compared, built once per carrier.
  std::vector<std::pair<std::string, CLcrCarrier*>> keyed;
  keyed.reserve(carriers.size());
  for (auto& carrier : carriers) {
    std::string text = column == 2 ? carrier->name : column == 3 ? carrier->macro : SelectionLabel(carrier->selection);
    keyed.emplace_back(std::move(text), carrier.release());
  }
  std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
    const int c = CompareTextNoCase(a.first, b.first);
    return ascending ? c < 0 : c > 0;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) carriers[i].reset(keyed[i].second);
}

// ---- List and tree ----

void CLcrTable::Init() {
  CTableModule::Init();  // the root and both menus
  RefreshList(true);
}

void CLcrTable::RefreshList(bool withLeaves) {
  int column = sortColumn;
  bool ascending = sortAscending;
  if (CTab* tab = TheTab()) {
    tab->ShowTable(TK_LEAST_COST_ROUTING, 0, kRootTextId, nullptr);
    const TableSortState& state = tab->SortState(TK_LEAST_COST_ROUTING, 0);
    column = state.sortColumn;
    ascending = state.direction != platform::kSortDescending;
  }
  FillRows(column, ascending, withLeaves);
}

void CLcrTable::FillRows(int column, bool ascending, bool withLeaves) {
  // The selected carriers by key, so that a new order keeps them selected.
  std::vector<std::uint32_t> keys;
  if (CTree* tree = TheTree()) keys = tree->GetSelectedKeys(TK_LEAST_COST_ROUTING);
  sortColumn = column;
  sortAscending = ascending;
  SortCarriers(Records().CarriersToSort(), column, ascending);
  if (CTab* tab = TheTab()) {
    tab->DeleteAllRows();
    int row = 0;
    for (const auto& carrier : Records().Carriers()) {
      tab->InsertRow(row, -1);
      tab->SetCellText(row, 1, std::to_string(CarrierNumber(carrier->key)));
      tab->SetCellText(row, 2, Utf8(carrier->name));
      tab->SetCellText(row, 3, Utf8(carrier->macro));
      tab->SetCellText(row, 4, Utf8(SelectionLabel(carrier->selection)));
      ++row;
    }
  }
  if (withLeaves) FillTree(keys);
}

void CLcrTable::FillTree(const std::vector<std::uint32_t>& keys) {
  leafKeys_.clear();
  for (const auto& carrier : Records().Carriers()) leafKeys_.push_back(carrier->key);
  CTableModule::FillTree(keys);
}

std::uint32_t CLcrTable::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? leafKeys_[static_cast<std::size_t>(leaf)] : 0;
}

std::string CLcrTable::LeafText(int leaf) const {
  const CLcrCarrier* carrier = Records().FindCarrier(static_cast<std::uint16_t>(LeafKey(leaf)));
  return carrier ? Utf8(CarrierLeafText(*carrier)) : std::string();
}

void CLcrTable::RemoveAll() {
  // The records go too: before a least-cost-routing file or a table reset
  // only this part of the image is emptied.
  Records().Clear();
  leafKeys_.clear();
  keysToSelect.clear();
  CTableModule::RemoveAll();
}

// ---- Selection and menus ----

void CLcrTable::TakeSelectionFromTree() {
  if (CTree* tree = TheTree()) {
    selectedIndices = tree->GetSelectedIndices(TK_LEAST_COST_ROUTING);
    hasSelectedIndices = true;
  }
}

std::vector<std::uint16_t> CLcrTable::SelectedKeys() const {
  // Leaves name carriers by key: a carrier erased since the leaves were
  // built is no longer selected.
  std::vector<std::uint16_t> keys;
  for (int leaf : selectedIndices) {
    const auto key = static_cast<std::uint16_t>(LeafKey(leaf));
    if (leaf >= 0 && leaf < LeafCount() && Records().FindCarrier(key)) keys.push_back(key);
  }
  return keys;
}

void CLcrTable::RebuildMenus() {
  static constexpr std::array<PopupMenuItem, 5> kRootRows{{
      {0, kCmdLcrAddCarrier, 762},  // Add carrier
      {1, 0, 0},
      {0, kCmdLcrDialCodes, 763},  // Dialling codes
      {1, 0, 0},
      {0, kCmdLcrShow, 1185},  // Show
  }};
  static constexpr std::array<PopupMenuItem, 5> kLeafRows{{
      {0, ID_ERASE, 114},  // Erase
      {0, kCmdLcrModify, 115},  // Modify
      {1, 0, 0},
      {0, kCmdLcrScales, 761},     // Scales of charges
      {0, kCmdLcrFreeCalls, 1125},  // Gratis calls
  }};
  RebuildPopupMenu(rootMenu, kRootRows);
  RebuildPopupMenu(leafMenu, kLeafRows);
}

void CLcrTable::UpdateMenus() {
  const std::size_t count = SelectedKeys().size();
  const CNexaloApp& app = theApp();
  const bool shown = !app.EquipmentShown && app.TableFamily == TK_LEAST_COST_ROUTING;
  auto set = [this](unsigned command, bool enabled) {
    for (QMenu* menu : {rootMenu, leafMenu})
      if (QAction* action = FindMenuCommand(menu, command)) action->setEnabled(enabled);
  };
  set(kCmdLcrShow, !shown);
  set(ID_ERASE, count > 0);
  // The carrier, dialling-code, scale and free-call dialogs are not built yet.
  for (unsigned command : {kCmdLcrAddCarrier, kCmdLcrDialCodes, kCmdLcrModify, kCmdLcrScales, kCmdLcrFreeCalls})
    set(command, false);
}

void CLcrTable::TrackMenu(bool isLeaf, int x, int y) {
  TakeSelectionFromTree();
  UpdateMenus();
  CTableModule::TrackMenu(isLeaf, x, y);
}

void CLcrTable::OnOpenItem(int /*leafIndex*/) {
  // Opens the scales of charges of the one selected carrier once that dialog exists.
}

bool CLcrTable::OnCommand(unsigned command) {
  switch (command) {
    case ID_ERASE:
      TakeSelectionFromTree();
      if (!SelectedKeys().empty()) RunEraseDialog(TK_LEAST_COST_ROUTING);
      return true;
    case kCmdLcrShow:
      theApp().SelectedTableKind = TK_LEAST_COST_ROUTING;
      ShowTableFamily(TK_LEAST_COST_ROUTING);  // shows the tables and refreshes kind 12
      return true;
    default:
      return false;
  }
}

// ---- Erase ----

std::optional<EraseKind> CLcrTable::EraseEntry() {
  EraseKind kind = EraseKindTemplate(TK_LEAST_COST_ROUTING);
  kind.selectedKeys = [this] {
    TakeSelectionFromTree();
    return SelectedKeys();
  };
  kind.fill = [this](QListWidget* list) {
    if (!list) return;
    for (std::uint16_t key : SelectedKeys())
      if (const auto line = EraseLine(key)) list->addItem(QString::fromStdString(*line));
  };
  kind.label = EraseLine;
  kind.eraseOne = [](std::uint16_t key, EraseOutcome&) { return Records().RemoveCarrier(key); };
  kind.afterwards = [this](const EraseOutcome& outcome) {
    // An erase that stopped leaves the tree as it is: its leaves name the
    // carriers by key, and a carrier that is gone is no longer selected.
    if (!outcome.complete) return;
    keysToSelect.clear();
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_LEAST_COST_ROUTING, 1);
  };
  return kind;
}
