/*
 * Presents the least-cost-routing carriers as leaves and list rows and runs their commands. Rows
 * are read from the image's carriers at each call, while leaves are a list of carrier keys taken
 * by CollectLeaves, so the two can differ until the leaves are collected again. Whatever acts on
 * the selection therefore goes through SelectedCarrierKeys, which drops keys without a carrier.
 * Sorting reorders the carriers inside the image, and rows and newly collected leaves both follow
 * that order.
 */
#include "ddi_lcr/ui/LcrTable.h"

#include <algorithm>

#include "ddi_lcr/ui/Gratis.h"
#include "ddi_lcr/ui/LcrPref.h"
#include "ddi_lcr/ui/LcrTarif.h"
#include "ddi_lcr/ui/NewCarr.h"
#include "kit/ModuleHost.h"
#include "kit/ViewHooks.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "rules/DdiLcrRules.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/DestLabels.h"

namespace {

constexpr unsigned kLcrRootTextId = 760;  // Least cost routing

CLcrRecords& Records() { return TheConfigImage().lcr; }

}  // namespace

CLcrTable::CLcrTable()
    : CTableModule(TK_LEAST_COST_ROUTING, TableKindInfo{.rootTextId = kLcrRootTextId,
                                                        .leafImage = kLeafImage,
                                                        .eraseTitleId = 769,  // Carrier L.C.R. erase
                                                        .eraseQuestionId = 770}) {
  // The list starts in ascending order of carrier number, column 1.
  lastSort = ListSort::Of(1, true);
}

// Null when no such module is hosted or the hosted one is of another class.
CLcrTable* ConfigLcrTable() {
  return dynamic_cast<CLcrTable*>(HostedModule(TK_LEAST_COST_ROUTING));
}

// ---- Labels and order ----

std::string CLcrTable::SelectionLabel(std::uint16_t selection) { return FormatRouteName(selection); }

// Only the pointers are reordered; the carriers themselves stay where they are.
void CLcrTable::SortCarriers(std::vector<const CLcrCarrier*>& carriers, int column, bool ascending) {
  if (column < 2 || column > 4) {
    std::stable_sort(carriers.begin(), carriers.end(), [ascending](const auto& a, const auto& b) {
      return ascending ? a->key < b->key : b->key < a->key;
    });
    return;
  }
  // The texts compared, built once per carrier.
  std::vector<std::pair<std::string, const CLcrCarrier*>> keyed;
  keyed.reserve(carriers.size());
  for (const CLcrCarrier* carrier : carriers) {
    std::string text = column == 2 ? carrier->name.Bytes() : column == 3 ? carrier->macro : SelectionLabel(carrier->selection);
    keyed.emplace_back(std::move(text), carrier);
  }
  // Descending turns the test round instead of reversing the result, so equal texts keep their
  // former order both ways. With 1 "Alpha", 2 "beta", 3 "ALPHA", ascending gives 1, 3, 2 and
  // descending 2, 1, 3.
  std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
    const int c = CompareTextNoCase(a.first, b.first);
    return ascending ? c < 0 : c > 0;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) carriers[i] = keyed[i].second;
}

// ---- List and tree ----

void CLcrTable::SortRecords(int /*view*/, int column, bool ascending) {
  // The records lend their own list to the callback, so the new order stays in the image after the
  // call.
  Records().SortCarriers([&](auto& carriers) { SortCarriers(carriers, column, ascending); });
}

int CLcrTable::RowCount() const { return static_cast<int>(Records().Carriers().size()); }

std::string CLcrTable::CellText(int row, int column) const {
  const auto& carriers = Records().Carriers();
  // A row outside the carriers, such as one asked for after an erase, gives an empty cell.
  if (row < 0 || row >= static_cast<int>(carriers.size())) return {};
  const CLcrCarrier& carrier = *carriers[static_cast<std::size_t>(row)];
  switch (column) {
    case 1: return std::to_string(CarrierNumber(carrier.key));
    case 2: return carrier.name.ToUi();
    case 3: return PbxText::Held(carrier.macro).ToUi();
    case 4: return PbxText::Held(SelectionLabel(carrier.selection)).ToUi();
    default: return {};
  }
}

void CLcrTable::CollectLeaves() {
  leafKeys_.clear();
  // The keys are taken in the order of the last sort; a later sort or erase does not reach them
  // until the leaves are collected again.
  for (const auto& carrier : Records().Carriers()) leafKeys_.push_back(carrier->key);
}

