#pragma once
// Small operations beside the application object that several parts share:
// named lists (ACD numbers), the voice-mail port list, the file-name part of a
// path, model slots of the provisioning pages, the texts that compare a
// configured card with the one the PBX reports, and settings DWORDs.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Settings.h"

// One entry of a named list: an entry number and a name of at most 32
// characters (single-byte PBX text).
struct NamedEntry {
  std::uint8_t number = 0;
  std::string name;
};
using NamedList = std::vector<NamedEntry>;

inline constexpr std::size_t kNamedEntryMaxName = 32;

// Sets the number and the name (cut to 32 characters).
void InitNamedEntry(NamedEntry& entry, std::uint8_t number, const std::string& name);
// Appends the entry; false (and the list unchanged) when the list cannot grow.
bool AppendNamedEntry(NamedList& list, const NamedEntry& entry);
// The entry with that number gets the name; without one, a new entry is appended.
bool SetNamedEntry(NamedList& list, std::uint8_t number, const std::string& name);

// One voice-mail assignment: a port code (card << 8 | port) and its value.
struct VoiceMailPortEntry {
  std::uint16_t portCode = 0;
  std::uint16_t value = 0;
};
using VoiceMailPortList = std::vector<VoiceMailPortEntry>;

// The first entry of that card and port, or null.
VoiceMailPortEntry* FindPortRecord(VoiceMailPortList& list, int card, int port);
// The entry a new configuration starts with: card 0, port 1, value 0x0900.
void AppendDefaultVoiceMailEntry(VoiceMailPortList& list);

// The file name and extension of a path (each part at most 260 characters).
std::string JoinPath(const std::string& path);

// The index of a model code in a provisioning page's model list. Not listed:
// with `linksysRule`, the group of a Linksys model (6 for codes 67 and 68, 4
// for the others); with `fallbackRule`, the group Grandstream models share
// (0 for 7, 8, 13, 31; 2 for 11, 12, 32; 12 for 55, 64); else -1.
int FindModelSlot(int modelCode, const int* models, int count, bool linksysRule, bool fallbackRule);

// Compares the card type the PBX reports at a position with the configured
// one. True when they agree (or nothing particular is configured: type 0 or 1);
// otherwise false and `text` says "Card <position> physical: <a>, configured: <b>".
bool FormatCardDescription(int physicalType, int position, int configuredType, std::string& text);
// The same for plug-in `plugIn` of the card at `position`.
bool FormatPlugInDescription(int physicalType, int position, int plugIn, int configuredCardType,
                             int configuredPlugInType, std::string& text);

// A DWORD setting; when absent, the default is written and returned.
std::uint32_t RegGetDword(const platform::SettingsKey& key, const std::string& name, std::uint32_t def);
void RegSetDword(const platform::SettingsKey& key, const std::string& name, std::uint32_t value);
