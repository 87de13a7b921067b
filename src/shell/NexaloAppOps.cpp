/*
 * Helper operations on data passed in by the caller: named entries, voice mail port records, file
 * names, model slots, equipment comparison and settings values. The functions keep no state of
 * their own; the comparison texts come from the text layer in the current language.
 */
#include "shell/NexaloAppOps.h"

#include <new>

#include "platform/Texts.h"

void InitNamedEntry(NamedEntry& entry, std::uint8_t number, const std::string& name) {
  entry.number = number;
  entry.name = name.substr(0, kNamedEntryMaxName);
}

// Turns a failed allocation into false, so the caller can report it with the list unchanged.
bool AppendNamedEntry(NamedList& list, const NamedEntry& entry) {
  try {
    list.push_back(entry);  // strong guarantee: on failure the list is as it was
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Renames the first entry with this number, or appends a new one, so using it for every change
// keeps numbers unique.
bool SetNamedEntry(NamedList& list, std::uint8_t number, const std::string& name) {
  for (NamedEntry& e : list) {
    if (e.number == number) {
      e.name = name.substr(0, kNamedEntryMaxName);
      return true;
    }
  }
  NamedEntry entry;
  InitNamedEntry(entry, number, name);
  return AppendNamedEntry(list, entry);
}

// The port code carries the card above the low byte and the port in it: 0x0203 is card 2, port 3.
// A port above 255 therefore never matches.
VoiceMailPortEntry* FindPortRecord(VoiceMailPortList& list, int card, int port) {
  for (VoiceMailPortEntry& e : list) {
    if ((e.portCode >> 8) == card && (e.portCode & 0xFF) == port) return &e;
  }
  return nullptr;
}

// Does not look for an existing record, so a second call adds a duplicate.
void AppendDefaultVoiceMailEntry(VoiceMailPortList& list) { list.push_back({0x0001, 0x0900}); }

// Drops the directories and caps the stem and the extension at 260 characters each: "a/b/site.cfg"
// gives "site.cfg". Only '/' separates directories.
std::string JoinPath(const std::string& path) {
  constexpr std::size_t kMaxPart = 260;
  std::size_t slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  std::size_t dot = file.find_last_of('.');
  // A leading dot starts the name, not an extension, so ".cfg" is treated as a stem.
  if (dot == std::string::npos || dot == 0) return file.substr(0, kMaxPart);
  return file.substr(0, dot).substr(0, kMaxPart) + file.substr(dot).substr(0, kMaxPart);
}

// An exact match in the table wins over both rules, and a null table goes straight to them. The
// rules return fixed slots regardless of count: code 67 missing from the table gives 6 with
// linksysRule, otherwise -1.
int FindModelSlot(int modelCode, const int* models, int count, bool linksysRule, bool fallbackRule) {
  for (int i = 0; models && i < count; ++i) {
    if (models[i] == modelCode) return i;
  }
  if (linksysRule) {
    switch (modelCode) {
      case 67: case 68: return 6;
      case 14: case 15: case 33: case 41: return 4;
      default: break;
    }
  }
  if (fallbackRule) {
    switch (modelCode) {
      case 7: case 8: case 13: case 31: return 0;
      case 11: case 12: case 32: return 2;
      case 55: case 64: return 12;
      default: break;
    }
  }
  return -1;
}

namespace {

bool NothingConfigured(int type) { return type == 0 || type == 1; }

}  // namespace

// True means no conflict, with the text left empty; types 0 and 1 count as nothing configured and
// agree with any physical type.
bool FormatCardDescription(int physicalType, int position, int configuredType, std::string& text) {
  text.clear();
  if (NothingConfigured(configuredType) || configuredType == physicalType) return true;
  text = platform::LoadText(617) + " " + std::to_string(position) + " " +  // Card
         platform::LoadText(1799) + ": " + std::to_string(physicalType) + ", " +  // physical
         platform::LoadText(1800) + ": " + std::to_string(configuredType);  // configured
  return false;
}

// The physical type here is the plug-in's. An unconfigured card also ends the comparison, whatever
// its plug-in type says; a difference on card 2, plug-in 1 is labelled "2-1".
bool FormatPlugInDescription(int physicalType, int position, int plugIn, int configuredCardType,
                             int configuredPlugInType, std::string& text) {
  text.clear();
  if (NothingConfigured(configuredCardType) || NothingConfigured(configuredPlugInType) ||
      configuredPlugInType == physicalType) {
    return true;
  }
  text = platform::LoadText(613) + " " + std::to_string(position) + "-" + std::to_string(plugIn) + " " +  // Plug-in
         platform::LoadText(1799) + ": " + std::to_string(physicalType) + ", " +
         platform::LoadText(1800) + ": " + std::to_string(configuredPlugInType);
  return false;
}

std::uint32_t RegGetDword(const platform::SettingsKey& key, const std::string& name, std::uint32_t def) {
  return key.ReadDwordOrInit(name, def);
}

void RegSetDword(const platform::SettingsKey& key, const std::string& name, std::uint32_t value) {
  key.WriteDword(name, value);
}
