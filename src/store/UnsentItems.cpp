#include "store/UnsentItems.h"

#include <unordered_set>

#include "store/ConfigState.h"
#include "store/DataMem.h"

namespace {

// No key is 0: token 0 is no item's.
constexpr std::uint32_t kNothingInFlight = 0;
std::uint32_t keyInFlight = kNothingInFlight;

// The parts still unsent: those read from a file and those of the items.
unsigned PartsStillUnsent(const CConfigState& state) {
  unsigned parts = state.UnsentFileParts;
  for (const std::uint32_t key : state.UnsentItems) parts |= PartOfToken(TokenOfKey(key));
  return parts;
}

}  // namespace

void NoteUnsentFileParts(unsigned parts) {
  CConfigState& state = TheConfigState();
  state.UnsentFileParts |= parts;
  state.UnsentParts |= parts;
}

void NoteUnsentItem(std::uint16_t token, std::uint16_t id) {
  CConfigState& state = TheConfigState();
  state.UnsentItems.insert(MakeConfigKey(token, id));
  state.UnsentParts |= PartOfToken(token);
  state.ModifiedOffline = 1;
}

void NoteItemTaken(std::uint16_t token, std::uint16_t id) {
  CConfigState& state = TheConfigState();
  if (!state.UnsentItems.erase(MakeConfigKey(token, id))) return;
  // A part read from a file stays unsent: Save on Pabx connects without
  // reading, and its own writes (the generation, the passwords) are taken
  // before it sends the file's items.
  state.UnsentParts = PartsStillUnsent(state);
  if (!state.UnsentParts) state.ModifiedOffline = 0;
}

bool HoldsUnsentChange(std::uint16_t token, std::uint16_t id) {
  const std::uint32_t key = MakeConfigKey(token, id);
  if (key == keyInFlight) return false;
  const CConfigState& state = TheConfigState();
  return (state.UnsentFileParts & PartOfToken(token)) || state.UnsentItems.contains(key);
}

void ForgetUnsentMarks() {
  CConfigState& state = TheConfigState();
  state.UnsentItems.clear();
  state.UnsentFileParts = 0;
  state.UnsentParts = 0;
  state.ModifiedOffline = 0;
}

void DropUnsentParts(unsigned parts) {
  CConfigState& state = TheConfigState();
  std::erase_if(state.UnsentItems, [parts](std::uint32_t key) { return PartOfToken(TokenOfKey(key)) & parts; });
  state.UnsentFileParts &= ~parts;
  state.UnsentParts &= ~parts;
  if (!state.UnsentParts) state.ModifiedOffline = 0;
}

ChangeInFlight::ChangeInFlight(std::uint16_t token, std::uint16_t id) : previous_(keyInFlight) {
  keyInFlight = MakeConfigKey(token, id);
}

ChangeInFlight::~ChangeInFlight() { keyInFlight = previous_; }
