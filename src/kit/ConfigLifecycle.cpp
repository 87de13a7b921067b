#include "kit/ConfigLifecycle.h"

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "image/ConfigImage.h"

namespace {

CTableModule& ModuleOf(int kind) { return *HostedModule(kind); }

// Every module forgets the view state it keeps of the records.
void RemoveModuleViews() {
  for (int kind = 0; kind < kTableKindCount; ++kind) ModuleOf(kind).RemoveAll();
}

}  // namespace

void DestroyConfiguration() {
  RemoveModuleViews();
  TheConfigImage().Clear();
}

bool ResetConfiguration() {
  RemoveModuleViews();
  return TheConfigImage().ResetConfiguration();
}

void ClearConfigurationPart(int kind) {
  if (kind == 2) {
    TheConfigImage().publicDir.Clear();
    ModuleOf(TK_PUBLIC_DIRECTORY).RemoveAll();
  }
  if (kind == 3) ModuleOf(TK_LEAST_COST_ROUTING).RemoveAll();
}
