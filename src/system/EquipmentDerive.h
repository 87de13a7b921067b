#pragma once
// What the equipment derives from the stored items, in one step shared by a
// whole load and every apply or forget of an item it derives from: the cards
// per unit of the current system type, the port numbering, the port list
// (the ports the card codes make, with their types, and the ports that only
// their items keep) and the DNS pair on the Ethernet port. After any sequence
// of applies and forgets the equipment is what a read of the same items
// gives.
#include <cstdint>
#include <vector>

#include "system/EquipmentModel.h"

// Whether the item `token` feeds what the whole step derives: the card codes
// and the cards per unit (class 0x32), the system type, the DNS pair.
bool DerivesEquipment(std::uint16_t token);

// The whole step. A port that nothing makes or keeps any more leaves the
// list but is not freed (CEquipmentModel::retiredPorts). Gives the codes of
// the ports that turned to or from the extension side (type 4), or came or
// went as such: the extensions on them follow.
std::vector<std::uint16_t> DeriveEquipment(CEquipmentModel& model);

// After an item of class 0x33 of port `code` was applied or forgotten: the
// port's type (its options may turn a basic-rate port to the extension side)
// and whether it stays listed; the codes as above.
std::vector<std::uint16_t> DerivePort(CEquipmentModel& model, std::uint16_t code);

// Takes the listed port of that code out of the list, keeping it alive (a
// port whose plug-in was removed).
void RetirePort(CEquipmentModel& model, std::uint16_t code);

// After a configuration was read (from the PBX or a file): the whole step,
// then the point-to-point bit of the primary-rate ports (written; false at
// the first failed write).
[[nodiscard]] bool RebuildEquipmentAfterLoad(CEquipmentModel& model);

// Frees the port list and the ports taken out of it (a whole load, a reset:
// nothing holds a port then).
void FreePortList(CEquipmentModel& model);
