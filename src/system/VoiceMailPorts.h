#pragma once
// The voice-mail port list of the configuration image. Readers look entries
// up read-only; only the image fills or empties the list.
#include <cstdint>
#include <vector>

// One voice-mail assignment: a port code (card << 8 | port) and its value.
struct VoiceMailPortEntry {
  std::uint16_t portCode = 0;
  std::uint16_t value = 0;
};
using VoiceMailPortList = std::vector<VoiceMailPortEntry>;

// The first entry of that card and port, or null.
const VoiceMailPortEntry* FindPortRecord(const VoiceMailPortList& list, int card, int port);
// The entry a new configuration starts with: card 0, port 1, value 0x0900.
void AppendDefaultVoiceMailEntry(VoiceMailPortList& list);

