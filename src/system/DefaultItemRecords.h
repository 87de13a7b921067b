#pragma once
// A table of fixed items that the PBX always has, one per row of a built-in
// table of defaults (the numbering plan's services, the system timers): each
// row is one item of one token, whose id is the row's key and whose value is
// the row's setting. In memory the table holds one entry per row, in the
// order of the defaults (or as a sort of the list left them); before a load,
// at the start and after a restore of everything it holds the defaults, and
// a load changes only the values. Pages and rules read the entries (const
// FindByKey, View()); a value changes by writing its item, which the loader
// applies.
//
// `Items` describes one such table:
//   Entry, Row        the entry type (with `name`, kNameMax) and the row type (with `nameId`)
//   kToken            the item's token; its class is the table's
//   kKey, kValue      the entry's key and value members
//   Rows()            the defaults, in table order
//   Find(key)         the row of a key, or null
//   EntryOf(row)      an entry with the row's key, default value and profile flag (no name)
//   DefaultOf(row)    the row's default value
//   Parse(value, n)   the value of a loaded item
//   Write(key, v)     writes one item (sent at once while connected)
//   SendDefaults()    writes every row's item, in table order (for a new configuration)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Encoding.h"
#include "platform/Texts.h"
#include "store/ConfigState.h"
#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"
#include "store/ParamSetters.h"
#include "store/DataMem.h"
#include "store/PbxLink.h"
#include "store/RecordText.h"

template <class Items>
class CDefaultItemRecords : public CConfigTable {
 public:
  using Entry = typename Items::Entry;
  using Row = typename Items::Row;
  using Key = std::uint16_t;
  using Value = std::remove_cvref_t<decltype(std::declval<const Entry&>().*Items::kValue)>;
  using Container = std::vector<std::unique_ptr<Entry>>;

  CDefaultItemRecords() { LoadDefaults(); }

  // ---- The image's table ----
  std::vector<TokenRange> TokenRanges() const override { return {TokenClassRange(Items::kToken >> 8)}; }
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override {
    SetParam(token, id, value, length);
  }
  // An item no longer stored: its entry holds its default again (the entry
  // stays, as every row has one).
  void ForgetItem(std::uint16_t token, std::uint16_t id) override {
    if (token != Items::kToken) return;
    if (Entry* entry = records_.FindToLoad(id)) (*entry).*Items::kValue = DefaultValue(id);
    defaultsLanguage_ = kNotDefaults;
  }
  // Every entry's value, by key.
  void DescribeRecords(std::string& out) const override {
    for (Key key : recordtext::SortedKeys(records_.Ids())) {
      recordtext::Line line(out, "defaultItem", MakeConfigKey(Items::kToken, key));
      const Value& value = (*FindByKey(key)).*Items::kValue;
      if constexpr (std::is_arithmetic_v<Value>)
        line.Num("value", value);
      else
        line.Text("value", value);
    }
  }
  // Before a load every entry is back at its default, in memory only: an
  // entry whose item the configuration lacks keeps its default. Entries
  // that nothing changed since they were made, named in the language in
  // force, are those already (every reset of the program clears the table).
  void Clear() override {
    if (defaultsLanguage_ == kNotDefaults || defaultsLanguage_ != platform::UiLanguage() || platform::ExtraTextsSet())
      LoadDefaults();
  }
  // A new configuration holds every default item: they are written (the
  // loader gives each entry its value), then the entries are shown in table
  // order again.
  [[nodiscard]] bool ResetToNew() override {
    if (!Items::SendDefaults()) return false;
    ShowInTableOrder();
    return true;
  }

  // ---- Records ----
  // The names again from the string table, in the current language (after a
  // change of language). No item holds a name.
  void RefreshNames() {
    defaultsLanguage_ = kNotDefaults;
    for (const auto& entry : records_.Records())
      if (const Row* row = Items::Find((*entry).*Items::kKey)) entry->name = NameOf(*row);
  }

