#pragma once
// The sort of a list (column and direction) and what a click on a column
// heading makes of it, the one rule of every list: a click on the column
// sorted ascending sorts it descending; any other click sorts ascending by
// the column clicked. A direction never set (0) counts as ascending.

namespace platform {
// Sort directions as the column sets and the heading arrows store them.
inline constexpr int kSortDescending = 1;
inline constexpr int kSortAscending = 2;
}  // namespace platform

struct ListSort {
  int column = 0;
  int direction = platform::kSortAscending;  // kSortAscending, kSortDescending, or 0: never sorted

  bool Ascending() const { return direction != platform::kSortDescending; }
  bool operator==(const ListSort&) const = default;
  static ListSort Of(int column, bool ascending) {
    return {column, ascending ? platform::kSortAscending : platform::kSortDescending};
  }
};

// The sort after a click on the heading of `column`.
inline ListSort ClickedListSort(const ListSort& current, int column) {
  if (current.column == column && current.Ascending()) return {column, platform::kSortDescending};
  return {column, platform::kSortAscending};
}
