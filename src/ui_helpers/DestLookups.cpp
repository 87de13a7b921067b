/*
 * Holds one table of look-up functions for the whole program and calls through it, with a fixed
 * answer for an entry that is not installed.
 */
#include "ui_helpers/DestLookups.h"

namespace {

template <typename R, typename F, typename... A>
R Ask(const F& entry, R none, A&&... args) {
  // Calling an empty std::function would throw, so the entry is tested first.
  return entry ? entry(std::forward<A>(args)...) : none;
}

}  // namespace

DestLookups& DestLookupTable() {
  static DestLookups table;
  return table;
}

void ResetDestLookups() { DestLookupTable() = DestLookups{}; }

std::optional<std::string> LookupSpeedDialName(int slot) {
  return Ask(DestLookupTable().speedDialName, DestLookups::Text{}, slot);
}
std::string LookupPrivateDirPrefix() { return Ask(DestLookupTable().privateDirPrefix, std::string{}); }
int LookupPrivateDirDigits() { return Ask(DestLookupTable().privateDirDigits, 0); }
