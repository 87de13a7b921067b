#pragma once
// Port look-ups that the port combos of the extension and trunk-line dialogs
// and the equipment view share.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "system/PortTypes.h"

// The labels and types of the listed trunk-side ports (3, 5, 7, 9, 15), in list order.
void CollectTrunkPortLabels(std::vector<std::string>& labels, std::vector<eKPortType>& types);

// The numbers of the extensions on the VPN card, in table order.
std::vector<std::string> CollectVpnExtensionNumbers();

// The configuration's system type is 10, 11 or 12.
bool IsSystemType10_12();

// The index of the label that names the first listed port of type 9; -1 when
// there is no such port or no label names it.
int FindType9PortInLabels(std::span<const std::string> labels);

// "INTERCALL", or port 0 of the Ethernet card: ports that many extensions or
// trunk lines share, so a second one on them asks nothing.
bool IsReservedPortLabel(const std::string& label);
