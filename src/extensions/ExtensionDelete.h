#pragma once
// Deleting an extension with every reference that other tables hold to it:
// user messages it left, its own items, company supervisors and operators,
// diversions and Follow me of other extensions, phone boxes, and (through the
// hooks below) trunk-number destinations, DDI entries, groups and Intercall.
#include <cstdint>
#include <functional>

class CExtensionRecords;

// What the deletion reaches of tables owned by other modules. Each module
// installs its operation; an operation returns false when a write or delete
// failed. An absent hook has nothing to clear (its table does not exist yet).
// The tables of the configuration image drop the key through
// CConfigImage::RemoveReferencesTo (the companies their supervisors and
// operators among them).
struct ExtensionDeleteHooks {
  // Intercall destinations whose field (0 destination key, 3 channel) equals the value.
  std::function<bool(int field, std::uint16_t value)> removeIntercallDestinations;
  // Trunk-number destinations equal to the key are cleared.
  std::function<bool(std::uint16_t key)> clearTrunkNumberDestinations;
  // DDI entries whose destination is the key are removed.
  std::function<bool(std::uint16_t key)> removeDdiEntriesTo;
  // Group diversions to the key are cleared.
  std::function<bool(std::uint16_t key)> clearGroupDiversionsTo;
  // Groups whose first member is the extension clear their diversions to the
  // voice mail (the voice-mail key, the extension key).
  std::function<bool(std::uint16_t voiceMailKey, std::uint16_t extensionKey)> clearVoiceMailDiversionsOfGroups;
  // The key leaves every group's member and exclusion lists.
  std::function<bool(std::uint16_t key)> removeFromGroups;
};
ExtensionDeleteHooks& TheExtensionDeleteHooks();

// Deletes the extension `key` of the table and its references. Stops at the
// first failed write or delete with false; what was done before stays done.
// The record leaves the table last, so an extension whose deletion stopped is
// still listed and a second attempt completes it.
bool DeleteExtension(CExtensionRecords& table, std::uint16_t key);

