#pragma once
// The diversion tables of an extension as the lists read and clear them (their
// texts, which name other tables' records, are rules/DiversionTexts.h):
// three slots ("Always", "On time", "On busy") for calls from extensions
// (entries 0..2) and three for calls from trunk lines (entries 3..5).
#include <cstdint>
#include <span>
#include <string>

#include "extensions/Extension.h"

// The target key of a slot of kind 0; 0 when it points at nothing (0x7FFF,
// the key of no destination, counts as nothing too).
std::uint16_t DiversionSlotKey(const CDiversionEntry& slot);

// Whether any slot of the table (three entries) is set: a list, or a key.
bool HasAnyDiversion(std::span<const CDiversionEntry> table);

// Deletes the target item of every key slot of the table that points at
// `target` (token i of `tokens`, id = owner); the slot follows its item.
// False at the first failed delete.
[[nodiscard]] bool ClearDiversionsTo(std::span<const CDiversionEntry> table, std::uint16_t target, std::uint16_t owner,
                       const std::uint16_t (&tokens)[3]);

// The table of calls `kind` of the extension.
std::span<const CDiversionEntry> DiversionTable(const CExtension& ext, int kind);
