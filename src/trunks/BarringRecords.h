#pragma once
// The barring tables of the configuration image: sets of dialling
// restrictions (a list of locked numbers and a list of free numbers) that the
// extensions name per working mode in their barring masks. Loaded from the
// items of class 0x2C (id = table key), in table order, which is also display
// order. The barring module (ui/BarringTableList.h) shows them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"

constexpr std::uint16_t TOKEN_BARRING_LISTS = 0x2C01;  // locked list, NUL, free list
constexpr std::uint16_t kBarringKeyBase = 0x0800;
constexpr int kMaxBarringTables = 32;
// At most this many entries in a list, each of at most kMaxBarringEntryLength
// characters (the page enforces both; the loader takes what it reads).
constexpr int kMaxBarringEntries = 64;
constexpr int kMaxBarringEntryLength = 10;

// The two lists of a table.
enum class BarringList { Locked = 0, Free = 1 };

struct CBarringTable {
  // The given key, both lists empty.
  explicit CBarringTable(std::uint16_t tableKey) : key(tableKey) {}

  std::uint16_t key;
  std::vector<std::string> freeNumbers;    // in order, no entry twice
  std::vector<std::string> lockedNumbers;  // in order, no entry twice

  // The table number: the key with bit 11 cleared.
  std::uint16_t GetNumber() const { return static_cast<std::uint16_t>(key & 0xF7FF); }
  // Applies one item: only 0x2C01 changes the record, and it gives both
  // lists whole: its first field, split at commas (empty pieces skipped, a
  // piece once), is the locked list; its second field the free list (empty
  // when there is none). Read within the length.
  void LoadParam(std::uint16_t token, const std::uint8_t* value, std::uint16_t length);
  // Item 0x2C01 no longer stored: both lists empty.
  void ForgetParam(std::uint16_t token);
  // The lists joined with "," (PBX texts).
  std::string LockedText() const;
  std::string FreeText() const;
  // The value of item 0x2C01 as a page writes it: the locked list, the field
  // separator, the free list.
  std::string ItemValue() const;
  // The same value with one list replaced by `entries`.
  std::string ItemValueWith(BarringList which, const std::vector<std::string>& entries) const;
  const std::vector<std::string>& List(BarringList which) const {
    return which == BarringList::Locked ? lockedNumbers : freeNumbers;
  }
};

// The character of an entry that the item cannot hold: the "," that joins
// the entries of a list, or the field separator 0x7F. None when the entry is
// fine.
std::optional<char> BarringEntryBadChar(std::string_view entry);

class CBarringTableRecords : public CConfigTable {
 public:
  // ---- The image's table ----
  std::vector<TokenRange> TokenRanges() const override { return {TokenClassRange(0x2C)}; }
  // Every token of the class finds or creates the table of the id first.
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // The record stays: only its lists go (CBarringTable::ForgetParam).
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  void DescribeRecords(std::string& out) const override;
  void Clear() override;
  // The two default tables of a new configuration.
  [[nodiscard]] bool ResetToNew() override { return CreateDefaults(); }

  // ---- Records ----
  const CBarringTable* FindByKey(std::uint16_t key) const { return records_.FindByKey(key); }
  bool Exists(std::uint16_t key) const { return FindByKey(key) != nullptr; }
  RecordsView<CBarringTable> Records() const { return records_.View(); }
  // A sort of the list: `sort` reorders the records it is handed, read-only,
  // and the table takes that order (CKeyedRecords::SortRecords).
  template <class Sort>
  void SortRecords(Sort&& sort) { records_.SortRecords(std::forward<Sort>(sort)); }
  std::size_t Count() const { return records_.Count(); }

  // ---- Look-ups and labels ----
  // Every table key in table order.
  std::vector<std::uint16_t> CollectKeys() const;
  // The table's number in decimal; nothing when the table does not exist.
  std::optional<std::string> Label(std::uint16_t key) const;
  // The lowest table number 0..31 that none of `keys` (table keys) uses; 31
  // when all are used.
  static int FirstFreeId(const std::vector<std::uint16_t>& keys);

  // ---- Operations ----
  // A new table with both lists empty: appended, then 0x2C01 written as two
  // empty fields. A refused write takes the record away again, unless the
  // PBX holds an item for its key; a key listed already is the PBX's and is
  // not written over.
  [[nodiscard]] bool Add(std::uint16_t key);
  // The default tables 0x0800 and 0x0801 of a new configuration, built from
  // the default dial codes of the feature codes, each created as Add creates
  // a table but with its lists in the item; a failed write ends with false.
  [[nodiscard]] bool CreateDefaults();
  // Removes the record of that key from the table (its items are not
  // touched); false when there is none. The erase of a table with its bit in
  // the extensions' masks is a rule (EraseBarringTable, rules/TrunkRules.h).
  bool RemoveRecord(std::uint16_t key);
  // Writes item 0x2C01 of the table with one list replaced by `entries`, the
  // other as the record holds it; the record shows what is then stored.
  // False when the table is gone or the write failed (the record keeps its
  // lists).
  [[nodiscard]] bool WriteList(std::uint16_t key, BarringList which, const std::vector<std::string>& entries);

 private:
  // A new table of that key: listed with its key only, then its item
  // written with `value` (see Add).
  [[nodiscard]] bool AddWithItem(std::uint16_t key, const std::string& value);

  // At most 32 tables: found by a scan.
  CKeyedRecords<CBarringTable, &CBarringTable::key> records_;
};
