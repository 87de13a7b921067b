/*
 * Maps a phone model to its provisioning page slot and builds the reminder from that slot's
 * selection; the buffer overload cuts the string overload's result to fit.
 */
#include "rules/PhoneReminders.h"

#include <algorithm>
#include <cstring>

#include "platform/Texts.h"
#include "ip/IpPhoneModels.h"
#include "ip/ProvisioningGroups.h"
#include "ip/ProvisioningRecords.h"
#include "image/ConfigImage.h"

int FindProvisioningSlot(int model, ProvisioningFamily& family) {
  const ProvisioningGroup* group = FindProvisioningGroupOfModel(model);
  if (!group) return -1;
  family = group->family;
  return group->group;
}

std::string FormatFirmwareReminder(int model) {
  ProvisioningFamily family = ProvisioningFamily::Aastra;
  const int slot = FindProvisioningSlot(model, family);
  if (slot < 0) return {};
  const ProvisioningSelection* selection = TheConfigImage().provisioning.Selection(family, slot);
  if (!selection || !selection->versionLabel.empty()) return {};
  // The one slot indexes both the selection and this list, so their orders must agree; the
  // negative case has already returned before the cast.
  const int groupCode = VendorPageModelList(family)[static_cast<std::size_t>(slot)];
  return platform::LoadText(1874) + " '" + platform::LoadText(IpPhoneTypeNameId(groupCode)) + "'";
}

void FormatFirmwareReminder(int model, char* buffer, std::size_t capacity) {
  if (!buffer || capacity == 0) return;
  const std::string text = FormatFirmwareReminder(model);
  // Cut at a character boundary: the text is UTF-8.
  std::size_t n = std::min(text.size(), capacity - 1);
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  // With capacity 6 and a two-byte character at bytes 4 and 5, n drops from 5 to 4.
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}
