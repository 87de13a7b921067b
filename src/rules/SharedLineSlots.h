#pragma once
// The shared lines of an extension: slots 1 to 9 (slot 0 is loaded but never
// shown), each unused, a trunk number, or an entry of a DDI table reached
// through a trunk number; and the extension's selected shared line.
//
// Items, id = the extension key:
//   0x0420 + n: absent (unused); the trunk-number key; or the trunk-number
//     key, the DDI table key and the entry token (0x3600 | entry, 0x3700 |
//     entry for an entry held under a 0x37xx item), each hex and NUL-ended;
//   0x012C: the selected shared line (deleted for none).
//
// Every change writes (or deletes) its item first and changes the record only
// when that succeeded.
#include <cstdint>
#include <string>

#include "extensions/ExtensionTokens.h"

class CExtension;
struct CSharedLineEntry;

inline constexpr int kFirstSharedLine = 1;
inline constexpr int kLastSharedLine = 9;

// Slot types.
enum SharedLineType : int { SLT_UNUSED = 0, SLT_TRUNK_NUMBER = 1, SLT_DDI_ENTRY = 2 };

// The type of a slot as loaded or saved.
int SharedLineTypeOf(const CSharedLineEntry& slot);
// The slot's trunk-number key, DDI table key and DDI entry number.
std::uint16_t SharedLineTrunkKey(const CSharedLineEntry& slot);
std::uint16_t SharedLineDdiTableKey(const CSharedLineEntry& slot);
std::uint8_t SharedLineDdiEntry(const CSharedLineEntry& slot);

// Slot n (1..9) becomes unused: its item is deleted (the slot follows it).
[[nodiscard]] bool ClearSharedLine(const CExtension& ext, int n);
// Every slot, 0 included, that reaches an entry of the DDI table becomes
// unused as ClearSharedLine makes it; `cleared` is set when one did. Stops
// at the first failed delete with false.
[[nodiscard]] bool ClearSharedLinesOfDdiTable(const CExtension& ext, std::uint16_t ddiTableKey, bool& cleared);
// In every extension, each slot 1..9 that reaches the erased trunk number,
// or the entry of the DDI table, becomes unused as ClearSharedLine makes it.
// False at the first failed delete.
[[nodiscard]] bool ClearSharedLinesOfTrunkNumber(std::uint16_t trunkKey);
[[nodiscard]] bool ClearSharedLinesOfDdiEntry(std::uint16_t ddiTableKey, std::uint16_t entry);
// In every extension, each slot that reaches the entry of the DDI table is
// written again naming the entry's item of now (0x36xx, or 0x37xx with the
// greeting service): the slot follows the entry to its other item.
[[nodiscard]] bool FollowDdiEntry(std::uint16_t ddiTableKey, std::uint16_t entry, bool greetingEntry);
// Slot n refers to the trunk number: item 0x0420 + n = the key.
[[nodiscard]] bool SetSharedLineTrunk(const CExtension& ext, int n, std::uint16_t trunkKey);
// Slot n refers to entry `entry` of the DDI table through the trunk number;
// `greetingEntry` when the table holds the entry under a 0x37xx item.
[[nodiscard]] bool SetSharedLineDdi(const CExtension& ext, int n, std::uint16_t trunkKey, std::uint16_t ddiTableKey, std::uint8_t entry,
                      bool greetingEntry);
// The selected shared line (0 none, 1..9): item 0x012C written, or deleted
// for 0.
[[nodiscard]] bool SetSelectedSharedLine(const CExtension& ext, int line);

// What the page's row shows of a slot (PBX texts): the trunk number's label
// when the slot is used and the trunk number exists, else empty.
std::string SharedLineTrunkText(const CSharedLineEntry& slot);
// For a DDI-entry slot whose table and entry exist: true with both labels.
bool SharedLineDdiLabels(const CSharedLineEntry& slot, std::string& tableLabel, std::string& entryLabel);
