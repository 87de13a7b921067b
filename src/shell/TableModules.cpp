#include "shell/TableModules.h"

#include "extensions/ui/ExtensionTable.h"
#include "shell/LeastModules.h"
#include "system/ui/PublicDirTable.h"

std::unique_ptr<CTableModule> MakeTableModule(int kind) {
  switch (kind) {
    case TK_EXTENSIONS: return std::make_unique<CExtensionTable>();
    case TK_SYSTEM: return std::make_unique<CSystemNode>();
    case TK_PUBLIC_DIRECTORY: return std::make_unique<CPublicDirTable>();
    // The tables still to come show their root only.
    default: return std::make_unique<CLeastModule>(kind);
  }
}
