#include "rules/ExtensionDelete.h"

#include <algorithm>
#include <vector>

#include "extensions/Extension.h"
#include "image/ConfigImage.h"
#include "rules/AcdNumbers.h"
#include "rules/ReferenceClearing.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"

namespace {

// Every user message left by the key, in any extension, and every message
// of the extension itself.
[[nodiscard]] bool DeleteUserMessages(CExtensionRecords& table, std::uint16_t key) {
  for (const CExtension& ext : table.ByKey()) {
    std::vector<std::uint8_t> indices;
    for (const auto& msg : ext.userMessages)
      if (ext.key == key || msg.callerKey == key) indices.push_back(msg.index);
    for (std::uint8_t index : indices)
      if (!table.DeleteUserMessage(ext.key, index)) return false;
  }
  return true;
}

// Whether an extension other than `key` carries the Intercall channel.
bool ChannelKeptByOther(const CExtensionRecords& table, std::uint16_t key, std::uint16_t channel) {
  return std::any_of(table.Records().begin(), table.Records().end(),
                     [&](const auto& ext) { return ext->key != key && ext->intercallChannel == channel; });
}

}  // namespace

bool DeleteExtension(CExtensionRecords& table, std::uint16_t key) {
  if (!DeleteUserMessages(table, key)) return false;

  if (const CExtension* ext = table.FindByKey(key)) {
    // The destination tables of its Intercall channel go with the last
    // extension that carries the channel.
    if (ext->intercallChannel != 0xFFFF && !ChannelKeptByOther(table, key, ext->intercallChannel) &&
        !TheConfigImage().intercall.DeleteDestinationsTo(IC_FIELD_CHANNEL, ext->intercallChannel))
      return false;
  }
  if (!DeleteAcdItemsOf(key)) return false;

  // Its own items: options, keys, private directory, ... (tokens below 0x1000).
  const auto stopped = [&] {
    // A stopped erase keeps the record as the items still stored make it.
    table.RemakeFromStoredItems(key);
    return false;
  };
  if (!DeleteParamsOfIds(&key, 1, 0, 0xF000)) return stopped();

  // Every table drops what points at it: the companies their supervisors
  // and operators, trunk numbers, DDI entries and Intercall destinations to
  // it, the groups their diversions to it, the voice mail of the groups it
  // led and its memberships; the other extensions their diversions, Follow
  // me, associated extension, IP-phone pairing and wrong-dialling
  // destination.
  if (!EraseReferencesTo(key)) return stopped();
  if (!TheConfigImage().phoneBoxes.DeleteBoxesOf(key)) return stopped();

  // Nothing may stay at the key, or the extension comes back when the items
  // are applied again: what the PBX announced of it during the waits above
  // goes too, before the record is forgotten.
  if (!DeleteItemsOf({&key, 1}, {{0x0000, 0xF000, {}}, {0x3000, 0xFF00, {}}, {TOKEN_ACD_NUMBER, 0xFF00, {}}}))
    return stopped();
  table.RemoveRecord(key);
  return true;
}
