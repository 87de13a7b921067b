#pragma once
// Named lists (ACD numbers, answer groups): entries of a number and a name.
#include <cstdint>
#include <string>
#include <vector>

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

