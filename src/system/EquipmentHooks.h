#pragma once
// What the ports and the equipment need of tables that are not built yet
// (the trunk lines, the system record's music sources). Those modules install
// their functions here; until they do, each hook has a safe default.
#include <cstdint>
#include <functional>
#include <string>

struct EquipmentHooks {
  // The text of the trunk lines on the port of that label. Default: empty.
  std::function<std::string(const std::string& portLabel)> trunkLinesOnPort;
  // The short code of a destination key ("E.201", ...). Default: empty.
  std::function<std::string(std::uint16_t destKey)> destinationCode;
  // Deletes what works on a port: the trunk lines for the trunk-side types
  // (3, 5, 7, 15), else the extensions (type 9 also the trunk lines), with
  // their cascades. False when a deletion failed. Default: nothing to delete,
  // true.
  std::function<bool(int portType, unsigned card, unsigned port)> deletePortUsers;
  // When the music source of item `token` (0x271E wait music, 0x271F greeting
  // music) is the port `portCode`, makes it none and deletes the item. False
  // when the deletion failed. Default: works on the stored item (a value
  // "1", NUL, hexadecimal port code).
  std::function<bool(std::uint16_t token, std::uint16_t portCode)> clearMusicSourceOfPort;
};

// The hooks in use. Empty members fall back to the defaults.
EquipmentHooks& TheEquipmentHooks();
// Back to the defaults (every member empty).
void ResetEquipmentHooks();

// The numbers of the extensions on the port of that label, sorted and joined
// by ","; empty when none.
std::string ExtensionsOnPortText(const std::string& portLabel);
std::string TrunkLinesOnPortText(const std::string& portLabel);
std::string DestinationCodeText(std::uint16_t destKey);
bool DeletePortUsers(int portType, unsigned card, unsigned port);
// Keeps the PBX's physical system type (first byte of the equipment reply)
// in the system record.
void SetPhysicalSystemType(int systemType);
bool ClearMusicSourceOfPort(std::uint16_t token, std::uint16_t portCode);

// Tokens of the music sources of the system record (id 0x0500).
constexpr std::uint16_t TOKEN_WAIT_MUSIC = 0x271E;
constexpr std::uint16_t TOKEN_GREETING_MUSIC = 0x271F;
