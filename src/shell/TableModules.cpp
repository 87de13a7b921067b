#include "shell/TableModules.h"

#include "extensions/ui/ExtensionTable.h"
#include "shell/LeastModules.h"
#include "system/ui/NumberingPlanTable.h"
#include "system/ui/SysTimeoutTable.h"

std::unique_ptr<CTableModule> MakeTableModule(int kind) {
  switch (kind) {
    case TK_EXTENSIONS: return std::make_unique<CExtensionTable>();
    case TK_SYSTEM_TIMEOUTS: return std::make_unique<CSysTimeoutTable>();
    case TK_NUMBERING_PLAN: return std::make_unique<CNumberingPlanTable>();
    case TK_SYSTEM: return std::make_unique<CSystemNode>();
    // The tables still to come show their root only.
    default: return std::make_unique<CLeastModule>(kind);
  }
}
