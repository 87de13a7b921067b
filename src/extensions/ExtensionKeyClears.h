#pragma once
// The programmable keys of one extension that point at records being erased
// (rules over the whole table: extensions/KeyReferences.h).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "extensions/Extension.h"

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

// Each set key of the extension of type `typeWord` (word & 0xFFFF0000) whose
// target is one of `keys` has its item 0x800 | k deleted: for keys whose
// targets belong to the extension itself (its private-directory entries).
// False at the first failed delete.
[[nodiscard]] bool ClearOwnKeysPointingTo(const CExtension& ext, std::uint32_t typeWord,
                                          const std::vector<std::uint16_t>& keys);
// The extension's service keys that switch its company to working mode
// `mode` (every mode with -1) are cleared and their items deleted: the mode
// is erased, or the extension leaves the company whose modes they named.
// False at the first failed delete.
[[nodiscard]] bool ClearModeSwitchKeys(const CExtension& ext, int mode);
