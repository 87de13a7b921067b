#pragma once
// The programmable keys of one extension as the keys page and the labels work
// on them: for key k, the target (the key word's low 16 bits) and the type
// (the key word's bits 16..31, not shifted).
#include <array>
#include <cstdint>

class CExtension;

// Key types (the type word of a key, bits 16..18 of the key word).
inline constexpr int KEY_TYPE_OBJECT = 0x10000;
inline constexpr int KEY_TYPE_PRIVATE_DIR = 0x20000;
inline constexpr int KEY_TYPE_SHORT_NUMBER = 0x30000;
inline constexpr int KEY_TYPE_SERVICE = 0x40000;
inline constexpr int KEY_TYPE_SPEED_DIAL = 0x50000;
inline constexpr int KEY_TYPE_CUSTOM = 0x60000;

// A key word never set (-1); the word of a key cleared (its item deleted).
inline constexpr std::int32_t kKeyNeverSet = -1;
inline constexpr std::int32_t kKeyCleared = static_cast<std::int32_t>(0xFFFF7FFFu);

struct CKeyInfo {
  static constexpr int kKeys = 1000;
  std::uint16_t extensionKey = 0;  // the extension the keys belong to
  std::array<int, kKeys> target{};
  std::array<int, kKeys> type{};
};

// The key table of an extension: target = word & 0xFFFF, type = word &
// 0xFFFF0000; a word never set (-1) gives target -1 and type 0, so it counts
// as not set and shows as free.
CKeyInfo MakeKeyInfo(const CExtension& ext);

// Whether key k of the table is set: its target is neither -1 (never set) nor
// 0x7FFF (none, also the target of a cleared word).
bool IsKeySet(const CKeyInfo& info, int k);

// Working-mode service codes: the mode a service key's code switches its
// company to, or -1 for a fixed service.
int WorkingModeOfKeyCode(int code);
