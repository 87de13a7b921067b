/*
 * Looks up and replaces sort choices in one map keyed by list and owner; a failed lookup adds no
 * entry.
 */
#include "image/ListViewStates.h"

std::optional<ListSort> CListViewStates::Sort(ListView list, std::int64_t owner) const {
  const auto it = sorts_.find({list, owner});
  if (it == sorts_.end()) return std::nullopt;
  return it->second;
}

void CListViewStates::SetSort(ListView list, std::int64_t owner, const ListSort& sort) { sorts_[{list, owner}] = sort; }

CListViewStates& ListViewStates() {
  static CListViewStates states;
  return states;
}
