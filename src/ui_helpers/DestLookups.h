#pragma once
// The look-ups that the destination labels make in tables of the
// configuration image other than the extensions: groups, trunk lines, trunk
// numbers, the public directory, least-cost routing, the numbering plan and
// the system record. Each table's module installs the entries it answers when
// it is built; until then every entry answers "no record", so
// the labels show "?" and the lists stay without directory names.
//
// Texts are single-byte PBX texts (Windows-1252), as the records hold them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct DestLookups {
  using Text = std::optional<std::string>;  // nullopt: no such record

  // Call group of that key: its label (number, and "-" and the name when it
  // has one) and its number text.
  std::function<Text(std::uint16_t key)> groupLabel;
  std::function<Text(std::uint16_t key)> groupNumber;
  // The code of the group whose number equals the text; 0 when none.
  std::function<std::uint16_t(const std::string& number)> groupCodeByNumber;

  // Trunk line of that key: its label ("node-number (port label)").
  std::function<Text(std::uint16_t key)> trunkLineLabel;
  // Trunk number of that key: its label (number, "-" number text, and the
  // description in parentheses) and its number text alone.
  std::function<Text(std::uint16_t key)> trunkNumberLabel;
  std::function<Text(std::uint16_t key)> trunkNumberText;

  // Public-directory entry of that key, or the first whose number equals the
  // text: its label (short number, and "-" and the name when it has one).
  std::function<Text(std::uint16_t key)> publicDirLabel;
  std::function<Text(const std::string& number)> publicDirLabelByNumber;

  // Name of the least-cost-routing dialling code of that key.
  std::function<Text(std::uint16_t key)> diallingCodeName;

  // Dial code of the numbering-plan entry of a feature code (47 and 50 are
  // those of the speed dials); name of a feature code (empty when the
  // feature-code table has no name for it).
  std::function<Text(int featureCode)> featureDialCode;
  std::function<std::string(int featureCode)> featureCodeName;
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
std::optional<std::string> LookupGroupLabel(std::uint16_t key);
std::optional<std::string> LookupGroupNumber(std::uint16_t key);
std::uint16_t LookupGroupCodeByNumber(const std::string& number);
std::optional<std::string> LookupTrunkLineLabel(std::uint16_t key);
std::optional<std::string> LookupTrunkNumberLabel(std::uint16_t key);
std::optional<std::string> LookupTrunkNumberText(std::uint16_t key);
std::optional<std::string> LookupPublicDirLabel(std::uint16_t key);
std::optional<std::string> LookupPublicDirLabelByNumber(const std::string& number);
std::optional<std::string> LookupDiallingCodeName(std::uint16_t key);
std::optional<std::string> LookupFeatureDialCode(int featureCode);
std::string LookupFeatureCodeName(int featureCode);
std::optional<std::string> LookupSpeedDialName(int slot);
std::string LookupPrivateDirPrefix();
int LookupPrivateDirDigits();
