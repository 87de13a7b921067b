#pragma once
// Every column set of the table list, gathered from the table modules (each
// module keeps its own beside it; see TableModules.cpp).
//
// Kinds 7 (System), 14 (IP client services) and 15 (Intercall) have no list.
#include <vector>

#include "kit/ColumnSets.h"

// Every column set, by kind then view.
const std::vector<TabColumnSet>& TabColumnSets();
// The set of (kind, view), or null when the kind has no such view.
const TabColumnSet* FindTabColumnSet(int kind, int view);
