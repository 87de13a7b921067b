#pragma once
// What works on a port, seen from the ports and the equipment: the texts of
// the extensions and trunk lines on a port, and the clean-ups when ports go
// (a plug-in taken out, an expansion cabinet erased), each with what works on
// its ports. They reach the tables through the image.
#include <cstdint>
#include <string>

#include "platform/PbxText.h"
#include "system/PortInfo.h"

struct CEquipmentModel;
class CExpansionRecords;

// The numbers of the extensions on the port of that code, sorted and joined
// by ","; empty when none. The texts of this header are the PBX's: a view
// shows them through PbxText::ToUi.
PbxText ExtensionsOnPortText(std::uint16_t portCode);
// The trunk lines on the port of that code as "node-id" texts, ascending,
// joined by ","; empty when none.
PbxText TrunkLinesOnPortText(std::uint16_t portCode);
// The short code of a destination key ("E.201", ...), as the live port
// labels show it.
PbxText DestinationCodeText(std::uint16_t destKey);

// The text printed under the port in the equipment view: the trunk lines on
// a trunk-side port, the extension numbers on an extension-side port,
// "Modem" on type 12, else empty.
PbxText PortDescription(const CPortInfo& port);
// In diagnostic mode, with the other party of a live connection: the plain
// description for the key 0x7FFF; empty for types 3, 4, 7 and 9; otherwise
// the description, "/" and the short code of the key.
PbxText PortDescriptionEx(const CPortInfo& port, std::uint16_t destKey);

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
[[nodiscard]] bool DeletePortUsers(int portType, unsigned card, unsigned port, PortUsersRemoved* removed = nullptr);

// Every other port of the list whose X.25 partner is the port of that code
// loses it: its item 0x3304 is deleted (the forget clears the pairing). False
// at the first failed delete.
[[nodiscard]] bool ClearX25PartnersOf(const CPortList& list, std::uint16_t code);

// Erases the ports of plug-in `plugInType` in `module` (0..3) of `position`,
// as a card of `cardType` places them (the card the plug-in was on: its code
// may already be written):
// what works on each port and its X.25 partner's side first, then its items
// and its record. False at the
// first failure (what was done stays) or for a position or module out of
// range. `removed`, when given, counts what was deleted of what works on
// the ports (also when it fails).
[[nodiscard]] bool ErasePlugInPorts(const CEquipmentModel& model, int position, int cardType, int module, int plugInType,
                                    PortUsersRemoved* removed = nullptr);

// Erases expansion `id` with its cabinet: for a number below 16, the
// positions 4n + 1 .. 4n + 3 of the model lose their plug-ins (what works on
// their ports first) and become empty, each with its card code written;
// then the expansion's items and its record. Position 4n, the expansion's
// CPU, stays.
// False at the first failure; what was done before stays done.
[[nodiscard]] bool EraseExpansion(CExpansionRecords& list, const CEquipmentModel& model, std::uint16_t id);
