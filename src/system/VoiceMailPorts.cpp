/*
 * Scans the port list for a split port code, 0x0203 being card 2, port 3, and appends the starting
 * entry.
 */
#include "system/VoiceMailPorts.h"

const VoiceMailPortEntry* FindPortRecord(const VoiceMailPortList& list, int card, int port) {
  for (const VoiceMailPortEntry& e : list) {
    if ((e.portCode >> 8) == card && (e.portCode & 0xFF) == port) return &e;
  }
  return nullptr;
}

void AppendDefaultVoiceMailEntry(VoiceMailPortList& list) { list.push_back({0x0001, 0x0900}); }

