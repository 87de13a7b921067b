#pragma once
// The column sets of the table list: for every table kind and view the
// headings, widths and alignments of its columns and the order the list
// starts with. Column 0 is the item column (heading 217, a blank) that
// carries the row image. A heading that the table module writes itself has
// a placeholder string id (0 or 1, both without text).
//
// Kinds 7 (System), 14 (IP client services) and 15 (Intercall) have no list.
#include <vector>

#include "platform/ui/ReportList.h"

struct TabColumnSet {
  int kind = 0;
  int view = 0;
  int sortColumn = 1;
  int direction = platform::kSortAscending;
  std::vector<platform::ColumnDesc> columns;
};

// Every column set, by kind then view.
const std::vector<TabColumnSet>& TabColumnSets();
// The set of (kind, view), or null when the kind has no such view.
const TabColumnSet* FindTabColumnSet(int kind, int view);
