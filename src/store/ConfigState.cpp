/*
 * Keeps one state object, created on first use; a reset assigns over it, so references to it stay
 * valid.
 */
#include "store/ConfigState.h"

CConfigState& TheConfigState() {
  static CConfigState state;
  return state;
}

void ResetConfigState() { TheConfigState() = CConfigState(); }

void ForgetStoppedSettle(SettledRecord kind, std::uint16_t key) {
  TheConfigState().StoppedSettles.erase(SettledKey(kind, key));
}
