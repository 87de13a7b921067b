#include "store/UnsentItems.h"

#include <unordered_set>

#include "store/ConfigState.h"
#include "store/DataMem.h"

namespace {

// No key is 0: token 0 is no item's.
constexpr std::uint32_t kNothingInFlight = 0;
std::uint32_t keyInFlight = kNothingInFlight;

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
  // A change is taken while connected, where every part mark comes from an
  // item's (a connection starts with a read, which clears them all).
  state.UnsentParts = PartsOfUnsentItems(state);
  if (!state.UnsentParts) state.ModifiedOffline = 0;
}

bool HoldsUnsentChange(std::uint16_t token, std::uint16_t id) {
  const std::uint32_t key = MakeConfigKey(token, id);
  return key != keyInFlight && TheConfigState().UnsentItems.contains(key);
}

void DropUnsentParts(unsigned parts) {
  CConfigState& state = TheConfigState();
  std::erase_if(state.UnsentItems, [parts](std::uint32_t key) { return PartOfToken(TokenOfKey(key)) & parts; });
  state.UnsentParts &= ~parts;
  if (!state.UnsentParts) state.ModifiedOffline = 0;
}

ChangeInFlight::ChangeInFlight(std::uint16_t token, std::uint16_t id) : previous_(keyInFlight) {
  keyInFlight = MakeConfigKey(token, id);
}

ChangeInFlight::~ChangeInFlight() { keyInFlight = previous_; }
