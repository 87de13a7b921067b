#pragma once
// The texts the equipment view shows for what works through the CPU card: the
// extensions and trunk lines on its Ethernet port, the trunk lines of its
// primary-rate ports 2 to 5, and the extensions on the VPN port.
#include <cstdint>
#include <string>
#include <vector>

#include "system/PortStates.h"

// The extensions on a port as one text: each the number (the name when the
// number is empty) with its marks in parentheses (node "N2", "IP", the
// soft-phone tag, "IC" on the Intercall port), joined by ",". The view's
// labels are made from the same entries, each with its extension's key. Card 0 also
// takes the Intercall port's extensions. In diagnostic mode only those with
// an IP phone, a soft-phone tag or on the Intercall port, ordered by number;
// otherwise ordered by node, IP, soft phone, Intercall, then number.
std::string BuildPortTooltip(unsigned card, unsigned port, bool diagnostic);

// Refills the Ethernet list (every list is emptied first): "E." and each
// extension entry (in diagnostic mode the number or name alone), then "T."
// and the id of each trunk line on the port in key order, " (N<node>)" after
// it for a node other than 0. Every label carries its record's key.
void BuildViewPortLabels(EquipmentLabelLists& lists, unsigned card, unsigned port, bool diagnostic);
// Appends "T." and the "node-id" of each trunk line on port n (2..5), in key
// order, to trunk list n - 2.
void BuildViewTrunkLabels(EquipmentLabelLists& lists, unsigned card, unsigned port);

// The labels of the CPU card as the view needs them after a change (0x8006):
// the Ethernet list of port 0 and the trunk lists of ports 2 to 5 of `card`.
void RebuildEquipmentLabels(EquipmentLabelLists& lists, int card, bool diagnostic);