std::uint32_t CLcrTable::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? leafKeys_[static_cast<std::size_t>(leaf)] : 0;
}

std::string CLcrTable::LeafText(int leaf) const {
  const CLcrCarrier* carrier = Records().FindCarrier(static_cast<std::uint16_t>(LeafKey(leaf)));
  // A leaf may outlive its carrier, and then has an empty text.
  return carrier ? PbxText::Held(CLcrRecords::CarrierLabel(*carrier)).ToUi() : std::string();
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

std::vector<std::uint16_t> CLcrTable::SelectedCarrierKeys() const {
  // Leaves name carriers by key: a carrier erased since the leaves were
  // built is no longer selected.
  std::vector<std::uint16_t> keys;
  for (std::uint16_t key : SelectedKeys())
    if (Records().FindCarrier(key)) keys.push_back(key);
  return keys;
}

MenuState CLcrTable::CurrentMenuState() const {
  MenuState state = CTableModule::CurrentMenuState();
  // The menu rules count carriers that still exist, not leaves. With two leaves selected and one
  // of their carriers gone the count is 1, so Modify is offered.
  state.selected = SelectedCarrierKeys().size();
  return state;
}

std::vector<ModuleMenuRow> CLcrTable::RootMenuRows() const {
  return {
      {0, kCmdLcrAddCarrier, 762},  // Add carrier
      {1},
      {0, kCmdLcrDialCodes, 763},  // Dialling codes
      {1},
      {0, kCmdLcrShow, 1185, menurules::NotShown},  // Show
  };
}

std::vector<ModuleMenuRow> CLcrTable::LeafMenuRows() const {
  return {
      {0, ID_ERASE, 114, menurules::AnySelected},  // Erase
      {0, kCmdLcrModify, 115, menurules::OneSelected},  // Modify
      {1},
      {0, kCmdLcrScales, 761, menurules::OneSelected},      // Scales of charges
      {0, kCmdLcrFreeCalls, 1125, menurules::OneSelected},  // Gratis calls
  };
}

// ---- Dialogs ----

void CLcrTable::OnOpenItem(int /*leafIndex*/) {
  UpdateMenus();
  // Opening goes through the menu's own command, so both ways run the same code. With several
  // carriers selected nothing opens.
  if (SelectedCarrierKeys().size() == 1) OnCommand(kCmdLcrScales);
}

bool CLcrTable::OnTableCommand(unsigned command) {
  switch (command) {
    case kCmdLcrAddCarrier: {
      CNewCarr dialog(true, 0, TableRefresh(ConfigLcrTable(), TreeMessageTarget()));
      dialog.DoModal();
      return true;
    }
    case kCmdLcrDialCodes: {
      CLcrPref dialog;
      dialog.DoModal();
      return true;
    }
    case kCmdLcrModify:
    case kCmdLcrScales:
    case kCmdLcrFreeCalls:
      // These three need a carrier, so they leave the switch for the common selection check below.
      break;
    default:
      return false;
  }
  // The first selected carrier; its items are grey without one.
  const std::vector<std::uint16_t> keys = SelectedCarrierKeys();
  // The command is this table's even when there is no carrier to run it on, so it still counts as
  // handled.
  if (keys.empty()) return true;
  if (command == kCmdLcrModify) {
    CNewCarr dialog(false, keys.front(), TableRefresh(ConfigLcrTable(), TreeMessageTarget()));
    dialog.DoModal();
  } else if (command == kCmdLcrScales) {
    CLcrTarif dialog(keys.front());
    dialog.DoModal();
  } else {
    CGratis dialog(keys.front());
    dialog.DoModal();
  }
  return true;
}

// ---- Erase ----

std::optional<std::string> CLcrTable::EraseLabel(std::uint16_t key) const {
  const CLcrCarrier* carrier = Records().FindCarrier(key);
  // No value means that the carrier is gone, which differs from a carrier with an empty name.
  if (!carrier) return std::nullopt;
  return carrier->name.ToUi();
}

bool CLcrTable::EraseOne(std::uint16_t key, EraseOutcome& /*outcome*/) { return EraseCarrier(Records(), key); }

void CLcrTable::AfterErase(const EraseOutcome& outcome) {
  // An erase that stopped leaves the tree as it is: its leaves name the
  // carriers by key, and a carrier that is gone is no longer selected.
  if (!outcome.complete) return;
  // Keys waiting to be selected may name carriers just erased, so they are dropped before the
  // refresh is posted.
  keysToSelect.clear();
  PostRefresh(true);
}
