#include "extensions/KeyReferences.h"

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
                std::uint16_t to) {
  const std::uint32_t word = typeWord | to;
  const CExtension* ext = table.FindByKey(owner);
  if (!ext) return true;
  for (int k : KeysOn(*ext, typeWord, [from](std::uint16_t target) { return target == from; })) {
    if (!SetNumberParam(static_cast<std::uint16_t>(TOKEN_EXT_KEY | k), owner, word)) return false;
  }
  return true;
}

}  // namespace

bool MoveKeysPointingTo(const CExtensionRecords& table, std::uint32_t typeWord, std::uint16_t from, std::uint16_t to) {
  if (from == to) return true;
  // The keys first: a write may wait for the PBX.
  std::vector<std::uint16_t> owners;
  for (const auto& ext : table.Records())
    if (!ext->IsRemote()) owners.push_back(ext->key);  // keys of other systems are kept by those systems
  for (std::uint16_t owner : owners)
    if (!MoveKeysOf(table, owner, typeWord, from, to)) return false;
  return true;
}

bool MoveOwnKeysPointingTo(const CExtensionRecords& table, std::uint16_t owner, std::uint32_t typeWord, std::uint16_t from,
                           std::uint16_t to) {
  return from == to || MoveKeysOf(table, owner, typeWord, from, to);
}
