/*
 * Reads and changes an extension's shared-line slots. The setters turn a slot number into an item
 * token and write or delete that item, without touching the extension's record themselves. The
 * calls that work across extensions share one walker, which takes a test for the slots and a
 * change to make on those that pass. The label functions look up a slot's keys in the
 * configuration image at the time of the call.
 */
#include "rules/SharedLineSlots.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "ddi_lcr/DdiRecords.h"
#include "extensions/Extension.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "rules/TrunkCompanies.h"
#include "trunks/TrunkNumber.h"
#include "ui_helpers/ValueFormat.h"

namespace {

bool ValidLine(int n) { return n >= kFirstSharedLine && n <= kLastSharedLine; }

// Checks no range: the callers pass a tested slot number or an index of sharedLines. Slot 9 gives
// 0x0420 + 9 = 0x0429.
std::uint16_t LineToken(int n) { return static_cast<std::uint16_t>(TOKEN_EXT_SHARED_LINE + n); }

}  // namespace

// The type is not stored but follows from how many fields the item's value had. The second and
// third fields count only for SLT_DDI_ENTRY, so test the type before using them.
int SharedLineTypeOf(const CSharedLineEntry& slot) {
  if (slot.fieldsRead >= 2) return SLT_DDI_ENTRY;
  return slot.fieldsRead == 1 ? SLT_TRUNK_NUMBER : SLT_UNUSED;
}

std::uint16_t SharedLineTrunkKey(const CSharedLineEntry& slot) { return slot.first; }
std::uint16_t SharedLineDdiTableKey(const CSharedLineEntry& slot) { return slot.second; }
// The low byte alone is the entry number: 0x3605 and 0x3705 both give 5.
std::uint8_t SharedLineDdiEntry(const CSharedLineEntry& slot) { return static_cast<std::uint8_t>(slot.third & 0xFF); }

bool ClearSharedLine(const CExtension& ext, int n) {
  return ValidLine(n) && DeleteParam(LineToken(n), ext.key);
}

// `cleared` is set but never reset, so one flag can gather the result over several calls. It may
// be true even when the call returns false, if an earlier slot was already deleted.
bool ClearSharedLinesOfDdiTable(const CExtension& ext, std::uint16_t ddiTableKey, bool& cleared) {
  for (std::size_t n = 0; n < ext.sharedLines.size(); ++n) {
    const CSharedLineEntry& slot = ext.sharedLines[n];
    if (SharedLineTypeOf(slot) != SLT_DDI_ENTRY || SharedLineDdiTableKey(slot) != ddiTableKey) continue;
    // Deleted directly because ClearSharedLine refuses slot 0, which this loop covers too.
    if (!DeleteParam(LineToken(static_cast<int>(n)), ext.key)) return false;
    cleared = true;
  }
  return true;
}

namespace {

// Each slot 1..9 of every extension that `reaches` says yes to goes through
// `change`. The extensions and slots are taken first and found again for
// each write: a write may wait for the PBX.
template <class Reaches, class Change>
bool ForEachSlotReaching(Reaches reaches, Change change) {
  const CExtensionRecords& extensions = TheConfigImage().extensions;
  std::vector<std::pair<std::uint16_t, int>> slots;
  for (const auto& ext : extensions.Records())
    for (int n = kFirstSharedLine; n <= kLastSharedLine; ++n)
      if (reaches(ext->sharedLines[static_cast<std::size_t>(n)])) slots.emplace_back(ext->key, n);
  for (const auto& [key, n] : slots) {
    const CExtension* ext = extensions.FindByKey(key);
    // During an earlier wait the extension may have gone or the slot may have changed. Such a slot
    // is passed over and does not count as a failure.
    if (ext && reaches(ext->sharedLines[static_cast<std::size_t>(n)]) && !change(*ext, n)) return false;
  }
  return true;
}

bool ReachesDdiEntry(const CSharedLineEntry& slot, std::uint16_t ddiTableKey, std::uint16_t entry) {
  // The slot's number has 8 bits and `entry` has 16, so an entry above 0xFF matches no slot. That
  // is why FollowDdiEntry can narrow `entry` without loss.
  return SharedLineTypeOf(slot) == SLT_DDI_ENTRY && SharedLineDdiTableKey(slot) == ddiTableKey &&
         SharedLineDdiEntry(slot) == entry;
}

}  // namespace

