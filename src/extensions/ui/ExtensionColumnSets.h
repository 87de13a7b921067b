#pragma once
// The column sets of the twelve extension views, as the table list starts
// them: the views' fixed columns and room for the working modes' columns.
#include <vector>

#include "kit/ColumnSets.h"

std::vector<TabColumnSet> ExtensionColumnSets();
