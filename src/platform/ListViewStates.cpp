/*
 * Finds and replaces one view record per list and owner, in a store built on the first call.
 */
#include "platform/ListViewStates.h"

const ListViewState* CListViewStates::State(ListView list, std::int64_t owner) const {
  const auto it = views_.find({list, owner});
  // Points into the map: a later SetSort for the same pair overwrites what it shows, and Clear
  // ends its life.
  return it == views_.end() ? nullptr : &it->second;
}

std::optional<ListSort> CListViewStates::Sort(ListView list, std::int64_t owner) const {
  const ListViewState* view = State(list, owner);
  if (!view) return std::nullopt;
  return view->sort;
}

void CListViewStates::SetSort(ListView list, std::int64_t owner, const ListSort& sort,
                              std::vector<std::int64_t> shownBefore) {
  views_[{list, owner}] = ListViewState{sort, std::move(shownBefore)};
}

CListViewStates& ListViewStates() {
  static CListViewStates states;
  return states;
}
