#pragma once
// Programmable keys that point at records being erased: when an extension,
// group, trunk line, route or directory entry goes, the keys of every local
// extension that name it are cleared, so no key keeps calling a record that
// no longer exists.
#include <cstdint>
#include <vector>

#include "extensions/ExtensionKeyClears.h"

class CExtensionRecords;

// A key a move rewrote: its extension, its position, and its word before and
// after the write.
struct MovedKey {
  std::uint16_t owner;
  int key;
  std::uint32_t before, after;
};

// Key type words (the key word's high half) of the references cleared.
constexpr std::uint32_t kKeyTypeObject = 0x10000;          // extension, group, trunk line, ...
constexpr std::uint32_t kKeyTypePublicDirectory = 0x30000;  // public-directory short number

// For every local extension and each of its first keyCount keys that is set,
// of type `typeWord` (word & 0xFFFF0000) and whose target (word & 0xFFFF) is
// one of `keys`: its item 0x800 | k is deleted (the key then reads -1).
// False at the first failed delete; the keys cleared before stay cleared.
[[nodiscard]] bool ClearKeysPointingTo(const CExtensionRecords& table, std::uint32_t typeWord,
                                       const std::vector<std::uint16_t>& keys);
// For every local extension, each of its first keyCount keys of type
// `typeWord` whose target is `from` is written again with target `to`: the
// key follows its record to a new number (a directory entry given another
// short number). False at the first failed write. Each key written is
// added to `moved` when given.
[[nodiscard]] bool MoveKeysPointingTo(const CExtensionRecords& table, std::uint32_t typeWord, std::uint16_t from,
                                      std::uint16_t to, std::vector<MovedKey>* moved = nullptr);
// The same on the keys of one extension (its private-directory entries):
// the keys of `owner` of that type whose target is `from` now call `to`.
[[nodiscard]] bool MoveOwnKeysPointingTo(const CExtensionRecords& table, std::uint16_t owner, std::uint32_t typeWord,
                                         std::uint16_t from, std::uint16_t to, std::vector<MovedKey>* moved = nullptr);
// An undone move: each key a move wrote that, as stored now, still holds
// what the move wrote gets its word from before the move again. Keys the
// move did not write are left as they are. False at the first failed write.
[[nodiscard]] bool MoveKeysBack(const CExtensionRecords& table, const std::vector<MovedKey>& moved);
