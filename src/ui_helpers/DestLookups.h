#pragma once
// The look-ups that the destination labels make in tables of the
// configuration image whose records are not built yet. Each table's module
// installs the entries it answers when it is built; until then every entry
// answers "no record", so the labels show "?" and the lists stay without directory names.
//
// Texts are single-byte PBX texts (Windows-1252), as the records hold them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct DestLookups {
  using Text = std::optional<std::string>;  // nullopt: no such record

  // Name of speed-dial slot 0..10 (system record).
  std::function<Text(int slot)> speedDialName;

  // The private-directory access prefix of the numbering plan and the number
  // of digits of a private short number (system tables).
  std::function<std::string()> privateDirPrefix;
  std::function<int()> privateDirDigits;
};

// The look-ups in use. A module sets the entries of its own table; an entry
// left empty (or set empty again) answers "no record".
DestLookups& DestLookupTable();
// Every entry back to "no record" (a configuration image is destroyed; tests).
void ResetDestLookups();

// ---- Calls through the table (each answers "no record" for an empty entry) ----
std::optional<std::string> LookupSpeedDialName(int slot);
std::string LookupPrivateDirPrefix();
int LookupPrivateDirDigits();