bool ClearSharedLinesOfTrunkNumber(std::uint16_t trunkKey) {
  return ForEachSlotReaching(
      [&](const CSharedLineEntry& slot) {
        // Both used types keep a trunk key in the first field, so DDI-entry slots reached through
        // this trunk number are cleared as well.
        return SharedLineTypeOf(slot) != SLT_UNUSED && SharedLineTrunkKey(slot) == trunkKey;
      },
      ClearSharedLine);
}

bool ClearSharedLinesOfDdiEntry(std::uint16_t ddiTableKey, std::uint16_t entry) {
  return ForEachSlotReaching([&](const CSharedLineEntry& slot) { return ReachesDdiEntry(slot, ddiTableKey, entry); },
                             ClearSharedLine);
}

bool FollowDdiEntry(std::uint16_t ddiTableKey, std::uint16_t entry, bool greetingEntry) {
  return ForEachSlotReaching([&](const CSharedLineEntry& slot) { return ReachesDdiEntry(slot, ddiTableKey, entry); },
                             [&](const CExtension& ext, int n) {
                               const CSharedLineEntry slot = ext.sharedLines[static_cast<std::size_t>(n)];
                               // The trunk key is carried over from the slot, so only the entry
                               // token can change.
                               return SetSharedLineDdi(ext, n, SharedLineTrunkKey(slot), ddiTableKey,
                                                       static_cast<std::uint8_t>(entry), greetingEntry);
                             });
}

bool SetSharedLineTrunk(const CExtension& ext, int n, std::uint16_t trunkKey) {
  return ValidLine(n) && SetNumberParam(LineToken(n), ext.key, trunkKey);
}

bool SetSharedLineDdi(const CExtension& ext, int n, std::uint16_t trunkKey, std::uint16_t ddiTableKey, std::uint8_t entry,
                      bool greetingEntry) {
  if (!ValidLine(n)) return false;
  // The entry fills the empty low byte: entry 5 gives 0x3605, or 0x3705 for a greeting entry.
  const unsigned entryToken = (greetingEntry ? TOKEN_DDI_GREETING_ENTRY : 0x3600u) | entry;
  // Three fields, each followed by NUL: the text setter turns each 0x7F into
  // NUL and ends the value with one.
  const std::string value = FormatHex(trunkKey) + '\x7F' + FormatHex(ddiTableKey) + '\x7F' + FormatHex(entryToken);
  return SetTextParam(LineToken(n), ext.key, PbxText::Stored(value));
}

bool SetSelectedSharedLine(const CExtension& ext, int line) {
  // Unlike ValidLine this lets 0 through, as it means none. Negative values must stop here, before
  // the cast to unsigned.
  if (line < 0 || line > kLastSharedLine) return false;
  return SetNumberParamOrDelete(TOKEN_EXT_SELECTED_SHARED_LINE, ext.key, static_cast<std::uint32_t>(line));
}

std::string SharedLineTrunkText(const CSharedLineEntry& slot) {
  if (SharedLineTypeOf(slot) == SLT_UNUSED) return {};
  return TheConfigImage().trunkNumbers.Label(slot.first).value_or(std::string());
}

bool SharedLineDdiLabels(const CSharedLineEntry& slot, std::string& tableLabel, std::string& entryLabel) {
  if (SharedLineTypeOf(slot) != SLT_DDI_ENTRY) return false;
  const CDdiTableRec* table = TheConfigImage().ddiTables.FindByKey(slot.second);
  if (!table) return false;
  const CDdiEntry* entry = table->FindEntry(SharedLineDdiEntry(slot));
  if (!entry) return false;
  // Both labels are written only once table and entry are found, so on false the caller's strings
  // are unchanged.
  tableLabel = table->FormatLabel();
  entryLabel = entry->FormatLabel();
  return true;
}
