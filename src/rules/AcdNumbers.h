#pragma once
// The ACD numbers of an owner (an extension or a call group): caller numbers
// that the exchange delivers to that owner. Each is a named entry (index
// 0..255, number text of at most 32 characters) stored as item
// 0x2900 | index with the owner's key as id and the number as value.
//
// Every change writes or deletes its item; the owner's list follows what is
// stored, so a failed write leaves it as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "groups/NamedList.h"

// An owner holds at most this many numbers (indexes 0 to 255).
inline constexpr std::size_t kAcdNumbersMax = 256;
// The word shown after message 568 when no extension owns the number (a
// group's number). It is the same in both languages.
inline constexpr const char* kAcdUnknownOwner = "sconosciuto";

// The ACD list of the owner with that key: an extension (bit 15) or a call
// group (class 0x2000); null when there is no such record.
const NamedList* AcdListOf(std::uint16_t ownerKey);

// The lowest index 0..255 that no number of the list uses; nothing when all
// 256 are in use.
std::optional<std::uint8_t> FreeAcdIndex(const NamedList& list);

enum class AcdAddResult { Added, Full, WriteFailed };
// Writes item 0x2900 | index (the lowest free index of the list) with the
// number (cut to 32 characters); the list takes the entry from its item. A
// full list writes nothing.
[[nodiscard]] AcdAddResult AddAcdNumber(const NamedList& list, std::uint16_t ownerKey, std::string_view number, std::uint8_t& index);
// Writes the entry's item with the new number; false (entry unchanged) when
// the write failed or there is no entry with that index.
[[nodiscard]] bool ModifyAcdNumber(const NamedList& list, std::uint16_t ownerKey, std::uint8_t index, std::string_view number);
// Deletes item 0x2900 | index, which takes the entry from the list (the
// entries after it move up); a failed delete keeps the entry and answers
// false. True when there is no such entry.
[[nodiscard]] bool DeleteAcdNumber(const NamedList& list, std::uint16_t ownerKey, std::uint8_t index);
// Deletes every ACD number item the data memory holds for the owner (its own
// erase), entries the list does not show included. False at the first failed
// delete.
[[nodiscard]] bool DeleteAcdItemsOf(std::uint16_t ownerKey);

// The ACD numbers of every extension and every group (`other`), and those of
// the owner alone (`own`), leaving out the entry being modified (its index
// and owner; `skipIndex` -1 leaves out nothing).
void CollectOtherEntryNames(std::uint16_t ownerKey, int skipIndex, std::vector<std::string>& other,
                            std::vector<std::string>& own);
// The number of the first extension, in table order, that has the ACD
// number; "sconosciuto" when none has it.
std::string FirstExtensionWithAcdNumber(std::string_view number);
