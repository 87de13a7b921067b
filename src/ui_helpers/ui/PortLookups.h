#pragma once
// The port choices of the extension dialogs: the labels and types of the
// ports an extension can sit on, and the ports whose "already in use"
// question is never asked.
#include <string>
#include <vector>

// Appends, in this order, the label and type of every port of the
// configuration's port list whose type is 1, 4 or 9; with `servicePorts`
// "HDLC", "PPPOE" and "TEST" (type 4); always "AUDIO" (type 4); "INTERCALL"
// (type 17) when the Intercall table is enabled; with `vpn` and at least one
// network node other than the own one, "VPN" (type 12). The network-node list
// is not kept by the program yet, so no "VPN" row is offered. Labels are
// UTF-8.
void CollectExtensionPortLabels(bool servicePorts, bool vpn, std::vector<std::string>& labels,
                                std::vector<int>& types);

// True for "INTERCALL" and for the label of port 0 of the CPU card that
// carries the Ethernet port.
bool IsReservedPortLabel(const std::string& label);
