#pragma once
// The DDI tables of the configuration image: each table turns the digits a
// caller dials behind a trunk number into an internal destination, entry by
// entry. The records are loaded from the items of classes 0x35 (name 0x3500,
// outgoing suffix 0x3501), 0x36 and 0x37 (one entry per item, token low byte
// = entry number, id = table key; 0x37 marks the "Greeting service system"
// entries), and every change is written back as those items. The DDI module
// (ui/DdiTableList.h) shows them.
//
// Texts are PBX texts (Windows-1252), as stored.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PbxText.h"
#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"
#include "store/StoredEdits.h"

constexpr std::uint16_t TOKEN_DDI_NAME = 0x3500;
constexpr std::uint16_t TOKEN_DDI_SUFFIX = 0x3501;
constexpr std::uint16_t TOKEN_DDI_ENTRY = 0x3600;           // | entry number
constexpr std::uint16_t TOKEN_DDI_GREETING_ENTRY = 0x3700;  // | entry number
constexpr std::uint16_t kDdiTableKeyBase = 0x0E00;
constexpr std::uint16_t kDdiEndCallKey = 0x0D0B;  // the destination "End call"
constexpr std::size_t kDdiTableNameMax = 16;
constexpr std::size_t kDdiSuffixMax = 20;
constexpr std::size_t kDdiEntryNameMax = 32;
constexpr int kDdiTableMax = 256;
constexpr int kDdiEntryMax = 256;

// One entry of a DDI table.
struct CDdiEntry {
  std::uint16_t number = 0;  // 0..255, unique within its table
  std::string incomingSuffix;
  std::string outgoingSuffix;
  PbxText name;
  std::uint16_t destination = 0;  // extension key, group key or kDdiEndCallKey
  bool greetingService = false;
  std::uint16_t maxDuration = 0;  // 0 none, else the user timer 116..135
  std::uint8_t ctiService = 0;    // 0 or 1
  std::uint8_t notice = 0;        // meaningful only without greetingService

  // The token of the entry's item: 0x3700 | number with the greeting
  // service, else 0x3600 | number.
  std::uint16_t ItemToken() const;
  // The entry's value as the item holds it, fields joined by FIELD_SEP:
  // incoming suffix, destination, name, outgoing suffix, duration, CTI (and
  // the notice without the greeting service); numbers in lowercase hex.
  PbxText ItemValue() const;
  // The number in decimal, then "-" and the name when it has one.
  std::string FormatLabel() const;
};

// One DDI table with its entries. Pages and rules see it read-only; only
// the table's loading side (CDdiTableRecords) changes it.
class CDdiTableRec {
 public:
  // A table with the texts cut to 16 and 20 characters and no entry.
  CDdiTableRec(std::uint16_t key, const PbxText& name, std::string_view outgoingSuffix);

  std::uint16_t key;
  PbxText name;
  std::string outgoingSuffix;

  // The number shown for the table: key & 0xF1FF.
  unsigned Number() const { return key & 0xF1FFu; }
  // The number in decimal, then "-" and the name when it has one ("2-Sales", "7").
  std::string FormatLabel() const;

  const CDdiEntry* FindEntry(std::uint16_t number) const;
  // The entries in the order the loader gave (the list's sort is
  // ShownDdiEntries'), each read-only.
  RecordsView<CDdiEntry> Entries() const { return entries_.View(); }
  std::size_t EntryCount() const { return entries_.Count(); }
  // The numbers and incoming suffixes of the entries, in entry order.
  void CollectEntryKeys(std::vector<int>& numbers, std::vector<std::string>& suffixes) const;

 private:
  friend class CDdiTableRecords;
  // Loads an entry item (0x36xx or 0x37xx): the entry of the token's low
  // byte, created at the end when absent, takes the fields present in order
  // (incoming suffix, destination, name, outgoing suffix, duration, CTI); a
  // missing field ends the reading and later fields keep their values. With
  // all six read the greeting flag follows the class, and a seventh field of
  // a 0x36 item gives the notice.
  void SetEntryFromText(std::uint16_t token, const std::uint8_t* value, std::uint16_t length);

  // Indexed: a read brings entry n of every table before entry n + 1, so
  // each new entry would scan the whole table.
  CKeyedRecords<CDdiEntry, &CDdiEntry::number, KeyLookup::Hashed> entries_;
};