  static Key KeyOf(const Entry& entry) { return entry.*Items::kKey; }
  // The entry of that key, read-only, or null.
  const Entry* FindByKey(Key key) const { return records_.FindByKey(key); }
  // The entries in list order, each read-only.
  RecordsView<Entry> View() const { return records_.View(); }
  // A sort of the list: `sort` reorders the records it is handed, read-only,
  // and the table takes that order (CKeyedRecords::SortRecords).
  template <class Sort>
  void SortRecords(Sort&& sort) {
    defaultsLanguage_ = kNotDefaults;
    records_.SortRecords(std::forward<Sort>(sort));
  }
  std::size_t Count() const { return records_.Count(); }
  // The default value of a key; an empty one for a key without a row.
  static Value DefaultValue(Key key) {
    const Row* row = Items::Find(key);
    return row ? Items::DefaultOf(*row) : Value{};
  }
  // Whether the entry of that key holds another value than its default.
  bool DiffersFromDefault(Key key) const {
    const Entry* entry = FindByKey(key);
    return entry && (*entry).*Items::kValue != DefaultValue(key);
  }

  // ---- Changes ----
  // Each listed key back to its default, in order: its item is written and
  // the loader gives the entry what was stored. False at the first failed
  // write; the keys before it keep their defaults.
  [[nodiscard]] bool RestoreDefaults(const std::vector<Key>& keys) {
    for (Key key : keys)
      if (!Items::Write(key, DefaultValue(key))) return false;
    return true;
  }
  // Every default item written again, in table order, each entry taking
  // what was stored; then the entries shown in table order again. Off line
  // the configuration is marked modified before the first write: the writes
  // themselves leave the flag alone, and the restored table must still be
  // saved or uploaded. False at the first failed write: the rows before it
  // hold their defaults, the others their values, as the stored items say.
  [[nodiscard]] bool RestoreAllDefaults() {
    if (!PbxLink().IsConnected()) NoteUnsent(Items::kToken);
    std::vector<Key> keys;
    for (const Row& row : Items::Rows()) keys.push_back(EntryKey(row));
    if (!RestoreDefaults(keys)) return false;
    ShowInTableOrder();
    return true;
  }

 protected:
  // A new value for one entry: its item is written and the loader gives the
  // entry what was stored. False when the write failed (the entry keeps
  // what is stored) or the key has no entry.
  [[nodiscard]] bool WriteValue(Key key, const Value& value) {
    if (!FindByKey(key)) return false;
    return Items::Write(key, value);
  }

 private:
  // One entry per default row, in table order, with its default; writes
  // nothing (the image before a load, or of an empty data memory).
  void LoadDefaults() {
    records_.Clear();
    for (const Row& row : Items::Rows()) records_.Add(NewEntry(row));
    defaultsLanguage_ = platform::ExtraTextsSet() ? kNotDefaults : platform::UiLanguage();
  }
  // The loader: an item of the table's token sets the value of the entry of
  // that key. Other tokens and keys without a default row are ignored (an
  // item the PBX does not have).
  void SetParam(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::size_t length) {
    if (token != Items::kToken) return;
    const Row* row = Items::Find(id);
    if (!row) return;
    defaultsLanguage_ = kNotDefaults;
    Entry* entry = records_.FindToLoad(id);
    if (!entry) {
      auto fresh = NewEntry(*row);
      entry = fresh.get();
      records_.Add(std::move(fresh));
    }
    (*entry).*Items::kValue = Items::Parse(value, length);
  }
  // The entries in the order of the default rows, with their names in the
  // current language; the values stay as the loader set them.
  void ShowInTableOrder() {
    defaultsLanguage_ = kNotDefaults;
    RefreshNames();
    std::vector<Key> order;
    for (const Row& row : Items::Rows()) order.push_back(EntryKey(row));
    auto rank = [&order](const std::unique_ptr<Entry>& entry) {
      return std::find(order.begin(), order.end(), KeyOf(*entry)) - order.begin();
    };
    Container& entries = records_.RecordsToSort();
    std::stable_sort(entries.begin(), entries.end(),
                     [&rank](const auto& a, const auto& b) { return rank(a) < rank(b); });
  }

  static Key EntryKey(const Row& row) { return Items::EntryOf(row).*Items::kKey; }
  static std::string NameOf(const Row& row) {
    return platform::CutUtf8(platform::LoadText(row.nameId), Entry::kNameMax);
  }
  // The entry of a row with its default value and its name.
  static std::unique_ptr<Entry> NewEntry(const Row& row) {
    auto entry = std::make_unique<Entry>(Items::EntryOf(row));
    entry->name = NameOf(row);
    return entry;
  }

  CKeyedRecords<Entry, Items::kKey, KeyLookup::Hashed> records_;
  // The language the entries were made in by LoadDefaults, while nothing
  // changed them since; kNotDefaults once anything did.
  static constexpr int kNotDefaults = -1;
  int defaultsLanguage_ = kNotDefaults;
};
