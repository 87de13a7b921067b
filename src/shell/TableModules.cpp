#include "shell/TableModules.h"

#include "extensions/ui/ExtensionTable.h"
#include "shell/LeastModules.h"
#include "trunks/ui/TrunkLineTable.h"
#include "trunks/ui/TrunkNumberTable.h"

std::unique_ptr<CTableModule> MakeTableModule(int kind) {
  switch (kind) {
    case TK_EXTENSIONS: return std::make_unique<CExtensionTable>();
    case TK_TRUNK_LINES: return std::make_unique<CTrunkLineTable>();
    case TK_TRUNK_NUMBERS: return std::make_unique<CTrunkNumberTable>();
    case TK_SYSTEM: return std::make_unique<CSystemNode>();
    // The tables still to come show their root only.
    default: return std::make_unique<CLeastModule>(kind);
  }
}
