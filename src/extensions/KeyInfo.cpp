/*
 * Unpacks an extension's key words into separate targets and types, which IsKeySet then tests, and
 * maps service codes to working modes.
 */
#include "extensions/KeyInfo.h"

#include "extensions/Extension.h"

CKeyInfo MakeKeyInfo(const CExtension& ext) {
  CKeyInfo info;
  info.extensionKey = ext.key;
  for (int k = 0; k < CKeyInfo::kKeys; ++k) {
    const std::int32_t word = ext.keys[static_cast<std::size_t>(k)];
    // Tested before the split: -1 would otherwise yield target 0xFFFF, which IsKeySet takes as
    // set.
    if (word == kKeyNeverSet) {
      info.target[static_cast<std::size_t>(k)] = -1;
      info.type[static_cast<std::size_t>(k)] = 0;
      continue;
    }
    const auto bits = static_cast<std::uint32_t>(word);
    info.target[static_cast<std::size_t>(k)] = static_cast<int>(bits & 0xFFFFu);
    info.type[static_cast<std::size_t>(k)] = static_cast<int>(bits & 0xFFFF0000u);
  }
  return info;
}

bool IsKeySet(const CKeyInfo& info, int k) {
  if (k < 0 || k >= CKeyInfo::kKeys) return false;
  const int target = info.target[static_cast<std::size_t>(k)];
  return target != -1 && target != 0x7FFF;
}

// Codes 99..105 give modes 3..9 and 128..133 give 10..15.
int WorkingModeOfKeyCode(int code) {
  if (code == 53) return 0;
  if (code == 51) return 1;
  if (code == 52) return 2;
  if (code >= 99 && code <= 105) return code - 96;
  if (code >= 128 && code <= 133) return code - 118;
  return -1;
}
