#pragma once
// The column sets of the trunk-line list and of the eight trunk-number views,
// as the table list starts them. The per-mode views have room for the
// columns of sixteen working modes, the most a company has.
#include <vector>

#include "kit/ColumnSets.h"

std::vector<TabColumnSet> TrunkLineColumnSets();
std::vector<TabColumnSet> TrunkNumberColumnSets();
