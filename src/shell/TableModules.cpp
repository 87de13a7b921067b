#include "shell/TableModules.h"

#include "extensions/ui/ExtensionTable.h"
#include "groups/ui/GroupTable.h"
#include "shell/LeastModules.h"

std::unique_ptr<CTableModule> MakeTableModule(int kind) {
  switch (kind) {
    case TK_EXTENSIONS: return std::make_unique<CExtensionTable>();
    case TK_GROUPS: return std::make_unique<CGroupTable>();
    case TK_SYSTEM: return std::make_unique<CSystemNode>();
    // The tables still to come show their root only.
    default: return std::make_unique<CLeastModule>(kind);
  }
}
