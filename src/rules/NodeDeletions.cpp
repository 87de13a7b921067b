/*
 * Deletes the extensions, call groups and trunk lines of given network nodes, together with the
 * keys that point to them. The three helpers share one pattern: gather the keys, delete one object
 * at a time, then clear the pointing keys in one call. Counters rise only after a successful
 * deletion, so they stay right when a failure ends the work early.
 */
#include "rules/NodeDeletions.h"

#include "rules/ExtensionDelete.h"
#include "extensions/KeyReferences.h"
#include "groups/CallGroup.h"
#include "image/ConfigImage.h"
#include "rules/GroupRules.h"
#include "rules/TrunkRules.h"
#include "store/ParamSetters.h"
#include "trunks/TrunkLine.h"

namespace {

[[nodiscard]] bool DeleteNodeExtensions(unsigned node, int& count) {
  CExtensionRecords& table = TheConfigImage().extensions;
  // The keys are gathered first because the deletions change the same table that this loop walks.
  std::vector<std::uint16_t> keys;
  for (const auto& ext : table.Records())
    if (ext->GetNode() == node) keys.push_back(ext->key);
  if (keys.empty()) return true;
  for (std::uint16_t key : keys) {
    if (!DeleteExtension(table, key)) return false;
    ++count;
  }
  // Pointing keys are cleared once for the whole list, after the last extension is gone; a failed
  // deletion above therefore leaves them uncleared.
  if (!ClearKeysPointingTo(table, kKeyTypeObject, keys)) return false;
  // Whatever the extensions' own classes (0x00..0x0F) still hold of them.
  return DeleteParamsOfIds(keys.data(), keys.size(), 0x0000, 0xF000);
}

[[nodiscard]] bool DeleteNodeGroups(unsigned node, int& count) {
  CGroupRecords& groups = TheConfigImage().groups;
  std::vector<std::uint16_t> codes;
  for (const auto& group : groups.Records())
    if (GroupNodeOf(group->code) == node) codes.push_back(group->code);
  if (codes.empty()) return true;
  for (std::uint16_t code : codes) {
    if (!EraseGroup(groups, code)) return false;
    ++count;
  }
  return ClearKeysPointingTo(TheConfigImage().extensions, kKeyTypeObject, codes);
}

[[nodiscard]] bool DeleteNodeTrunkLines(unsigned node, int& count) {
  CTrunkLineRecords& lines = TheConfigImage().trunkLines;
  std::vector<std::uint16_t> keys;
  for (const auto& line : lines.Records())
    if (NetworkNodeOfKey(line->key) == node) keys.push_back(line->key);
  if (keys.empty()) return true;
  for (std::uint16_t key : keys) {
    if (!EraseTrunkLine(lines, key)) return false;
    ++count;
  }
  return ClearKeysPointingTo(TheConfigImage().extensions, kKeyTypeObject, keys);
}

}  // namespace

bool DeleteNodeObjects(const std::vector<std::uint16_t>& nodeKeys, NodeObjectsRemoved& removed) {
  removed = NodeObjectsRemoved{};
  for (std::uint16_t nodeKey : nodeKeys) {
    if (!TheConfigImage().networkNodes.FindByKey(nodeKey)) continue;
    // Key 0x1003 gives node number 3, the form in which the helpers compare.
    const unsigned node = NetworkNodeNumber(nodeKey);
    if (!DeleteNodeExtensions(node, removed.extensions)) return false;
    if (!DeleteNodeGroups(node, removed.groups)) return false;
    if (!DeleteNodeTrunkLines(node, removed.trunkLines)) return false;
    // The VPN items go last, so they remain if deleting any of the node's objects fails.
    if (!TheConfigImage().networkNodes.DeleteVpnItems(nodeKey)) return false;
  }
  return true;
}
