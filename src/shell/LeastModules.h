#pragma once
// The system node: its root (its leaves and sheets come with their pages).
// The system record is a table of the configuration image
// (system/SystemRecords.h).
#include "kit/TableModule.h"

class CSystemNode : public CTableModule {
 public:
  CSystemNode();
};
