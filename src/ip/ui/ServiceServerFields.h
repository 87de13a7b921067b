#pragma once
// The server and port fields that the SMS/CTI and mail dialogs share: how a
// stored server is shown, and how the fields are checked at OK before
// anything is written.
#include <optional>
#include <string>

#include "ip/IpClientServiceRecords.h"

namespace platform {
class Dialog;
}

// The address zero-padded ("010.000.000.005") when one is set, else the name.
std::string ServerFieldText(const ServiceServerRec& server);
// The port in decimal; empty when none is stored.
std::string PortFieldText(const ServiceServerRec& server);

// The server a field names: nothing for an empty field; else the address or
// host name by the server-name rule. False, with 579 shown and the focus on
// the field, for a name that cannot be resolved where the PBX needs an
// address.
bool ReadServerField(platform::Dialog& dialog, int controlId, std::optional<ServerAddress>& server);
// An empty port or one of 0..65535; else 187 with the focus on the field, false.
bool CheckPortField(platform::Dialog& dialog, int controlId);
