#include "extensions/KeyReferences.h"

#include <algorithm>

#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/KeyInfo.h"
#include "store/ParamSetters.h"

namespace {

// The positions of the extension's set keys of that type whose target the
// test accepts, among its first keyCount.
template <class Test>
std::vector<int> KeysOn(const CExtension& ext, std::uint32_t typeWord, Test targetMatches) {
  std::vector<int> found;
  const int count = std::clamp(ext.keyCount, 0, kExtensionKeyWords);
  for (int k = 0; k < count; ++k) {
    const auto word = static_cast<std::uint32_t>(ext.keys[static_cast<std::size_t>(k)]);
    if (word == 0xFFFFFFFFu || (word & 0xFFFF0000u) != typeWord) continue;
    if (targetMatches(static_cast<std::uint16_t>(word & 0xFFFF))) found.push_back(k);
  }
  return found;
}

}  // namespace

namespace {

// Deletes the items of the keys found on the extension; the record, which
// stays put while it exists, follows each delete.
bool DeleteKeyItems(const CExtension& ext, const std::vector<int>& found) {
  for (int k : found)
    if (!DeleteParam(static_cast<std::uint16_t>(TOKEN_EXT_KEY | k), ext.key)) return false;
  return true;
}

}  // namespace

bool ClearOwnKeysPointingTo(const CExtension& ext, std::uint32_t typeWord, const std::vector<std::uint16_t>& keys) {
  const auto listed = [&](std::uint16_t target) { return std::find(keys.begin(), keys.end(), target) != keys.end(); };
  return DeleteKeyItems(ext, KeysOn(ext, typeWord, listed));
}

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

bool ClearModeSwitchKeys(const CExtension& ext, int mode) {
  const auto switches = [mode](std::uint16_t code) {
    const int switched = WorkingModeOfKeyCode(code);
    return switched >= 0 && (mode < 0 || switched == mode);
  };
  return DeleteKeyItems(ext, KeysOn(ext, static_cast<std::uint32_t>(KEY_TYPE_SERVICE), switches));
}
