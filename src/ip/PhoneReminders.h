#pragma once
// The reminder shown after an IP phone was assigned while connected: the
// provisioning page of the phone's vendor has no firmware version chosen for
// the phone's model group.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "ip/IpPhoneModels.h"

// The chosen version label of the provisioning selection at `slot` of the
// family's page (empty while no version is chosen); nullopt when the image
// holds no such record.
using ProvisioningLabelLookup = std::function<std::optional<std::string>(ProvisioningFamily family, int slot)>;
// Installed by the module that keeps the provisioning selections; empty
// (every family without records) by default and after a reset.
void SetProvisioningLabelLookup(ProvisioningLabelLookup lookup);

// The slot of the model in its family's page, or -1 (and `family` unchanged)
// for a model no page lists.
int FindProvisioningSlot(int model, ProvisioningFamily& family);

// "Remind to set firmware version for Ip Phones '<type name>'" (UTF-8) when
// the model's page slot has a selection record whose version label is empty;
// the empty text otherwise. The buffer form cuts the text to the capacity.
std::string FormatFirmwareReminder(int model);
void FormatFirmwareReminder(int model, char* buffer, std::size_t capacity);
