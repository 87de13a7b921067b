#pragma once
// The IP networking tables whose records and dialogs come later: the IP
// client services and the web relays. Each shows its root (and the list's
// columns) and holds no records.
#include <vector>

#include "kit/ColumnSets.h"
#include "kit/TableModule.h"

class CIpClientServiceTable : public CTableModule {
 public:
  CIpClientServiceTable();
};

class CWebRelayTable : public CTableModule {
 public:
  CWebRelayTable();
};

std::vector<TabColumnSet> WebRelayColumnSets();
