#include "kit/ModuleHost.h"

namespace {
CModuleHost* g_host = nullptr;
}

CModuleHost* TheModuleHost() { return g_host; }

void SetModuleHost(CModuleHost* host) { g_host = host; }