// The DDI tables of the image.
class CDdiTableRecords : public CConfigTable {
 public:
  // ---- The image's table ----
  std::vector<TokenRange> TokenRanges() const override { return {{0x3500, 0x37FF}}; }
  // A plain entry item (0x36xx) applied while the greeting item of its
  // number is stored is followed by that greeting item again: with both
  // stored, the greeting item has the last word, whatever their order.
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // The name or suffix of an item no longer stored is empty again; an entry
  // goes with its item (with the other item of its number still stored, it
  // stays as that item makes it: a greeting entry holds no notice). The
  // table stays (its own writes hold it).
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  // The tables by key with their entries by number (not their sort).
  void DescribeRecords(std::string& out) const override;
  void Clear() override { tables_.Clear(); }
  // A new configuration has no DDI table.
  [[nodiscard]] bool ResetToNew() override {
    Clear();
    return true;
  }
  // An erased extension or group: the entries leading to it go.
  [[nodiscard]] bool DeleteReferencesTo(std::uint16_t key) override;

  // ---- Records (read-only) ----
  const CDdiTableRec* FindByKey(std::uint16_t key) const { return tables_.FindByKey(key); }
  // The list, for loops that cannot wait for the PBX; a loop whose body
  // writes or deletes goes over ByKey() (see store/KeyedRecords.h).
  RecordsView<CDdiTableRec> Records() const { return tables_.View(); }
  auto ByKey() const { return tables_.ByKey(); }
  // A sort of the list: `sort` reorders the records it is handed, read-only,
  // and the table takes that order (CKeyedRecords::SortRecords).
  template <class Sort>
  void SortRecords(Sort&& sort) { tables_.SortRecords(std::forward<Sort>(sort)); }
  std::size_t Count() const { return tables_.Count(); }
  // The label of the table of that key; nothing when there is none.
  std::optional<std::string> Label(std::uint16_t key) const;
  // The keys of all tables in table order.
  std::vector<std::uint16_t> CollectKeys() const;
  // The lowest table number not in use (0..255); 255 when all are taken (the
  // id check of the caller then refuses it).
  unsigned FreeKey() const;

  // ---- Operations (each writes or deletes items; the records follow
  // what is stored) ----
  // Creates a table: its name and then, when that worked, its outgoing
  // suffix. A table stored at the key is another's: nothing is written
  // (KeyTaken). The new table is listed with its key only before the first
  // write; a refused first write removes it again, unless the PBX put items
  // of it meanwhile.
  [[nodiscard]] store::Creation Add(std::uint16_t key, const PbxText& name, const PbxText& outgoingSuffix);
  // Stores `values` as entry `values.number` of the table: the item of the
  // new values is written (over the old one under the same token), then an
  // item the entry has under the other token (it changes kind) is deleted.
  // True when there is no such table; false when a request failed (the
  // image may be reset then: the caller touches the table no more).
  [[nodiscard]] bool StoreEntry(std::uint16_t tableKey, const CDdiEntry& values);
  // Creates an entry of the table: nothing is written when an entry of that
  // number is stored (under either token), which is KeyTaken.
  [[nodiscard]] store::Creation CreateEntry(std::uint16_t tableKey, const CDdiEntry& values);
  // Deletes the items of the entry (either class); the entry goes with them.
  // True when there is no such table or entry; false at a failed delete.
  [[nodiscard]] bool DeleteEntry(std::uint16_t tableKey, std::uint16_t number);
  // Removes the table of that key from memory (its items are not touched);
  // false when there is none. The erase of a table with what the other
  // tables hold of it is a rule (EraseDdiTable, rules/DdiLcrRules.h).
  bool RemoveRecord(std::uint16_t key);
  // Deletes every entry of every table whose destination is the key, its
  // item first. Stops at the first failed delete with false.
  [[nodiscard]] bool DeleteEntriesTo(std::uint16_t key);

 private:
  // The loading side's way in: the table of that key to change, and the
  // table of that key appended with empty texts when absent.
  CDdiTableRec* FindToLoad(std::uint16_t key) const { return tables_.FindToLoad(key); }
  CDdiTableRec& FindOrAdd(std::uint16_t key);

  // At most 256 tables: found by a scan.
  CKeyedRecords<CDdiTableRec, &CDdiTableRec::key> tables_;
};

// Whether a key names an extension (bit 15) or a call group (class 0x2000).
constexpr bool IsExtensionOrGroupKey(std::uint16_t key) {
  return (key & 0x8000) != 0 || (key & 0xE000) == 0x2000;
}
