#include "store/ConfigState.h"

#include <algorithm>

#include "store/DataMem.h"

CConfigState& TheConfigState() {
  static CConfigState state;
  return state;
}

void ResetConfigState() { TheConfigState() = CConfigState(); }

namespace {

// The parts of the items still unsent.
unsigned PartsOfUnsentItems(const CConfigState& state) {
  unsigned parts = 0;
  for (const std::uint32_t key : state.UnsentItems) parts |= PartOfToken(TokenOfKey(key));
  return parts;
}

}  // namespace

void NoteUnsentItem(std::uint16_t token, std::uint16_t id) {
  CConfigState& state = TheConfigState();
  state.UnsentItems.insert(MakeConfigKey(token, id));
  state.UnsentParts |= PartOfToken(token);
  state.ModifiedOffline = 1;
}

void NoteItemTaken(std::uint16_t token, std::uint16_t id) {
  CConfigState& state = TheConfigState();
  if (!state.UnsentItems.erase(MakeConfigKey(token, id))) return;
  // A change taken is made while connected, where every part mark comes
  // from an item's.
  state.UnsentParts = PartsOfUnsentItems(state);
  if (!state.UnsentParts) state.ModifiedOffline = 0;
}

bool IsUnsentItem(std::uint16_t token, std::uint16_t id) {
  return TheConfigState().UnsentItems.contains(MakeConfigKey(token, id));
}

void DropUnsentParts(unsigned parts) {
  CConfigState& state = TheConfigState();
  std::erase_if(state.UnsentItems, [parts](std::uint32_t key) { return PartOfToken(TokenOfKey(key)) & parts; });
  state.UnsentParts &= ~parts;
  if (!state.UnsentParts) state.ModifiedOffline = 0;
}
