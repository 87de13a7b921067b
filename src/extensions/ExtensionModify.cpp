/*
 * Scans the extension records for others that share an Intercall channel or a port with one
 * extension. That extension's own key is skipped, so the answer does not depend on whether its
 * record still holds the old value.
 */
#include "extensions/ExtensionModify.h"

#include "ddi_lcr/IntercallRecords.h"
#include "extensions/ExtensionRecords.h"
#include "system/PortTypes.h"

namespace {
constexpr std::uint16_t kNoChannel = 0xFFFF;
}  // namespace

bool IsIntercallChannelKept(const CExtensionRecords& records, std::uint16_t channel, std::uint16_t ownKey) {
  for (const auto& ext : records.Records())
    if (ext->key != ownKey && ext->intercallChannel == channel) return true;
  return false;
}

bool ReleaseIntercallChannel(const CExtensionRecords& records, CIntercallRecords& intercall, std::uint16_t channel,
                             std::uint16_t ownKey) {
  // Without the test for 0xFFFF, the last extension to lose its channel mark would have
  // destinations to 0xFFFF deleted.
  if (channel == kNoChannel || IsIntercallChannelKept(records, channel, ownKey)) return true;
  return intercall.DeleteDestinationsTo(IC_FIELD_CHANNEL, channel);
}

bool HasLocalExtensionOnPort(const CExtensionRecords& records, unsigned card, unsigned port, std::uint16_t ownKey) {
  if ((card & 0xFF) == VPN_CARD) return false;
  for (const auto& ext : records.Records())
    if (ext->key != ownKey && !ext->IsRemote() && ext->port.GetCard() == (card & 0xFF) &&
        ext->port.GetPort() == (port & 0xFF))
      return true;
  return false;
}
