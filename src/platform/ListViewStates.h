#pragma once
// The sorts the user chose for the lists that show a record's own entries
// (a company's modes, an extension's private directory…) or a table's
// records, kept apart from them: a sort only changes what a list shows,
// never the order the loaders gave the entries. Kept by list and owner key for the
// whole configuration, so a list opened again shows the sort it had; a new
// configuration starts with none, the same one read again keeps them.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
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
  AuxServices,       // the auxiliary charge services (owner 0)
  LearnedNodes,      // the nodes the PBX reported, "Nodes list" (owner 0)
};

// What a list keeps of its view: the sort last chosen, and its entries'
// keys in the order it showed them just before that sort. The sort orders
// that order, so equal entries stay as they were on the screen.
struct ListViewState {
  ListSort sort;
  std::vector<std::int64_t> shownBefore;
};

class CListViewStates {
 public:
  // The list's view; null while it was never sorted (the list shows the
  // record's order).
  const ListViewState* State(ListView list, std::int64_t owner) const;
  // The sort last chosen, none while never sorted.
  std::optional<ListSort> Sort(ListView list, std::int64_t owner) const;
  // Keeps `sort` for the list, which shows its entries as `shownBefore` now.
  void SetSort(ListView list, std::int64_t owner, const ListSort& sort, std::vector<std::int64_t> shownBefore);
  void Clear() { views_.clear(); }

 private:
  std::map<std::pair<ListView, std::int64_t>, ListViewState> views_;
};

// The program's one store.
CListViewStates& ListViewStates();

// An entry of a list, held by value, owned through a pointer, or pointed to.
template <class T>
const T* EntryPointer(const T& entry) {
  return &entry;
}
template <class T>
const T* EntryPointer(const std::unique_ptr<T>& entry) {
  return entry.get();
}
template <class T>
const T* EntryPointer(T* entry) {
  return entry;
}

// Pointers to `entries` in the order a list shows them: the record's order
// without a view; else the order shown before the sort (entries it did not
// show yet after those, in the record's order), stably sorted by `compare`
// (a three-way comparison of two entries), reversed for a descending sort.
// `keyOf` gives an entry's key. The record's order is left as it is.
template <class Range, class KeyOf, class Compare>
auto ShownOrder(const Range& entries, const ListViewState* view, KeyOf keyOf, Compare compare) {
  using Element = std::remove_cv_t<std::remove_pointer_t<decltype(EntryPointer(*std::begin(entries)))>>;
  std::vector<const Element*> shown;
  for (const auto& entry : entries) shown.push_back(EntryPointer(entry));
  if (!view) return shown;
  std::map<std::int64_t, std::size_t> rank;
  for (std::size_t i = 0; i < view->shownBefore.size(); ++i) rank.emplace(view->shownBefore[i], i);
  const auto rankOf = [&](const Element* e) {
    const auto it = rank.find(static_cast<std::int64_t>(keyOf(*e)));
    return it == rank.end() ? rank.size() : it->second;
  };
  std::stable_sort(shown.begin(), shown.end(),
                   [&](const Element* a, const Element* b) { return rankOf(a) < rankOf(b); });
  const bool ascending = view->sort.Ascending();
  std::stable_sort(shown.begin(), shown.end(), [&](const Element* a, const Element* b) {
    const int result = compare(*a, *b);
    return ascending ? result < 0 : result > 0;
  });
  return shown;
}

// The keys of the entries shown, in their order.
template <class Element, class KeyOf>
std::vector<std::int64_t> ShownKeys(const std::vector<const Element*>& shown, KeyOf keyOf) {
  std::vector<std::int64_t> keys;
  keys.reserve(shown.size());
  for (const Element* e : shown) keys.push_back(static_cast<std::int64_t>(keyOf(*e)));
  return keys;
}
