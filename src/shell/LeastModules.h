#pragma once
// The table modules whose own features come later: each puts its root into
// the tree and frees what it holds; none invents records.
#include <cstdint>
#include <memory>
#include <string>

#include "kit/TableModule.h"

// Root text (string id) of each table kind.
unsigned TableRootStringId(int kind);
// Whether the kind's Init makes its root the highlighted one.
bool TableSelectsOnInit(int kind);

// A module that shows only its root.
class CLeastModule : public CTableModule {
 public:
  explicit CLeastModule(int kind);
};

// The system node: its root (its sheets come later). The system record is a
// table of the configuration image (system/SystemRecord.h).
class CSystemNode : public CTableModule {
 public:
  CSystemNode();
};

