/*
 * Clears what other records still hold of a key that is being erased. EraseReferencesTo is the
 * whole pass: it notes the DDI entries that lead to the key, runs the image's cascade, then clears
 * shared lines, directory selections and the single-number fields. The first failure ends the
 * pass, and what was cleared before it stays cleared.
 */
#include "rules/ReferenceClearing.h"

#include <utility>
#include <vector>

#include "ddi_lcr/DdiRecords.h"
#include "image/ConfigImage.h"
#include "rules/DirectorySelections.h"
#include "rules/SharedLineSlots.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"

namespace {

// In every record of the table but the erased one that names the key: the
// item is deleted, and the field follows it (a refused delete keeps both).
template <class Table, class Rec>
[[nodiscard]] bool ClearField(const Table& table, std::uint16_t token, std::uint16_t key,
                              std::int32_t (*read)(const Rec&)) {
  std::vector<std::uint16_t> holders;  // taken first: a delete may wait for the PBX
  // The value is compared as a signed 32-bit number, so a field that reads -1 matches no 16-bit
  // key.
  for (const auto& rec : table.Records())
    if (rec->key != key && read(*rec) == key) holders.push_back(rec->key);
  for (std::uint16_t holder : holders)
    if (!DeleteParam(token, holder)) return false;
  return true;
}

// The DDI entries whose destination is the key, as table key and number.
std::vector<std::pair<std::uint16_t, std::uint16_t>> EntriesLeadingTo(std::uint16_t key) {
  std::vector<std::pair<std::uint16_t, std::uint16_t>> found;
  if (!IsExtensionOrGroupKey(key)) return found;
  for (const auto& table : TheConfigImage().ddiTables.Records())
    for (const CDdiEntry* entry : table->Entries())
      if (entry->destination == key) found.emplace_back(table->key, entry->number);
  return found;
}

}  // namespace

// The order of the tests decides: 0xA001 is an Extension although bit 0x2000 is set, and the Group
// test sees only keys below 0x4000. So 0x2005 is a Group and 0x0301 a Route. When the result is
// false, `target` is left as it was.
bool TargetOfKey(std::uint16_t key, RefTarget& target) {
  if (key & 0x8000) target = RefTarget::Extension;
  else if ((key & 0xC000) == 0x4000) target = RefTarget::TrunkLine;
  else if (key & 0x2000) target = RefTarget::Group;
  else if ((key & 0xFF00) == 0x0200) target = RefTarget::TrunkNumber;
  else if ((key & 0xFF00) == 0x0300) target = RefTarget::Route;
  else if ((key & 0xFF00) == kDdiTableKeyBase) target = RefTarget::DdiTable;
  else return false;
  return true;
}

bool ClearReferenceFields(std::uint16_t key) {
  RefTarget target{};
  if (!TargetOfKey(key, target)) return true;
  // One token may have a row for each kind it can name, as 0x0122 has for Extension and Group;
  // only the row of this key's kind runs.
  for (const ClearedField& ref : kClearedFields) {
    if (ref.target != target) continue;
    const CConfigImage& image = TheConfigImage();
    const FieldAccess& a = ref.access;
    if (a.extension && !ClearField(image.extensions, ref.token, key, a.extension)) return false;
    if (a.trunkNumber && !ClearField(image.trunkNumbers, ref.token, key, a.trunkNumber)) return false;
    if (a.system && a.system(image.system.Record()) == key && !DeleteParam(ref.token, ID_SYSTEM)) return false;
  }
  return true;
}

bool EraseReferencesTo(std::uint16_t key) {
  // Taken before the cascade, which removes these entries: afterwards nothing would tell which
  // shared lines had reached the key through them.
  const auto entries = EntriesLeadingTo(key);
  if (!TheConfigImage().DeleteReferencesTo(key)) return false;
  for (const auto& [table, number] : entries)
    if (!ClearSharedLinesOfDdiEntry(table, number)) return false;
  RefTarget target{};
  if (TargetOfKey(key, target) && target == RefTarget::TrunkNumber && !ClearSharedLinesOfTrunkNumber(key)) return false;
  if (!ClearDirectorySelectionsTo(key)) return false;
  return ClearReferenceFields(key);
}
