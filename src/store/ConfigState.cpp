#include "store/ConfigState.h"

CConfigState& TheConfigState() {
  static CConfigState state;
  return state;
}

void ResetConfigState() { TheConfigState() = CConfigState(); }
