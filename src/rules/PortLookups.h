#pragma once
// Port look-ups that the port combos of the extension and trunk-line dialogs
// and the equipment view share.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "system/PortTypes.h"

// A port a card/port list offers: its code (the row's key) and its type.
struct PortChoice {
  std::uint16_t code = 0;
  int type = PORT_NONE;
};

// The listed trunk-side ports (3, 5, 7, 9, 15), in list order.
std::vector<PortChoice> TrunkPortChoices();

// The numbers of the extensions on the VPN card, in table order.
std::vector<std::string> CollectVpnExtensionNumbers();

// The configuration's system type is 10, 11 or 12.
bool IsSystemType10_12();

// The row code (PortRowCode) of the first listed port of type 9; none when
// the port list has no such port.
std::optional<std::uint16_t> FirstIpPortRowCode();

// "INTERCALL", or port 0 of the Ethernet card: ports that many extensions or
// trunk lines share, so a second one on them asks nothing.
bool IsReservedPort(std::uint16_t code);
