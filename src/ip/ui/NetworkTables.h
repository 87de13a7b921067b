#pragma once
// The IP networking table whose records and dialogs come later: the network
// nodes of the virtual private network. It shows its root and the list's
// columns and holds no records.
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"

class CVpnNodeTable : public CTableModule {
 public:
  CVpnNodeTable();
};

std::vector<TabColumnSet> VpnColumnSets();
