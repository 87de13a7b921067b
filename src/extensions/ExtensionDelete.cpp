/*
 * Removes one extension by first clearing what refers to it and dropping its record last.
 * DeleteExtension runs the steps in a fixed order and gives up at the first one that returns
 * false. Tables of the configuration image are handled directly, while those of other modules are
 * reached through one shared set of hooks, which must be installed before a deletion for their
 * step to run.
 */
#include "extensions/ExtensionDelete.h"

#include <algorithm>
#include <vector>

#include "extensions/Extension.h"
#include "store/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"

namespace {

constexpr std::uint16_t TOKEN_PHONE_BOX = 0x3801;
constexpr int kIntercallFieldDestination = 0;
constexpr int kIntercallFieldChannel = 3;

bool Run(const std::function<bool(std::uint16_t)>& hook, std::uint16_t key) { return !hook || hook(key); }

// Every user message left by the key, in any extension, and every message
// of the extension itself.
bool DeleteUserMessages(CExtensionRecords& table, std::uint16_t key) {
  for (const auto& ext : table.Records()) {
    // Indices are gathered first, so that no deletion happens while the message list is being
    // walked.
    std::vector<std::uint8_t> indices;
    for (const auto& msg : ext->userMessages)
      if (ext->key == key || msg.callerKey == key) indices.push_back(msg.index);
    for (std::uint8_t index : indices)
      if (!ext->DeleteUserMsgEntry(index)) return false;
  }
  return true;
}

bool RemovePhoneBoxOf(std::uint16_t key) {
  auto& boxes = TheConfigImage().phoneBoxes;
  auto it = std::find_if(boxes.begin(), boxes.end(), [key](const CPhoneBox& box) { return box.extensionKey == key; });
  if (it == boxes.end()) return true;
  // The id is copied because erasing the box invalidates the iterator, and the item delete still
  // needs it.
  const std::uint16_t boxId = it->id;
  boxes.erase(it);
  return DeleteParam(TOKEN_PHONE_BOX, boxId);
}

// The voice-mail destination key when the voice mail is assigned (card 0, port 1).
bool VoiceMailKey(std::uint16_t& voiceMailKey) {
  const VoiceMailPortEntry* entry = FindPortRecord(TheConfigImage().voiceMailPorts, 0, 1);
  if (!entry) return false;
  voiceMailKey = entry->value;
  return true;
}

}  // namespace

ExtensionDeleteHooks& TheExtensionDeleteHooks() {
  // Built on the first call and shared by all callers, so a hook installed through the reference
  // is seen by every later deletion.
  static ExtensionDeleteHooks hooks;
  return hooks;
}

bool DeleteExtension(CExtensionRecords& table, std::uint16_t key) {
  const ExtensionDeleteHooks& hooks = TheExtensionDeleteHooks();
  if (!DeleteUserMessages(table, key)) return false;

  // A key without a record skips only this block; the reference clearing below still runs.
  if (CExtension* ext = table.FindByKey(key)) {
    if (ext->intercallChannel != 0xFFFF && hooks.removeIntercallDestinations &&
        !hooks.removeIntercallDestinations(kIntercallFieldChannel, ext->intercallChannel))
      return false;
    // ACD items lie above the token range deleted below, so each goes by its own token: entry 5 is
    // 0x2905.
    for (const NamedEntry& acd : ext->acdNumbers)
      if (!DeleteParam(static_cast<std::uint16_t>(TOKEN_ACD_NUMBER | acd.number), key)) return false;
  }

  // Its own items: options, keys, private directory, ... (tokens below 0x1000).
  if (!DeleteParamsOfIds(&key, 1, 0, 0xF000)) return false;

  if (!Run(hooks.clearTrunkNumberDestinations, key)) return false;
  if (!Run(hooks.removeDdiEntriesTo, key)) return false;
  if (!Run(hooks.clearGroupDiversionsTo, key)) return false;
  // Every table drops the key: the extensions' diversions and Follow me,
  // the companies' supervisors and operators ...
  if (!TheConfigImage().RemoveReferencesTo(key)) return false;
  std::uint16_t voiceMailKey = 0;
  // The key is looked up before the hook uses it; without an assigned voice mail the step is
  // skipped and counts as done.
  if (hooks.clearVoiceMailDiversionsOfGroups && VoiceMailKey(voiceMailKey) &&
      !hooks.clearVoiceMailDiversionsOfGroups(voiceMailKey, key))
    return false;
  if (!Run(hooks.removeFromGroups, key)) return false;
  if (!RemovePhoneBoxOf(key)) return false;
  if (hooks.removeIntercallDestinations && !hooks.removeIntercallDestinations(kIntercallFieldDestination, key))
    return false;

  table.RemoveRecord(key);
  return true;
}
