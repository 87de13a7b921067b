#pragma once
// The sort of a record list (column and direction) and what a click on a
// column heading makes of it, the same rule as the table list's: a click on
// the column sorted ascending sorts it descending; any other click sorts
// ascending by the column clicked. A direction never set counts as
// ascending.
#include "platform/ui/ReportList.h"

struct ListSort {
  int column = 0;
  int direction = platform::kSortAscending;  // kSortAscending or kSortDescending

  bool Ascending() const { return direction != platform::kSortDescending; }
};

// The sort after a click on the heading of `column`.
ListSort ClickedListSort(const ListSort& current, int column);
