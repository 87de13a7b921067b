#include "extensions/ExtensionDiversions.h"

#include "store/ParamSetters.h"

std::uint16_t DiversionSlotKey(const CDiversionEntry& slot) {
  if (slot.kind != 0 || slot.target == 0x7FFF) return 0;
  return slot.target;
}

bool HasAnyDiversion(std::span<const CDiversionEntry> table) {
  for (const CDiversionEntry& slot : table)
    if (slot.kind != 0 || DiversionSlotKey(slot) != 0) return true;
  return false;
}

bool ClearDiversionsTo(std::span<const CDiversionEntry> table, std::uint16_t target, std::uint16_t owner,
                       const std::uint16_t (&tokens)[3]) {
  // The delete forgets the item, which puts the slot back to what an absent
  // item means (or keeps what the PBX announced for it meanwhile): the slot
  // is not cleared by hand. The slots belong to a record that stays put while
  // it exists, and an item can change a slot but never remove its record.
  for (std::size_t i = 0; i < table.size() && i < 3; ++i) {
    if (table[i].kind != 0 || table[i].target != target) continue;
    if (!DeleteParam(tokens[i], owner)) return false;
  }
  return true;
}

std::span<const CDiversionEntry> DiversionTable(const CExtension& ext, int kind) {
  return std::span<const CDiversionEntry>(ext.diversions).subspan(kind == kDivTrunkCalls ? 3 : 0, 3);
}
