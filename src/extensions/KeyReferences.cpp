#include "extensions/KeyReferences.h"

#include <algorithm>

#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"

bool ClearOwnKeysPointingTo(CExtension& ext, std::uint32_t typeWord, const std::vector<std::uint16_t>& keys) {
  const int count = std::clamp(ext.keyCount, 0, kExtensionKeyWords);
  for (int k = 0; k < count; ++k) {
    const auto word = static_cast<std::uint32_t>(ext.keys[static_cast<std::size_t>(k)]);
    if (word == 0xFFFFFFFFu || (word & 0xFFFF0000u) != typeWord) continue;
    const auto target = static_cast<std::uint16_t>(word & 0xFFFF);
    if (std::find(keys.begin(), keys.end(), target) == keys.end()) continue;
    if (!ext.ClearKey(k)) return false;
  }
  return true;
}

bool ClearKeysPointingTo(CExtensionRecords& table, std::uint32_t typeWord, const std::vector<std::uint16_t>& keys) {
  if (keys.empty()) return true;
  for (CExtension& ext : table.ByKey()) {
    if (ext.IsRemote()) continue;  // keys of other systems are kept by those systems
    if (!ClearOwnKeysPointingTo(ext, typeWord, keys)) return false;
  }
  return true;
}
