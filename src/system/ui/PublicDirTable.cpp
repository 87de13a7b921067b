#include "system/ui/PublicDirTable.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "extensions/KeyReferences.h"
#include "extensions/ui/ModDir.h"
#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/PbxRequests.h"
#include "store/ui/ReplyWaitLoop.h"
#include "system/ui/DirIdLen.h"
#include "rules/DestLabels.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kPublicDirRootTextId = 458;           // Public directory
constexpr unsigned kAreaTextId = 445;                    // Area
constexpr int kPublicDirLeafImage = 6;                   // a book
constexpr std::uint16_t kPublicDirTableChanged = 0x400;  // the PBX's table-changed mask

CPublicDirRecords& Records() { return TheConfigImage().publicDir; }

// The entry at a position of the list's order (rows and leaves alike).
const CPublicDirEntry* EntryAt(int position) {
  const auto records = Records().Records();
  if (position < 0 || static_cast<std::size_t>(position) >= records.size()) return nullptr;
  return records[static_cast<std::size_t>(position)];
}

bool HasRoom(const MenuState&) { return Records().Count() < CPublicDirRecords::kMaxEntries; }

// The sort key of an entry: its value for the column and its position
// before the sort. The position breaks ties, which makes the order the
// stable one whatever the sort algorithm.
template <class Value>
struct SortKey {
  Value value;
  std::uint32_t position;
};

int CompareValues(long a, long b) { return a < b ? -1 : (a > b ? 1 : 0); }
int CompareValues(std::string_view a, std::string_view b) { return a.compare(b); }

// Puts the keys in the list's order.
template <class Value>
void SortKeys(std::vector<SortKey<Value>>& keys, bool ascending) {
  const auto before = [ascending](const SortKey<Value>& a, const SortKey<Value>& b) {
    const int order = CompareValues(a.value, b.value);
    if (order != 0) return ascending ? order < 0 : order > 0;
    return a.position < b.position;
  };
  std::sort(keys.begin(), keys.end(), before);
}

// The entries in the order of the keys.
template <class Value>
void Reorder(std::vector<const CPublicDirEntry*>& entries, const std::vector<SortKey<Value>>& keys) {
  std::vector<const CPublicDirEntry*> sorted;
  sorted.reserve(entries.size());
  for (const SortKey<Value>& key : keys) sorted.push_back(entries[key.position]);
  entries = std::move(sorted);
}

// A text with A to Z made lower case: two folded texts compare as
// CompareTextNoCase compares the texts themselves.
void AppendFolded(std::string& out, std::string_view text) {
  for (char c : text) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c);
}

// The text an entry is sorted by in a text column (2 name, 3 number, 4 route
// selection); route texts are made once per selection.
class TextOfColumn {
 public:
  explicit TextOfColumn(int column) : column_(column) {}
  std::string_view operator()(const CPublicDirEntry& entry) {
    if (column_ == 2) return entry.name.Bytes();
    if (column_ == 3) return entry.number;
    auto found = routes_.find(entry.routeSelection);
    if (found == routes_.end()) found = routes_.emplace(entry.routeSelection, FormatRouteName(entry.routeSelection)).first;
    return found->second;
  }

 private:
  int column_;
  std::unordered_map<std::uint16_t, std::string> routes_;
};

// Whether the entries stand in the order the sort would give them already
// (a refresh sorts by the same column again): one pass over neighbours,
// with no key made. Equal values keep their places in a sort, so a pair of
// equal neighbours is in order.
bool InSortedOrder(const std::vector<const CPublicDirEntry*>& entries, int column, bool ascending) {
  const auto inOrder = [ascending](int order) { return ascending ? order <= 0 : order >= 0; };
  if (column >= 2 && column <= 4) {
    TextOfColumn textOf(column);
    for (std::size_t i = 1; i < entries.size(); ++i)
      if (!inOrder(CompareTextNoCase(textOf(*entries[i - 1]), textOf(*entries[i])))) return false;
    return true;
  }
  const auto value = [column](const CPublicDirEntry& entry) {
    return column == 5 ? static_cast<long>(entry.area) : static_cast<long>(entry.index);
  };
  for (std::size_t i = 1; i < entries.size(); ++i)
    if (!inOrder(CompareValues(value(*entries[i - 1]), value(*entries[i])))) return false;
  return true;
}

// Whether a text is plain ASCII (it reads the same in UTF-8).
bool IsAscii(std::string_view text) {
  unsigned char high = 0;
  for (char c : text) high |= static_cast<unsigned char>(c);
  return high < 0x80;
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
    case 2: return entry.name.ToUi();
    case 3: return PbxText::Held(entry.number).ToUi();
    case 4: return PbxText::Held(FormatRouteName(entry.routeSelection)).ToUi();
    case 5: return platform::LoadText(kAreaTextId) + " " + std::to_string(entry.area + 1);
    default: return {};
  }
}

