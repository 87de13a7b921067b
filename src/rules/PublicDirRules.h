#pragma once
// What a change of the public directory does to the programmable keys that
// call its entries by short number.
#include <cstdint>
#include <vector>

#include "extensions/KeyReferences.h"

class CPublicDirRecords;

// Clears the programmable keys of type "short number" that call the entry,
// then erases it (CPublicDirRecords::EraseRecord: nothing is left at its
// index). True when there is no such entry; false at the first failed
// delete.
[[nodiscard]] bool ErasePublicDirEntry(CPublicDirRecords& directory, std::uint16_t index);

// The entry moved from one short number to another: the keys that called the
// old one call the new one, each added to `moved` when given. False at the
// first failed write.
[[nodiscard]] bool MovePublicDirKeys(std::uint16_t from, std::uint16_t to, std::vector<MovedKey>* moved = nullptr);
