#pragma once
// What the ports and the equipment need of the tables: the texts of what
// works on a port, the clean-up when a port goes, the music sources that name
// a port. Declared here for the equipment's records; defined in
// rules/PortUsers.cpp, which reaches the tables through the image.
#include <cstdint>
#include <string>

// The numbers of the extensions on the port of that label, sorted and joined
// by ","; empty when none.
std::string ExtensionsOnPortText(const std::string& portLabel);
// The trunk lines on the port of that label as "node-id" texts, ascending,
// joined by ","; empty when none.
std::string TrunkLinesOnPortText(const std::string& portLabel);
// The short code of a destination key ("E.201", ...), as the live port
// labels show it.
std::string DestinationCodeText(std::uint16_t destKey);
// What DeletePortUsers removed.
struct PortUsersRemoved {
  int extensions = 0;
  int trunkLines = 0;
};
// Deletes what works on a port, each record with every reference to it and
// the programmable keys that named it: the trunk lines for the trunk-side
// types (3, 5, 7, 15); every extension on the port for the other types, and
// then the trunk lines too for the Ethernet port (9), which carries both.
// Every extension goes, not only the first: one left behind would sit on a
// port that no longer exists. False at the first failed deletion; what was
// deleted before stays deleted (and is counted in `removed`).
bool DeletePortUsers(int portType, unsigned card, unsigned port, PortUsersRemoved* removed = nullptr);
// Keeps the PBX's physical system type (first byte of the equipment reply)
// in the system record.
void SetPhysicalSystemType(int systemType);
// When the music source of item `token` (0x271E wait music, 0x271F greeting
// music) is the port `portCode`, deletes the item and makes the system
// record's source none. False when the deletion failed.
bool ClearMusicSourceOfPort(std::uint16_t token, std::uint16_t portCode);

// Tokens of the music sources of the system record (id 0x0500).
constexpr std::uint16_t TOKEN_WAIT_MUSIC = 0x271E;
constexpr std::uint16_t TOKEN_GREETING_MUSIC = 0x271F;
