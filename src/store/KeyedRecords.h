#pragma once
// The records of a table kept by key: at most one record per key, in the
// order they were added (or as a sort of the list left them). Each record is
// owned on its own, so its address stays the same while it exists, whatever
// is added, removed or sorted around it. The key is a data member of the
// record, named by a pointer to member (&CWebRelayRec::id); it is set here
// when a record is added and never changed while the record is held.
//
// Look-up scans the records, which suits a table of a few hundred; a table of
// thousands (the public directory) asks for KeyLookup::Hashed, which keeps an
// index from key to record beside them. The index follows every change made
// here; a sort through RecordsToSort() only reorders, so it stays true.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

enum class KeyLookup { Scan, Hashed };

template <class Rec, auto KeyMember, KeyLookup Lookup = KeyLookup::Scan>
class CKeyedRecords {
  static_assert(std::is_member_object_pointer_v<decltype(KeyMember)>, "the key is a data member of the record");

 public:
  using Key = std::remove_cvref_t<decltype(std::declval<const Rec&>().*KeyMember)>;
  using Container = std::vector<std::unique_ptr<Rec>>;

  const Container& Records() const { return records_; }
  // The records for a sort of the list, which reorders them; it never adds,
  // removes or re-keys one.
  Container& RecordsToSort() { return records_; }
  std::size_t Count() const { return records_.size(); }

  // The record of that key, or null.
  Rec* FindByKey(Key key) const {
    if constexpr (Lookup == KeyLookup::Hashed) {
      const auto it = index_.find(key);
      return it == index_.end() ? nullptr : it->second;
    } else {
      for (const auto& rec : records_)
        if ((*rec).*KeyMember == key) return rec.get();
      return nullptr;
    }
  }

  // The record of that key, else a new one (default values, that key)
  // appended.
  Rec& FindOrAdd(Key key) {
    if (Rec* rec = FindByKey(key)) return *rec;
    auto rec = std::make_unique<Rec>();
    (*rec).*KeyMember = key;
    Rec& added = *rec;
    records_.push_back(std::move(rec));
    if constexpr (Lookup == KeyLookup::Hashed) index_.emplace(key, &added);
    return added;
  }

  // The keys in record order, as `Id` (the key's own type by default).
  template <class Id = Key>
  std::vector<Id> Ids() const {
    std::vector<Id> ids;
    ids.reserve(records_.size());
    for (const auto& rec : records_) ids.push_back(static_cast<Id>((*rec).*KeyMember));
    return ids;
  }

  // Frees the record of that key; false when there is none. The others keep
  // their order.
  bool Erase(Key key) {
    const Rec* rec = FindByKey(key);
    if (!rec) return false;
    if constexpr (Lookup == KeyLookup::Hashed) index_.erase(key);
    records_.erase(std::find_if(records_.begin(), records_.end(), [rec](const auto& r) { return r.get() == rec; }));
    return true;
  }

  void Clear() {
    records_.clear();
    if constexpr (Lookup == KeyLookup::Hashed) index_.clear();
  }

 private:
  struct NoIndex {};

  Container records_;
  [[no_unique_address]] std::conditional_t<Lookup == KeyLookup::Hashed, std::unordered_map<Key, Rec*>, NoIndex> index_;
};