void SortPublicDirEntries(std::vector<const CPublicDirEntry*>& entries, int column, bool ascending) {
  if (InSortedOrder(entries, column, ascending)) return;
  // One key per entry, made once, so that each comparison is a plain one.
  const auto count = static_cast<std::uint32_t>(entries.size());
  if (column >= 2 && column <= 4) {
    // The folded texts side by side in one buffer.
    TextOfColumn textOf(column);
    std::string folded;
    std::vector<std::size_t> ends;
    ends.reserve(count);
    for (const auto& entry : entries) {
      AppendFolded(folded, textOf(*entry));
      ends.push_back(folded.size());
    }
    std::vector<SortKey<std::string_view>> keys;
    keys.reserve(count);
    std::size_t begin = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
      keys.push_back({std::string_view(folded).substr(begin, ends[i] - begin), i});
      begin = ends[i];
    }
    SortKeys(keys, ascending);
    Reorder(entries, keys);
    return;
  }
  std::vector<SortKey<long>> keys;
  keys.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const CPublicDirEntry& entry = *entries[i];
    keys.push_back({column == 5 ? static_cast<long>(entry.area) : static_cast<long>(entry.index), i});
  }
  SortKeys(keys, ascending);
  Reorder(entries, keys);
}

CPublicDirTable::CPublicDirTable()
    : CTableModule(TK_PUBLIC_DIRECTORY, TableKindInfo{.rootTextId = kPublicDirRootTextId,
                                                      .leafImage = kPublicDirLeafImage,
                                                      .asksProfile = false,
                                                      .eraseTitleId = 462,  // Public directory entry erase
                                                      .eraseQuestionId = 463,
                                                      .eraseReferenceType = kKeyTypePublicDirectory}) {
  lastSort.column = 1;
}

std::vector<ModuleMenuRow> CPublicDirTable::RootMenuRows() const {
  // Add while the directory has room.
  return {{0, kCmdDirAdd, 105, HasRoom}, {1}, {0, kCmdDirDigits, 459}, {1}, {0, kCmdDirShow, 1185, menurules::NotShown}};
}

std::vector<ModuleMenuRow> CPublicDirTable::LeafMenuRows() const {
  return {{0, kCmdDirErase, 114, menurules::AnySelected}, {0, kCmdDirModify, 115, menurules::OneSelected}};
}

void CPublicDirTable::Init() {
  CTableModule::Init();  // the root and both menus
  RefreshList(true);
}

void CPublicDirTable::SortRecords(int /*view*/, int column, bool ascending) {
  Records().SortRecords([&](auto& records) { SortPublicDirEntries(records, column, ascending); });
}

int CPublicDirTable::RowCount() const { return static_cast<int>(Records().Count()); }

std::string CPublicDirTable::CellText(int row, int column) const {
  const CPublicDirEntry* entry = EntryAt(row);
  return entry ? PublicDirCellText(*entry, column) : std::string();
}

void CPublicDirTable::CollectLeaves() { leafPrefix_ = Records().Prefix(); }
std::optional<std::uint32_t> CPublicDirTable::RecordKeyOfItem(std::uint16_t token, std::uint16_t id) const {
  if (token == TOKEN_PUBLIC_DIR_ENTRY) return id;
  return std::nullopt;  // the digit count changes every entry's text
}

int CPublicDirTable::LeafCount() const { return static_cast<int>(Records().Count()); }

std::uint32_t CPublicDirTable::LeafKey(int leaf) const {
  const CPublicDirEntry* entry = EntryAt(leaf);
  return entry ? entry->index : 0;
}

std::string CPublicDirTable::LeafText(int leaf) const {
  const CPublicDirEntry* entry = EntryAt(leaf);
  if (!entry) return {};
  std::string text = Records().FormatNumber(*entry, leafPrefix_);
  // Plain ASCII reads the same in UTF-8: no second copy for most entries.
  return IsAscii(text) ? text : PbxText::Held(text).ToUi();
}

std::optional<std::string> CPublicDirTable::EraseLabel(std::uint16_t key) const {
  const auto label = Records().Label(key);
  if (!label) return std::nullopt;
  return PbxText::Held(*label).ToUi();
}

bool CPublicDirTable::EraseOne(std::uint16_t key, EraseOutcome& /*outcome*/) { return Records().EraseRecord(key); }

void CPublicDirTable::AfterErase(const EraseOutcome& /*outcome*/) {
  // The remaining leaves keep their places: no rebuild of the whole tree.
  PostRefresh(true);
  store::NotifyPbxTableChanged(kPublicDirTableChanged, 0);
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
