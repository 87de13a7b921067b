#include "kit/ConfigLifecycle.h"

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "image/ConfigImage.h"
#include "platform/IdleWork.h"

namespace {

CTableModule& ModuleOf(int kind) { return *HostedModule(kind); }

// Every module forgets the view state it keeps of the records.
void RemoveModuleViews() {
  for (int kind = 0; kind < kTableKindCount; ++kind) ModuleOf(kind).RemoveAll();
}

}  // namespace

// The three below free records: only when the program is idle, or inside the
// freeing operation's own progress window (platform/IdleWork.h); anywhere
// else they note a fault.

void DestroyConfiguration() {
  platform::CheckFreeingAllowed("DestroyConfiguration");
  RemoveModuleViews();
  // Nothing of the configuration stays shown: the cards and the system
  // record go back to what an empty data memory gives, as the records do.
  TheConfigImage().Destroy();
}

bool ResetConfiguration() {
  platform::CheckFreeingAllowed("ResetConfiguration");
  RemoveModuleViews();
  return TheConfigImage().ResetConfiguration();
}

void ClearConfigurationPart(int kind) {
  platform::CheckFreeingAllowed("ClearConfigurationPart");
  if (kind == 2) ModuleOf(TK_PUBLIC_DIRECTORY).RemoveAll();
  if (kind == 3) ModuleOf(TK_LEAST_COST_ROUTING).RemoveAll();
  TheConfigImage().DestroyPart(kind);
}
