/*
 * Presents the web relays of the configuration image as tree leaves and list rows, and opens the
 * dialogs that add and modify them or edit the pulse durations. No list of its own is kept: a row
 * or leaf index is directly a position in the image's records, which RelayAt checks and resolves.
 * Sorting therefore reorders the records, and rows and leaves follow at once. Commands and erases
 * work with relay ids instead, which do not change with the order.
 */
#include "ip/ui/WebRelayTable.h"

#include "image/ConfigImage.h"
#include "ip/ui/NewRelay.h"
#include "ip/ui/RelayTab.h"
#include "ui_helpers/DottedAddress.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kRelayRootTextId = 1825;  // Web relay
constexpr int kRelayLeafImage = 33;

CWebRelayRecords& TableRelays() { return TheConfigImage().webRelays; }

// The pointer is looked up anew for each cell or leaf, because a sort or an erase can put another
// relay at the same position. A position outside the records gives null, which the callers turn
// into an empty text or key 0.
const CWebRelayRec* RelayAt(int position) {
  const auto& records = TableRelays().Records();
  if (position < 0 || static_cast<std::size_t>(position) >= records.size()) return nullptr;
  return records[static_cast<std::size_t>(position)];
}

int RelaySign(long long value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

}  // namespace

std::string WebRelayCellText(const CWebRelayRec& relay, int column) {
  switch (column) {
    case 1: return std::to_string(relay.Number());
    case 2: return relay.name.ToUi();
    case 3: return FormatIpDotted(relay.address);
    case 4: return std::to_string(relay.port);
    default: return {};
  }
}

// Address and port are compared as numbers, not as the texts shown: port 80 comes before 5060, as
// -4980 becomes -1. The widening to long long keeps the sign right for large addresses: 3232235521
// minus 167772161 is 3064463360, too much for a 32-bit int.
int CompareWebRelays(const CWebRelayRec& a, const CWebRelayRec& b, int column) {
  switch (column) {
    case 1: return RelaySign(static_cast<long long>(a.id) - b.id);
    case 2: return RelaySign(CompareTextNoCase(a.name.Bytes(), b.name.Bytes()));
    case 3: return RelaySign(static_cast<long long>(a.address) - b.address);
    case 4: return RelaySign(static_cast<long long>(a.port) - b.port);
    default: return 0;
  }
}

std::vector<TabColumnSet> WebRelayColumnSets() {
  // The zero-width blank run is column 0, which puts Id to Port on columns 1 to 4 as
  // WebRelayCellText and CompareWebRelays number them.
  return {MakeColumnSet(TK_WEB_RELAY, 0, 1, platform::kSortAscending,
                        {kBlankColumn,
                         {129, 60, kRightAligned},   // Id
                         {132, 140, kLeftAligned},   // Name
                         {582, 100, kLeftAligned},   // IP address
                         {1031, 60, kLeftAligned}})};  // Port
}

CWebRelayTable::CWebRelayTable()
    : CTableModule(TK_WEB_RELAY, TableKindInfo{.rootTextId = kRelayRootTextId,
                                               .leafImage = kRelayLeafImage,
                                               .eraseTitleId = 1828,       // Web relays erase
                                               .eraseQuestionId = 1829}) {
  // The same start column as in WebRelayColumnSets; change the two together.
  lastSort.column = 1;
}

std::vector<ModuleMenuRow> CWebRelayTable::RootMenuRows() const {
  return {{0, ID_ADD, 105},                   // Add
          {1},
          {0, kCmdRelayDurations, 1830},      // Durations pulse table
          {1},
          {0, ID_SHOW, 1185, menurules::NotShown}};  // Show
}

std::vector<ModuleMenuRow> CWebRelayTable::LeafMenuRows() const {
  return {{0, ID_ERASE, 114, menurules::AnySelected}, {0, ID_MODIFY, 115, menurules::OneSelected}};
}

void CWebRelayTable::Init() {
  CTableModule::Init();
  RefreshList(true);
}

void CWebRelayTable::SortRecords(int /*view*/, int column, bool ascending) {
  TableRelays().SortRecords([&](auto& records) { SortByColumn(records, CompareWebRelays, column, ascending); });
}

int CWebRelayTable::RowCount() const { return static_cast<int>(TableRelays().Count()); }

std::string CWebRelayTable::CellText(int row, int column) const {
  const CWebRelayRec* relay = RelayAt(row);
  return relay ? WebRelayCellText(*relay, column) : std::string();
}

int CWebRelayTable::LeafCount() const { return static_cast<int>(TableRelays().Count()); }

std::uint32_t CWebRelayTable::LeafKey(int leaf) const {
  const CWebRelayRec* relay = RelayAt(leaf);
  return relay ? relay->id : 0;
}

std::string CWebRelayTable::LeafText(int leaf) const {
  const CWebRelayRec* relay = RelayAt(leaf);
  return relay ? relay->FormatLabel().ToUi() : std::string();
}

bool CWebRelayTable::OnTableCommand(unsigned command) {
  switch (command) {
    case ID_ADD: {
      CNewRelay dialog(true, 0);
      dialog.DoModal();
      return true;
    }
    case ID_MODIFY: {
      const std::vector<std::uint16_t> keys = SelectedKeys();
      // front() on an empty vector is undefined, so an empty selection ends here, with the command
      // still handled. With several keys the first would be modified; the menu row asks for
      // exactly one.
      if (keys.empty()) return true;
      CNewRelay dialog(false, keys.front());
      dialog.DoModal();
      return true;
    }
    case kCmdRelayDurations: {
      CRelayTab dialog;
      dialog.DoModal();
      return true;
    }
    default: return false;
  }
}

std::optional<std::string> CWebRelayTable::EraseLabel(std::uint16_t key) const {
  const auto label = TableRelays().Label(key);
  // No label means that no relay has this key, which is passed on as nullopt rather than as an
  // empty text.
  if (!label) return std::nullopt;
  return label->ToUi();
}

bool CWebRelayTable::EraseOne(std::uint16_t key, EraseOutcome& /*outcome*/) { return TableRelays().DeleteRecord(key); }

void CWebRelayTable::AfterErase(const EraseOutcome& /*outcome*/) {
  // Emptied before the refresh is posted, so that the refresh finds no keys to select.
  keysToSelect.clear();
  PostRefresh(true);
}
