#pragma once
// The reminder shown after an IP phone was assigned while connected: the
// provisioning page of the phone's vendor has no firmware version chosen for
// the phone's model group.
#include <cstddef>
#include <string>

#include "ip/IpPhoneModels.h"

// The slot of the model in its family's page, or -1 (and `family` unchanged)
// for a model no page lists.
int FindProvisioningSlot(int model, ProvisioningFamily& family);

// "Remind to set firmware version for Ip Phones '<type name>'" (UTF-8) when
// the provisioning selection of the model's page slot (in the configuration
// image) has no version chosen; the empty text otherwise. The buffer form cuts the text to the capacity.
std::string FormatFirmwareReminder(int model);
void FormatFirmwareReminder(int model, char* buffer, std::size_t capacity);
