#pragma once
// The sorts the user chose for the lists that show a record's own entries
// (a company's modes, an extension's private directory…), kept apart from
// the records: a sort only changes what a list shows, never the order the
// loaders gave the record's entries. Kept by list and owner key for the
// whole run, so a list opened again shows the sort it had; a new
// configuration starts with none.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ListSort.h"

// The lists whose sort is kept here; the owner key says whose list it is.
enum class ListView {
  PrivateDirectory,  // an extension's private directory (owner: extension key)
  UserMessages,      // an extension's user messages (extension key)
  ExtensionAcd,      // an extension's ACD numbers (extension key)
  GroupAcd,          // a call group's ACD numbers (group code)
  CompanyModes,      // a company's working modes (company key)
  AutoSelections,    // the automatic selections (owner 0)
  DdiEntries,        // a DDI table's entries (table key)
  LcrScales,         // a carrier's tariff scales (carrier key)
};

class CListViewStates {
 public:
  // The sort last chosen for the list; none while it was never sorted (the
  // list shows the record's order).
  std::optional<ListSort> Sort(ListView list, std::int64_t owner) const;
  void SetSort(ListView list, std::int64_t owner, const ListSort& sort);
  void Clear() { sorts_.clear(); }

 private:
  std::map<std::pair<ListView, std::int64_t>, ListSort> sorts_;
};

// The program's one store.
CListViewStates& ListViewStates();

// An entry of a record's list, held by value or owned through a pointer.
template <class T>
const T* EntryPointer(const T& entry) {
  return &entry;
}
template <class T>
const T* EntryPointer(const std::unique_ptr<T>& entry) {
  return entry.get();
}

// Pointers to `entries` in the order a list shows them: the record's order
// without a sort, else stably sorted by `compare` (a three-way comparison of
// two entries), reversed for a descending sort. The record's order is left
// as it is.
template <class Range, class Compare>
auto ShownOrder(const Range& entries, const std::optional<ListSort>& sort, Compare compare) {
  using Element = std::remove_cv_t<std::remove_pointer_t<decltype(EntryPointer(*std::begin(entries)))>>;
  std::vector<const Element*> shown;
  for (const auto& entry : entries) shown.push_back(EntryPointer(entry));
  if (sort) {
    const bool ascending = sort->Ascending();
    std::stable_sort(shown.begin(), shown.end(), [&](const Element* a, const Element* b) {
      const int result = compare(*a, *b);
      return ascending ? result < 0 : result > 0;
    });
  }
  return shown;
}
