#include "rules/DdiLcrRules.h"

#include <algorithm>

#include "ddi_lcr/DdiRecords.h"
#include "ddi_lcr/LcrRecords.h"
#include "extensions/ExtensionRecords.h"
#include "image/ConfigImage.h"
#include "rules/ReferenceClearing.h"
#include "rules/StoppedErase.h"
#include "rules/SharedLineSlots.h"
#include "store/ParamSetters.h"

namespace {

// An extension that names the table as its DDI table keeps no table (its
// notice and wrong-dialling destination stay); its shared lines that reach
// an entry of the table become unused.
[[nodiscard]] bool ClearExtensionReferences(std::uint16_t tableKey, bool& changed) {
  for (const CExtension& ext : TheConfigImage().extensions.ByKey()) {
    if (ext.ddiTable == tableKey) {
      if (!DeleteParam(TOKEN_EXT_DDI_TABLE, ext.key)) return false;
      changed = true;
    }
    if (!ClearSharedLinesOfDdiTable(ext, tableKey, changed)) return false;
  }
  return true;
}

}  // namespace

[[nodiscard]] static bool EraseDdiTableSteps(CDdiTableRecords& tables, std::uint16_t key, bool* extensionsChanged) {
  // The items and what names the table go first; the record is forgotten
  // last, once nothing is left at its key.
  if (!DeleteParamsOfIds(&key, 1, TOKEN_DDI_ENTRY, 0xFF00)) return false;
  if (!DeleteParamsOfIds(&key, 1, TOKEN_DDI_GREETING_ENTRY, 0xFF00)) return false;
  if (!DeleteParam(TOKEN_DDI_NAME, key)) return false;
  if (!DeleteParam(TOKEN_DDI_SUFFIX, key)) return false;
  // The trunk numbers clear the DDI/POA slots that name the table.
  if (!EraseReferencesTo(key)) return false;
  bool changed = false;
  const bool cleared = ClearExtensionReferences(key, changed);
  if (extensionsChanged) *extensionsChanged = *extensionsChanged || changed;
  if (!cleared) return false;
  // Every item of the table: name and suffix (class 0x35), entries and
  // greeting entries.
  if (!DeleteItemsOf({&key, 1}, {{0x3500, 0xFF00, {}}, {TOKEN_DDI_ENTRY, 0xFF00, {}},
                                 {TOKEN_DDI_GREETING_ENTRY, 0xFF00, {}}}))
    return false;
  tables.RemoveRecord(key);
  return true;
}

bool EraseDdiTable(CDdiTableRecords& tables, std::uint16_t key, bool* extensionsChanged) {
  // Stopped part way: the table as its items left make it.
  return EraseDdiTableSteps(tables, key, extensionsChanged) ||
         RebuildFromStoredItems(key, {{0x3500, 0xFF00, {}}, {TOKEN_DDI_ENTRY, 0xFF00, {}}, {TOKEN_DDI_GREETING_ENTRY, 0xFF00, {}}},
                                [&tables, key] { tables.RemoveRecord(key); });
}

bool DeleteDdiEntry(std::uint16_t tableKey, std::uint16_t number) {
  CDdiTableRecords& tables = TheConfigImage().ddiTables;
  const CDdiTableRec* table = tables.FindByKey(tableKey);
  if (!table || !table->FindEntry(number)) return true;
  // What names the entry first; the entry goes last, with its items.
  if (!ClearSharedLinesOfDdiEntry(tableKey, number)) return false;
  return tables.DeleteEntry(tableKey, number);
}

bool StoreDdiEntry(std::uint16_t tableKey, const CDdiEntry& values) {
  CDdiTableRecords& tables = TheConfigImage().ddiTables;
  const CDdiTableRec* table = tables.FindByKey(tableKey);
  if (!table) return true;
  const CDdiEntry* before = table->FindEntry(values.number);
  const bool moved = before && before->greetingService != values.greetingService;
  if (!tables.StoreEntry(tableKey, values)) return false;
  return !moved || FollowDdiEntry(tableKey, values.number, values.greetingService);
}

[[nodiscard]] static bool EraseCarrierSteps(CLcrRecords& lcr, std::uint16_t key) {
  // Every item of the carrier, class 0x31 first; token 0x3101 is a dialling
  // code's even when its id equals the carrier key. A refused delete the
  // user stops at keeps the record with its items.
  for (unsigned token = 0x3100; token <= 0x31FF; ++token) {
    if (token == TOKEN_LCR_DIAL_CODE) continue;
    if (!DeleteParam(static_cast<std::uint16_t>(token), key)) return false;
  }
  for (unsigned token = 0x3400; token <= 0x34FF; ++token)
    if (!DeleteParam(static_cast<std::uint16_t>(token), key)) return false;
  if (!EraseReferencesTo(key)) return false;
  // What the PBX announced of the carrier meanwhile goes too, before the
  // record is forgotten.
  if (!DeleteItemsOf({&key, 1}, {{0x3100, 0xFF00, TOKEN_LCR_DIAL_CODE}, {0x3400, 0xFF00, {}}})) return false;
  lcr.RemoveCarrier(key);
  return true;
}

bool EraseCarrier(CLcrRecords& lcr, std::uint16_t key) {
  // Stopped part way: the carrier as its items left make it.
  return EraseCarrierSteps(lcr, key) ||
         RebuildFromStoredItems(key, {{0x3100, 0xFF00, TOKEN_LCR_DIAL_CODE}, {0x3400, 0xFF00, {}}},
                                [&lcr, key] { lcr.RemoveCarrier(key); });
}

