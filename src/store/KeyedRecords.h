#pragma once
// The records of a table kept by key: at most one record per key, in the
// order they were added (or as a sort of the list left them). Each record is
// owned on its own, so its address stays the same while it exists, whatever
// is added, removed or sorted around it. The key is a data member of the
// record, named by a pointer to member (&CWebRelayRec::id); it is set when a
// record is added and never changed while the record is held.
//
// Look-up scans the records, which suits a table of a few hundred; a table of
// thousands (the public directory, the extensions, the trunk lines and
// numbers) asks for KeyLookup::Hashed, which keeps an index from key to
// record beside them. The index follows every change made
// here; a sort (SortRecords, RecordsToSort) only reorders, so it stays true.
//
// A loop whose body writes or deletes through the PBX goes over ByKey(), not
// Records(): a write can wait for the PBX's answer, and an item the PBX sends
// meanwhile can add a record, which moves the vector that Records() returns.
#include <algorithm>
#include <compare>
#include <iterator>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

enum class KeyLookup { Scan, Hashed };

// A table's records as pages and rules see them: in list order, each one
// read-only (an element is a `const Rec*`, so `rec->field` and `*rec` read as
// through the owning pointer). Only the table's loading side changes a record.
template <class Rec>
class RecordsView {
  using Owned = std::vector<std::unique_ptr<Rec>>;

 public:
  explicit RecordsView(const Owned& records) : records_(&records) {}

  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = const Rec*;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const Rec*;
    iterator() = default;
    explicit iterator(typename Owned::const_iterator it) : it_(it) {}
    const Rec* operator*() const { return it_->get(); }
    const Rec* operator[](difference_type n) const { return it_[n].get(); }
    iterator& operator++() { ++it_; return *this; }
    iterator operator++(int) { iterator old = *this; ++it_; return old; }
    iterator& operator--() { --it_; return *this; }
    iterator operator--(int) { iterator old = *this; --it_; return old; }
    iterator& operator+=(difference_type n) { it_ += n; return *this; }
    iterator& operator-=(difference_type n) { it_ -= n; return *this; }
    iterator operator+(difference_type n) const { return iterator(it_ + n); }
    friend iterator operator+(difference_type n, const iterator& i) { return i + n; }
    iterator operator-(difference_type n) const { return iterator(it_ - n); }
    difference_type operator-(const iterator& other) const { return it_ - other.it_; }
    auto operator<=>(const iterator& other) const = default;

   private:
    typename Owned::const_iterator it_{};
  };

  iterator begin() const { return iterator(records_->begin()); }
  iterator end() const { return iterator(records_->end()); }
  std::size_t size() const { return records_->size(); }
  bool empty() const { return records_->empty(); }
  // What the list can hold before it moves (a loop over it must not outlive
  // a move; tests check that an erase adds nothing).
  std::size_t capacity() const { return records_->capacity(); }
  const Rec* operator[](std::size_t i) const { return (*records_)[i].get(); }
  const Rec* front() const { return records_->front().get(); }
  const Rec* back() const { return records_->back().get(); }

 private:
  const Owned* records_;
};

template <class Rec, auto KeyMember, KeyLookup Lookup = KeyLookup::Scan>
class CKeyedRecords {
  static_assert(std::is_member_object_pointer_v<decltype(KeyMember)>, "the key is a data member of the record");

 public:
  using Key = std::remove_cvref_t<decltype(std::declval<const Rec&>().*KeyMember)>;
  using Container = std::vector<std::unique_ptr<Rec>>;

  // The list itself, for loops that cannot wait for the PBX (reads, labels,
  // sorts); a loop that writes goes over ByKey(). The table's own loading
  // side only: what the table hands out is View().
  const Container& Records() const { return records_; }
  // The list as the table shows it to pages and rules: each record read-only.
  RecordsView<Rec> View() const { return RecordsView<Rec>(records_); }
  // The records for the table's own sort of the list, which reorders them;
  // it never adds, removes or re-keys one.
  Container& RecordsToSort() { return records_; }
  // A sort of the list as the table hands it out: `sort` is given the records
  // in their order, read-only, and reorders that list; the table then takes
  // its order. A list that is no longer the same records (one dropped or
  // repeated) leaves the table as it was. The list is stored anew, at the
  // size it needs.
  template <class Sort>
  void SortRecords(Sort&& sort) {
    std::vector<const Rec*> order;
    order.reserve(records_.size());
    for (const auto& rec : records_) order.push_back(rec.get());
    std::forward<Sort>(sort)(order);
    if (order.size() != records_.size()) return;
    // The order the list has already (a refresh sorts by the same column
    // again): no index of a large list to build, and nothing to store anew
    // once the list is at the size it needs.
    if (std::equal(order.begin(), order.end(), records_.begin(),
                   [](const Rec* rec, const std::unique_ptr<Rec>& owned) { return rec == owned.get(); })) {
      if (records_.capacity() != records_.size()) records_ = Container(std::make_move_iterator(records_.begin()),
                                                                       std::make_move_iterator(records_.end()));
      return;
    }
    std::unordered_map<const Rec*, std::size_t> place;
    place.reserve(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i) place.emplace(records_[i].get(), i);
    std::vector<std::size_t> from;
    from.reserve(order.size());
    for (const Rec* rec : order) {
      const auto it = place.find(rec);
      if (it == place.end()) return;
      from.push_back(it->second);
      place.erase(it);  // a record listed twice is not found the second time
    }
    Container sorted;
    sorted.reserve(from.size());
    for (std::size_t i : from) sorted.push_back(std::move(records_[i]));
    records_ = std::move(sorted);
  }
  std::size_t Count() const { return records_.size(); }

