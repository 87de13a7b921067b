/*
 * Keeps lists of numbered names, cutting each name set here to 32 bytes; AppendNamedEntry itself
 * neither cuts nor looks for duplicates.
 */
#include "groups/NamedList.h"

#include <new>

void InitNamedEntry(NamedEntry& entry, std::uint8_t number, const std::string& name) {
  entry.number = number;
  entry.name = name.substr(0, kNamedEntryMaxName);
}

bool AppendNamedEntry(NamedList& list, const NamedEntry& entry) {
  try {
    list.push_back(entry);  // strong guarantee: on failure the list is as it was
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Only the first entry with the number is renamed; false means a new one could not be appended.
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

