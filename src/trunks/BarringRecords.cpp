#include "trunks/BarringRecords.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>

#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "trunks/ItemFields.h"
#include "store/RecordText.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ValueLists.h"

namespace {

// The default dial codes of the feature codes the default tables are built
// from (the factory numbering plan, not the current one).
struct FeatureDefault {
  int code;
  const char* dial;
};
constexpr FeatureDefault kFeatureDefaults[] = {
    {1, "0"},     // Trunk line selection
    {6, "12"},    // Answer greeting all
    {7, "13"},    // Answer for group
    {8, "**"},    // Answer for extension
    {17, "7"},    // Menu
    {20, "81"},   // Diversions
    {21, "83"},   // Diversions for group
    {22, "150"},  // Wait pick up
    {25, "153"},  // Pick up from park
    {40, "9"},    // Operator call
    {45, "*#"},   // Ready room
    {71, "c3"},   // Phone unlock
};

std::string DefaultDialCode(int code) {
  for (const FeatureDefault& f : kFeatureDefaults)
    if (f.code == code) return f.dial;
  return {};
}

// Free numbers of table 0: a feature code's default dial code and a suffix.
struct CodeAndSuffix {
  int code;
  const char* suffix;
};
constexpr CodeAndSuffix kTable0Free[] = {{40, ""}, {17, "812"}, {17, "85"}, {17, "87"}, {1, "11"}, {45, ""}, {71, ""}};
// Locked numbers of table 1.
constexpr int kTable1Locked[] = {20, 21, 6, 7, 8, 22, 25};

// Splits a comma list into `list`, which it replaces, skipping empty pieces
// and pieces listed already.
void SetPieces(std::string_view field, std::vector<std::string>& list) {
  list.clear();
  std::unordered_set<std::string> held;
  std::size_t start = 0;
  while (start <= field.size()) {
    std::size_t end = field.find(',', start);
    if (end == std::string_view::npos) end = field.size();
    if (end > start) {
      std::string piece(field.substr(start, end - start));
      if (held.insert(piece).second) list.push_back(std::move(piece));
    }
    start = end + 1;
  }
}

// The value of item 0x2C01: the locked list, the field separator, the free list.
std::string ListsValue(const std::vector<std::string>& locked, const std::vector<std::string>& free) {
  return JoinList(locked, false) + FIELD_SEP + JoinList(free, false);
}

}  // namespace

// ---- CBarringTable ----

void CBarringTable::LoadParam(std::uint16_t token, const std::uint8_t* value, std::uint16_t length) {
  if (token != TOKEN_BARRING_LISTS) return;
  const std::vector<std::string_view> fields = SplitValueFields(value, length);
  SetPieces(fields.empty() ? std::string_view() : fields[0], lockedNumbers);
  SetPieces(fields.size() > 1 ? fields[1] : std::string_view(), freeNumbers);
}

void CBarringTable::ForgetParam(std::uint16_t token) {
  if (token != TOKEN_BARRING_LISTS) return;
  lockedNumbers.clear();
  freeNumbers.clear();
}

std::string CBarringTable::LockedText() const { return JoinList(lockedNumbers, false); }
std::string CBarringTable::FreeText() const { return JoinList(freeNumbers, false); }
std::string CBarringTable::ItemValue() const { return ListsValue(lockedNumbers, freeNumbers); }

std::string CBarringTable::ItemValueWith(BarringList which, const std::vector<std::string>& entries) const {
  return which == BarringList::Locked ? ListsValue(entries, freeNumbers) : ListsValue(lockedNumbers, entries);
}

std::optional<char> BarringEntryBadChar(std::string_view entry) {
  for (char c : entry)
    if (c == ',' || c == FIELD_SEP) return c;
  return std::nullopt;
}

// ---- The table ----

void CBarringTableRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                     std::uint16_t length) {
  records_.FindOrAdd(id).LoadParam(token, value, length);
}

void CBarringTableRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (CBarringTable* table = records_.FindToLoad(id)) table->ForgetParam(token);
}

void CBarringTableRecords::DescribeRecords(std::string& out) const {
  for (std::uint16_t key : recordtext::SortedKeys(records_)) {
    const CBarringTable& table = *FindByKey(key);
    recordtext::Line(out, "barring", key).Texts("locked", table.lockedNumbers).Texts("free", table.freeNumbers);
  }
}

void CBarringTableRecords::Clear() { records_.Clear(); }

bool CBarringTableRecords::RemoveRecord(std::uint16_t key) { return records_.RemoveRecord(key); }

std::vector<std::uint16_t> CBarringTableRecords::CollectKeys() const { return records_.Ids(); }

std::optional<std::string> CBarringTableRecords::Label(std::uint16_t key) const {
  const CBarringTable* table = FindByKey(key);
  if (!table) return std::nullopt;
  return std::to_string(table->GetNumber());
}

int CBarringTableRecords::FirstFreeId(const std::vector<std::uint16_t>& keys) {
  std::vector<std::uint16_t> numbers;
  numbers.reserve(keys.size());
  for (std::uint16_t key : keys) numbers.push_back(static_cast<std::uint16_t>(key - kBarringKeyBase));
  return trunks::LowestFreeNumber(numbers, kMaxBarringTables - 1);
}

bool CBarringTableRecords::Add(std::uint16_t key) { return AddWithItem(key, ListsValue({}, {})); }

bool CBarringTableRecords::AddWithItem(std::uint16_t key, const std::string& value) {
  // The table is listed before its item is written, so that what the PBX
  // announces for its key meanwhile lands in it; the lists come with the
  // item. A key the PBX took before is the PBX's: it is kept and not written
  // over. A table whose write was refused goes again, unless the PBX holds an
  // item for its key.
  if (!records_.Add(std::make_unique<CBarringTable>(key))) return true;
  if (SetTextParam(TOKEN_BARRING_LISTS, key, PbxText::Stored(value))) return true;
  if (!DataMem().Lookup(TOKEN_BARRING_LISTS, key)) records_.RemoveRecord(key);
  return false;
}

bool CBarringTableRecords::WriteList(std::uint16_t key, BarringList which, const std::vector<std::string>& entries) {
  const CBarringTable* table = FindByKey(key);
  if (!table) return false;
  // The written item, applied, gives the record its lists.
  return SetTextParam(TOKEN_BARRING_LISTS, key, PbxText::Stored(table->ItemValueWith(which, entries)));
}

bool CBarringTableRecords::CreateDefaults() {
  Clear();
  std::vector<std::string> free;
  for (const CodeAndSuffix& entry : kTable0Free) free.push_back(DefaultDialCode(entry.code) + entry.suffix);
  if (!AddWithItem(kBarringKeyBase, ListsValue({"?"}, free))) return false;

  std::vector<std::string> locked;
  for (int code : kTable1Locked) locked.push_back(DefaultDialCode(code));
  return AddWithItem(kBarringKeyBase | 1, ListsValue(locked, {}));
}

