/*
 * Keeps one non-owning pointer to the registered host; the lookups read it at each call and answer
 * null or empty while none is set.
 */
#include "kit/ModuleHost.h"

namespace {
CModuleHost* g_host = nullptr;
}

CModuleHost* TheModuleHost() { return g_host; }

void SetModuleHost(CModuleHost* host) { g_host = host; }

CTableModule* HostedModule(int kind) { return g_host ? g_host->module(kind) : nullptr; }

std::vector<std::uint32_t> HostedSelection(int kind) {
  return g_host ? g_host->selectedLeafKeys(kind) : std::vector<std::uint32_t>{};
}

QWidget* HostWindow() { return g_host ? g_host->mainWindow() : nullptr; }