  // The record of that key, or null; read-only through a const table.
  const Rec* FindByKey(Key key) const { return Find(key); }
  Rec* FindByKey(Key key) { return Find(key); }
  // The loading side's way in (the table's loaders, ForgetItem and the
  // derive step): the record of that key to change, or null.
  Rec* FindToLoad(Key key) const { return Find(key); }

  // The record of that key, else a new one appended: a record with a
  // default constructor gets its default values and the key; another is
  // built as Rec(key, args...). The arguments serve only a new record.
  template <class... Args>
  Rec& FindOrAdd(Key key, Args&&... args) {
    if (Rec* rec = Find(key)) return *rec;
    std::unique_ptr<Rec> rec;
    if constexpr (sizeof...(Args) == 0 && std::is_default_constructible_v<Rec>)
      rec = std::make_unique<Rec>();
    else
      rec = std::make_unique<Rec>(key, std::forward<Args>(args)...);
    (*rec).*KeyMember = key;
    return Append(std::move(rec));
  }

  // Appends a record made elsewhere, under the key it holds; null, or a key
  // that a record already has, is refused (false, the record is freed).
  bool Add(std::unique_ptr<Rec> rec) {
    if (!rec || Find((*rec).*KeyMember)) return false;
    Append(std::move(rec));
    return true;
  }

  // The keys in record order, as `Id` (the key's own type by default).
  template <class Id = Key>
  std::vector<Id> Ids() const {
    std::vector<Id> ids;
    ids.reserve(records_.size());
    for (const auto& rec : records_) ids.push_back(static_cast<Id>((*rec).*KeyMember));
    return ids;
  }

  // The records as they are now, to loop over while the loop's body may wait
  // for the PBX: the keys are taken at once and each record is found again by
  // key when the loop reaches it. A record added meanwhile is not visited, one
  // removed meanwhile (by the loop itself) is skipped; what the loop holds is
  // the record, which stays put while it exists.
  // Through a const table the loop sees each record read-only.
  template <bool ReadOnly>
  class KeySnapshotOf;
  using KeySnapshot = KeySnapshotOf<false>;
  using ConstKeySnapshot = KeySnapshotOf<true>;
  KeySnapshot ByKey() { return KeySnapshot(*this); }
  ConstKeySnapshot ByKey() const { return ConstKeySnapshot(*this); }
  // The loading side's loop over records it changes.
  KeySnapshot ByKeyToLoad() const { return KeySnapshot(*this); }

  // Forgets the record of that key (in memory only: no item is touched);
  // false when there is none. The others keep their order.
  bool RemoveRecord(Key key) {
    const Rec* rec = Find(key);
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

  Rec* Find(Key key) const {
    if constexpr (Lookup == KeyLookup::Hashed) {
      const auto it = index_.find(key);
      return it == index_.end() ? nullptr : it->second;
    } else {
      for (const auto& rec : records_)
        if ((*rec).*KeyMember == key) return rec.get();
      return nullptr;
    }
  }

  Rec& Append(std::unique_ptr<Rec> rec) {
    Rec& added = *rec;
    records_.push_back(std::move(rec));
    if constexpr (Lookup == KeyLookup::Hashed) index_.emplace(added.*KeyMember, &added);
    return added;
  }

  Container records_;
  [[no_unique_address]] std::conditional_t<Lookup == KeyLookup::Hashed, std::unordered_map<Key, Rec*>, NoIndex> index_;
};

template <class Rec, auto KeyMember, KeyLookup Lookup>
template <bool ReadOnly>
class CKeyedRecords<Rec, KeyMember, Lookup>::KeySnapshotOf {
  using Shown = std::conditional_t<ReadOnly, const Rec, Rec>;

 public:
  explicit KeySnapshotOf(const CKeyedRecords& owner) : owner_(&owner), keys_(owner.Ids()) {}

  class iterator {
   public:
    iterator(const KeySnapshotOf* snap, std::size_t pos) : snap_(snap), pos_(pos) { Settle(); }
    Shown& operator*() const { return *rec_; }
    Shown* operator->() const { return rec_; }
    iterator& operator++() {
      ++pos_;
      Settle();
      return *this;
    }
    bool operator==(const iterator& other) const { return pos_ == other.pos_; }

   private:
    // Moves on to the next key that still has a record.
    void Settle() {
      rec_ = nullptr;
      for (; pos_ < snap_->keys_.size(); ++pos_)
        if ((rec_ = snap_->owner_->Find(snap_->keys_[pos_]))) return;
    }
    const KeySnapshotOf* snap_;
    std::size_t pos_;
    Shown* rec_ = nullptr;
  };

  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, keys_.size()); }
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  const CKeyedRecords* owner_;
  std::vector<Key> keys_;
};
