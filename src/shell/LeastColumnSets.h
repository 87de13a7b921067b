#pragma once
// The column sets of the table kinds whose modules show only their root so
// far. A module that comes with its own list takes its kind's sets with it.
#include <vector>

#include "kit/ColumnSets.h"

// The sets of the kind's views; none for a kind without a list.
std::vector<TabColumnSet> LeastColumnSets(int kind);
