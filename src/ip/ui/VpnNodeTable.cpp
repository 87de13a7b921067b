/*
 * Presents the VPN nodes of the configuration image as tree leaves and list rows, and runs the
 * add, modify and erase commands on them. Rows and leaves share one index into shown_, the node
 * ids that CollectLeaves gathers; ShownAt turns an index back into a record whenever a text is
 * needed. A sort reorders the records themselves and then refills shown_. EraseOne handles one key
 * and notes in two flags which other tables AfterErase has to refresh.
 */
#include "ip/ui/VpnNodeTable.h"

#include "image/ConfigImage.h"
#include "ip/ui/ModVPN.h"
#include "kit/ModuleHost.h"
#include "kit/ViewHooks.h"
#include "platform/PbxText.h"
#include "platform/Messages.h"
#include "rules/DestLabels.h"
#include "rules/NodeDeletions.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr int kVpnLeafImage = 10;

CNetworkNodeRecords& VpnTableNodes() { return TheConfigImage().networkNodes; }

int VpnSign(long long value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

}  // namespace

// Null also when the module hosted for TK_VPN has another type, since the dynamic_cast then fails.
CVpnNodeTable* ConfigVpnNodeTable() {
  return dynamic_cast<CVpnNodeTable*>(HostedModule(TK_VPN));
}

std::string VpnNodeCellText(const CNetNodeRec& node, int column) {
  switch (column) {
    case 1: return std::to_string(node.GetNumber());
    case 2: return node.name.ToUi();
    case 3: return node.phone;
    case 4: return PbxText::Held(FormatRouteName(node.selection)).ToUi();
    default: return {};
  }
}

// Column 1 shows GetNumber() but is ordered by id, through the default case, as is a column
// without a case. Ids 3 and 12 give -9, which VpnSign reduces to -1.
int CompareVpnNodeRows(const CNetNodeRec& a, const CNetNodeRec& b, int column) {
  switch (column) {
    case 2: return VpnSign(CompareTextNoCase(a.name.Bytes(), b.name.Bytes()));
    case 3: return VpnSign(CompareTextNoCase(a.phone, b.phone));
    case 4: return VpnSign(CompareTextNoCase(FormatRouteName(a.selection), FormatRouteName(b.selection)));
    default: return VpnSign(static_cast<long long>(a.id) - b.id);
  }
}

std::vector<TabColumnSet> VpnColumnSets() {
  // The blank run takes column 0, so Id to Selection fall on columns 1 to 4, the numbers that
  // VpnNodeCellText and CompareVpnNodeRows switch on; a new column order must be made in all
  // three.
  return {MakeColumnSet(TK_VPN, 0, 1, platform::kSortAscending,
                        {kBlankColumn,
                         {129, 50, kRightAligned},    // Id
                         {132, 180, kLeftAligned},    // Name
                         {945, 210, kLeftAligned},    // Phone number
                         {460, 105, kLeftAligned}})};  // Selection
}

CVpnNodeTable::CVpnNodeTable()
    : CTableModule(TK_VPN, TableKindInfo{.rootTextId = 942,  // Virtual private network
                                         .leafImage = kVpnLeafImage,
                                         .eraseTitleId = 947,       // Network nodes erase
                                         .eraseQuestionId = 948}) {}

std::vector<ModuleMenuRow> CVpnNodeTable::RootMenuRows() const {
  return {{0, ID_ADD, 105}, {1}, {0, ID_SHOW, 1185, menurules::NotShown}};  // Add, Show
}

std::vector<ModuleMenuRow> CVpnNodeTable::LeafMenuRows() const {
  return {{0, ID_ERASE, 114, menurules::AnySelected}, {0, ID_MODIFY, 115, menurules::OneSelected}};  // Erase, Modify
}

void CVpnNodeTable::SortRecords(int /*view*/, int column, bool ascending) {
  VpnTableNodes().SortRecords([&](auto& records) { SortByColumn(records, CompareVpnNodeRows, column, ascending); });
  // shown_ still holds the ids in the old order here; without this call the rows would not follow
  // the sort.
  CollectLeaves();
}

void CVpnNodeTable::CollectLeaves() {
  shown_.clear();
  for (const CNetNodeRec* node : VpnTableNodes().VpnNodes()) shown_.push_back(node->id);
}

const CNetNodeRec* CVpnNodeTable::ShownAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= shown_.size()) return nullptr;
  return VpnTableNodes().FindByKey(shown_[static_cast<std::size_t>(index)]);
}

int CVpnNodeTable::RowCount() const { return static_cast<int>(shown_.size()); }

std::string CVpnNodeTable::CellText(int row, int column) const {
  const CNetNodeRec* node = ShownAt(row);
  return node ? VpnNodeCellText(*node, column) : std::string();
}

int CVpnNodeTable::LeafCount() const { return static_cast<int>(shown_.size()); }

std::uint32_t CVpnNodeTable::LeafKey(int leaf) const {
  return leaf >= 0 && static_cast<std::size_t>(leaf) < shown_.size() ? shown_[static_cast<std::size_t>(leaf)] : 0;
}

std::string CVpnNodeTable::LeafText(int leaf) const {
  const CNetNodeRec* node = ShownAt(leaf);
  return node ? node->FormatLabel().ToUi() : std::string();
}

bool CVpnNodeTable::OnTableCommand(unsigned command) {
  if (command == ID_ADD) {
    CModVPN dialog(true, 0, TableRefresh(ConfigVpnNodeTable(), TreeMessageTarget()));
    dialog.DoModal();
    return true;
  }
  if (command == ID_MODIFY) {
    const std::vector<std::uint16_t> keys = SelectedKeys();
    // Without exactly one selected node no dialog opens, yet the command counts as handled.
    if (keys.size() != 1) return true;
    CModVPN dialog(false, keys.front(), TableRefresh(ConfigVpnNodeTable(), TreeMessageTarget()));
    dialog.DoModal();
    return true;
  }
  return false;
}

std::optional<std::string> CVpnNodeTable::EraseLabel(std::uint16_t key) const {
  const auto label = VpnTableNodes().Label(key);
  if (!label) return std::nullopt;
  return label->ToUi();
}

bool CVpnNodeTable::EraseOne(std::uint16_t key, EraseOutcome& /*outcome*/) {
  NodeObjectsRemoved removed;
  const bool done = DeleteNodeObjects({key}, removed);
  // The flags gather over the keys of one erase, so a later node without extensions does not undo
  // an earlier one's mark. They are set even when done is false, as some objects may have gone
  // before the failure.
  removedExtensions_ = removedExtensions_ || removed.extensions > 0;
  removedTrunkLines_ = removedTrunkLines_ || removed.trunkLines > 0;
  // The record goes last: if its objects could not be deleted, it stays and the result is false.
  return done && VpnTableNodes().DeleteRecord(key);
}

void CVpnNodeTable::AfterErase(const EraseOutcome& outcome) {
  if (removedExtensions_)
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_EXTENSIONS, 0);
  if (removedTrunkLines_)
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_TRUNK_LINES, 0);
  // Reset so that the next erase does not refresh these tables on account of this one.
  removedExtensions_ = removedTrunkLines_ = false;
  CTableModule::AfterErase(outcome);
}
