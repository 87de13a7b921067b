#include "system/ui/PublicDirTable.h"

#include <algorithm>
#include <numeric>

#include "extensions/KeyReferences.h"
#include "extensions/ui/ModDir.h"
#include "platform/Encoding.h"
#include "platform/Texts.h"
#include "store/ConfigImage.h"
#include "store/PbxRequests.h"
#include "store/ui/ReplyWaitLoop.h"
#include "system/ui/DirIdLen.h"
#include "ui_helpers/DestLabels.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kRootTextId = 458;  // Public directory
constexpr unsigned kAreaTextId = 445;  // Area
constexpr int kLeafImage = 6;          // a book
constexpr std::uint16_t kPublicDirChanged = 0x400;  // the PBX's table-changed mask

CPublicDirRecords& Records() { return TheConfigImage().publicDir; }

// The entry at a position of the list's order (rows and leaves alike).
const CPublicDirEntry* EntryAt(int position) {
  const auto& records = Records().Records();
  if (position < 0 || static_cast<std::size_t>(position) >= records.size()) return nullptr;
  return records[static_cast<std::size_t>(position)].get();
}

bool HasRoom(const MenuState&) { return Records().Count() < CPublicDirRecords::kMaxEntries; }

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

std::string PublicDirCellText(const CPublicDirEntry& entry, int column) {
  switch (column) {
    case 1: return Records().FormatEntry(entry);
    case 2: return platform::Cp1252ToUtf8(entry.name);
    case 3: return platform::Cp1252ToUtf8(entry.number);
    case 4: return platform::Cp1252ToUtf8(FormatRouteName(entry.routeSelection));
    case 5: return platform::LoadText(kAreaTextId) + " " + std::to_string(entry.area + 1);
    default: return {};
  }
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

CPublicDirTable::CPublicDirTable()
    : CTableModule(TK_PUBLIC_DIRECTORY, TableKindInfo{.rootTextId = kRootTextId,
                                                      .leafImage = kLeafImage,
                                                      .asksProfile = false,
                                                      .eraseTitleId = 462,  // Public directory entry erase
                                                      .eraseQuestionId = 463,
                                                      .eraseReferenceType = kKeyTypePublicDirectory}) {
  sortColumn = 1;
}

std::vector<ModuleMenuRow> CPublicDirTable::RootMenuRows() const {
  // Add while the directory has room.
  return {{0, kCmdDirAdd, 105, HasRoom}, {1}, {0, kCmdDirDigits, 459}, {1}, {0, kCmdDirShow, 1185, menurules::NotShown}};
}

std::vector<ModuleMenuRow> CPublicDirTable::LeafMenuRows() const {
  return {{0, kCmdDirErase, 114, menurules::AnySelected}, {0, kCmdDirModify, 115, menurules::OneSelected}};
}

void CPublicDirTable::Init() {
  Records().RefreshPrefix();
  CTableModule::Init();  // the root and both menus
  RefreshList(true);
}

void CPublicDirTable::SortRecords(int /*view*/, int column, bool ascending) {
  SortPublicDirEntries(Records().RecordsToSort(), column, ascending);
}

// The short numbers of rows and leaves begin with the digits the numbering
// plan gives the directory's service now.
void CPublicDirTable::CollectRows(int /*view*/) { Records().RefreshPrefix(); }

void CPublicDirTable::CollectLeaves() { Records().RefreshPrefix(); }

int CPublicDirTable::RowCount() const { return static_cast<int>(Records().Count()); }

std::string CPublicDirTable::CellText(int row, int column) const {
  const CPublicDirEntry* entry = EntryAt(row);
  return entry ? PublicDirCellText(*entry, column) : std::string();
}

int CPublicDirTable::LeafCount() const { return static_cast<int>(Records().Count()); }

std::uint32_t CPublicDirTable::LeafKey(int leaf) const {
  const CPublicDirEntry* entry = EntryAt(leaf);
  return entry ? entry->index : 0;
}

std::string CPublicDirTable::LeafText(int leaf) const {
  const CPublicDirEntry* entry = EntryAt(leaf);
  return entry ? platform::Cp1252ToUtf8(Records().FormatNumber(*entry)) : std::string();
}

std::optional<std::string> CPublicDirTable::EraseLabel(std::uint16_t key) const {
  const auto label = Records().Label(key);
  if (!label) return std::nullopt;
  return platform::Cp1252ToUtf8(*label);
}

bool CPublicDirTable::EraseOne(std::uint16_t key, EraseOutcome& /*outcome*/) { return Records().Remove(key); }

void CPublicDirTable::AfterErase(const EraseOutcome& /*outcome*/) {
  // The remaining leaves keep their places: no rebuild of the whole tree.
  PostRefresh(true);
  store::NotifyPbxTableChanged(kPublicDirChanged, 0);
}

bool CPublicDirTable::OnTableCommand(unsigned command) {
  switch (command) {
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
    default:
      return false;
  }
}
