#pragma once
// What a change of the public directory does to the programmable keys that
// call its entries by short number.
#include <cstdint>

class CPublicDirRecords;

// Deletes the entry (its item 0x2D20, then the record) and then clears the
// programmable keys of type "short number" that call it. True when there is
// no such entry; false at the first failed delete.
[[nodiscard]] bool ErasePublicDirEntry(CPublicDirRecords& directory, std::uint16_t index);

// The entry moved from one short number to another: the keys that called the
// old one call the new one. False at the first failed write.
[[nodiscard]] bool MovePublicDirKeys(std::uint16_t from, std::uint16_t to);
