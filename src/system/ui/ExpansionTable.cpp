/*
 * Feeds the expansion records of the configuration image to the navigation tree and to the list,
 * and handles their menus, sorting and erasing. Leaves and rows are both looked up by position in
 * the same record view, so sorting the records reorders the two together. Columns are known by
 * number alone, and the column set, the cell texts and the comparison have to agree on it.
 */
#include "system/ui/ExpansionTable.h"

#include "connection/LinkState.h"
#include "kit/ViewHooks.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "rules/PortLookups.h"
#include "system/ui/NewExp.h"
#include "ui_helpers/DottedAddress.h"
#include "ui_helpers/ValueFormat.h"
#include "rules/PortUsers.h"

namespace {

constexpr unsigned kRootTextId = 1785;  // Expansions
constexpr int kLeafImage = 4;

CExpansionRecords& Expansions() { return TheConfigImage().expansions; }

// A position outside the records gives null, which the callers turn into an empty text or key 0,
// so a stale row or leaf number does no harm.
const CExpansion* ExpansionAt(int position) {
  const auto records = Expansions().View();
  if (position < 0 || static_cast<std::size_t>(position) >= records.size()) return nullptr;
  return records[static_cast<std::size_t>(position)];
}

int Sign(long long value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

// A type the model has no name for shows as "?", which also covers a negative type.
std::string SystemTypeName(int type) {
  const auto& names = TheConfigImage().equipment.model.systemTypeName;
  return type >= 0 && static_cast<std::size_t>(type) < names.size() ? names[static_cast<std::size_t>(type)] : "?";
}

// Nothing is offered on a system that is itself an expansion unit.
bool MayAdd(const MenuState&) { return !IsSystemType10_12() && !connection::IsConnected(); }
// Show and Erase add the unit test to the shared menu rules; Add looks at the connection instead
// and ignores the menu state.
bool MayShow(const MenuState& state) { return !IsSystemType10_12() && menurules::NotShown(state); }
bool MayErase(const MenuState& state) { return !IsSystemType10_12() && menurules::AnySelected(state); }

}  // namespace

std::string ExpansionCellText(const CExpansion& exp, int column) {
  switch (column) {
    case 1: return std::to_string(exp.Number());
    case 2: return exp.name.ToUi();
    case 3: return FormatIpDotted(exp.ipAddress);
    case 4: return SystemTypeName(exp.type);
    default: return {};
  }
}

// The operands are widened to 64 bits so that the difference keeps its sign. For the addresses
// 0x0A000001 and 0xC0A80001 it is -3064463360, which a 32-bit int cannot hold; Sign then reduces
// it to -1.
int CompareExpansions(const CExpansion& a, const CExpansion& b, int column) {
  switch (column) {
    case 1: return Sign(static_cast<long long>(a.Number()) - b.Number());
    case 2: return Sign(CompareTextNoCase(a.name.Bytes(), b.name.Bytes()));
    case 3: return Sign(static_cast<long long>(a.ipAddress) - b.ipAddress);
    case 4: return Sign(static_cast<long long>(a.type) - b.type);
    default: return 0;
  }
}

// The blank column takes index 0, so Id, Name, IP address and Type land on 1 to 4, the numbers
// used in ExpansionCellText and CompareExpansions. Moving a column here means changing both
// switches.
std::vector<TabColumnSet> ExpansionColumnSets() {
  return {MakeColumnSet(TK_EXPANSIONS, 0, 1, platform::kSortAscending,
                        {kBlankColumn,
                         {129, 60, kRightAligned},    // Id
                         {132, 140, kLeftAligned},    // Name
                         {582, 100, kLeftAligned},    // IP address
                         {133, 130, kLeftAligned}})};  // Type
}

CExpansionTable::CExpansionTable()
    : CTableModule(TK_EXPANSIONS, TableKindInfo{.rootTextId = kRootTextId,
                                                .leafImage = kLeafImage,
                                                .opensLeaves = false,
                                                // The expansions keep the order they were read in
                                                // until their list is shown.
                                                .sortsOnRebuild = false,
                                                .eraseTitleId = 1794,  // Expansions erase
                                                .eraseQuestionId = 1795}) {
  // Column 1 is the expansion number, the same column the set above is given with its ascending
  // order.
  lastSort.column = 1;
}

std::vector<ModuleMenuRow> CExpansionTable::RootMenuRows() const {
  return {{0, kCmdExpansionAdd, 105, MayAdd}, {1}, {0, kCmdExpansionShow, 1185, MayShow}};  // Add, Show
}

std::vector<ModuleMenuRow> CExpansionTable::LeafMenuRows() const { return {{0, ID_ERASE, 114, MayErase}}; }

void CExpansionTable::Init() {
  CTableModule::Init();
  RefreshList(true);
}

// Reorders the stored records themselves, not a separate row index, so a position obtained before
// a sort may name another expansion afterwards.
void CExpansionTable::SortRecords(int /*view*/, int column, bool ascending) {
  Expansions().SortRecords([&](auto& records) { SortByColumn(records, CompareExpansions, column, ascending); });
}

int CExpansionTable::RowCount() const { return static_cast<int>(Expansions().Count()); }

std::string CExpansionTable::CellText(int row, int column) const {
  const CExpansion* exp = ExpansionAt(row);
  return exp ? ExpansionCellText(*exp, column) : std::string();
}

int CExpansionTable::LeafCount() const { return static_cast<int>(Expansions().Count()); }

std::uint32_t CExpansionTable::LeafKey(int leaf) const {
  const CExpansion* exp = ExpansionAt(leaf);
  return exp ? exp->id : 0;
}

std::string CExpansionTable::LeafText(int leaf) const {
  const CExpansion* exp = ExpansionAt(leaf);
  return exp ? PbxText::Held(exp->FormatLabel()).ToUi() : std::string();
}

// Add is the one command handled here; false hands back the others, Show included. The command
// counts as handled even when the dialog is cancelled.
bool CExpansionTable::OnTableCommand(unsigned command) {
  if (command != kCmdExpansionAdd) return false;
  CNewExp dialog;
  dialog.DoModal();
  return true;
}

// No label is given for a key that no longer names an expansion.
std::optional<std::string> CExpansionTable::EraseLabel(std::uint16_t key) const {
  const auto label = Expansions().Label(key);
  if (!label) return std::nullopt;
  return PbxText::Held(*label).ToUi();
}

// The equipment model is passed along with the records because an expansion's cabinets go with it.
bool CExpansionTable::EraseOne(std::uint16_t key, EraseOutcome& /*outcome*/) {
  return EraseExpansion(Expansions(), TheConfigImage().equipment.model, key);
}

void CExpansionTable::AfterErase(const EraseOutcome& outcome) {
  // The cabinet on view may be one just erased, so the view is moved before the base class
  // refreshes. The hook may be unset and is tested first.
  if (ViewHooks().setEquipmentCabinet) ViewHooks().setEquipmentCabinet(0);  // back to the system's own
  // The whole tree first, the expansions' own refresh last: the list ends
  // showing them.
  CTableModule::AfterErase(outcome);
}
