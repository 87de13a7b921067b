/*
 * Returns the next sort, so repeated clicks on one column alternate directions.
 */
#include "kit/ListSort.h"

ListSort ClickedListSort(const ListSort& current, int column) {
  if (current.column == column && current.Ascending()) return {column, platform::kSortDescending};
  return {column, platform::kSortAscending};
}
