#include "extensions/KeyReferences.h"

#include <algorithm>

#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"
#include "store/ParamSetters.h"

bool ClearKeysPointingTo(const CExtensionRecords& table, std::uint32_t typeWord, const std::vector<std::uint16_t>& keys) {
  if (keys.empty()) return true;
  for (const CExtension& ext : table.ByKey()) {
    if (ext.IsRemote()) continue;  // keys of other systems are kept by those systems
    if (!ClearOwnKeysPointingTo(ext, typeWord, keys)) return false;
  }
  return true;
}

namespace {

// Writes the keys of `owner` of that type whose target is `from` with the
// target `to`, finding the extension again after each wait.
bool MoveKeysOf(const CExtensionRecords& table, std::uint16_t owner, std::uint32_t typeWord, std::uint16_t from,
                std::uint16_t to, std::vector<MovedKey>* moved) {
  const std::uint32_t word = typeWord | to;
  const CExtension* ext = table.FindByKey(owner);
  if (!ext) return true;
  for (int k : KeysOn(*ext, typeWord, [from](std::uint16_t target) { return target == from; })) {
    if (!SetNumberParam(static_cast<std::uint16_t>(TOKEN_EXT_KEY | k), owner, word)) return false;
    if (moved) moved->push_back({owner, k, typeWord | from, word});
  }
  return true;
}

}  // namespace

bool MoveKeysPointingTo(const CExtensionRecords& table, std::uint32_t typeWord, std::uint16_t from, std::uint16_t to,
                        std::vector<MovedKey>* moved) {
  if (from == to) return true;
  // The keys first: a write may wait for the PBX.
  std::vector<std::uint16_t> owners;
  for (const auto& ext : table.Records())
    if (!ext->IsRemote()) owners.push_back(ext->key);  // keys of other systems are kept by those systems
  for (std::uint16_t owner : owners)
    if (!MoveKeysOf(table, owner, typeWord, from, to, moved)) return false;
  return true;
}

bool MoveOwnKeysPointingTo(const CExtensionRecords& table, std::uint16_t owner, std::uint32_t typeWord, std::uint16_t from,
                           std::uint16_t to, std::vector<MovedKey>* moved) {
  return from == to || MoveKeysOf(table, owner, typeWord, from, to, moved);
}

bool MoveKeysBack(const CExtensionRecords& table, const std::vector<MovedKey>& moved) {
  for (const MovedKey& m : moved) {
    // The extension as stored now: an earlier write may have waited.
    const CExtension* ext = table.FindByKey(m.owner);
    if (!ext || m.key < 0 || m.key >= std::clamp(ext->keyCount, 0, kExtensionKeyWords)) continue;
    if (static_cast<std::uint32_t>(ext->keys[static_cast<std::size_t>(m.key)]) != m.after) continue;
    if (!SetNumberParam(static_cast<std::uint16_t>(TOKEN_EXT_KEY | m.key), m.owner, m.before)) return false;
  }
  return true;
}
