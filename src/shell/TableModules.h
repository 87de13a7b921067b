#pragma once
// The one place that lists the table module of every kind of the navigation
// tree and the column sets of its list. A new table is its own files plus its
// line in TableModules.cpp.
#include <memory>
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"

// The module of the kind (0 to 17).
std::unique_ptr<CTableModule> MakeTableModule(int kind);
// The column sets of the kind's list views; none for a kind without a list.
// Kinds 7 (System), 14 (IP client services) and 15 (Intercall) have no list.
std::vector<TabColumnSet> TableColumnSets(int kind);
// Every kind's column sets, by kind then view (what the table list is given).
std::vector<TabColumnSet> AllTableColumnSets();
