/*
 * Passes host names to the one installed resolver, held as a plain pointer that this code never
 * deletes.
 */
#include "platform/NameLookup.h"

namespace platform {
namespace {
NameLookup* g_lookup = nullptr;
}

NameLookup* CurrentNameLookup() { return g_lookup; }
void SetNameLookup(NameLookup* lookup) { g_lookup = lookup; }

std::optional<std::uint32_t> LookupHostName(const std::string& name) {
  if (name.empty() || !g_lookup) return std::nullopt;
  return g_lookup->LookupIpv4(name);
}

}  // namespace platform
