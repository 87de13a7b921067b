#pragma once
// The one place that lists the table module of every kind of the navigation
// tree. A new table is its own files plus its line in TableModules.cpp.
#include <memory>

#include "shell/TableModule.h"

// The module of the kind (0 to 17).
std::unique_ptr<CTableModule> MakeTableModule(int kind);
