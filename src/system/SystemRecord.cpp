/*
 * Turns system-wide configuration items into fields of the table's record and answers which system
 * type the rest of the program may use. ApplySystemItem takes items of one id only. The PBX
 * generation goes to the shared configuration state instead of the record, and ResetProvisioning
 * touches that state alone.
 */
#include "system/SystemRecord.h"

#include "store/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "system/EquipmentModel.h"

namespace {

std::string FirstField(const std::uint8_t* value, std::size_t length, std::size_t maxLength) {
  std::size_t end = 0;
  while (end < length && value[end] != 0) ++end;
  // A value need not end in NUL: the scan stops at length, then the cut applies. "AB", NUL, "C"
  // gives "AB".
  if (end > maxLength) end = maxLength;
  return std::string(reinterpret_cast<const char*>(value), end);
}

}  // namespace

bool CSystemTable::ApplySystemItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                   std::size_t length) {
  if (id != ID_SYSTEM || !value) return false;
  switch (token) {
    case TOKEN_SYSTEM_NAME: record.name = FirstField(value, length, CSystemRecord::kNameMax); return true;
    case TOKEN_SYSTEM_OPTIONS1: record.options1 = ParseHexValue(value, length); return true;
    case TOKEN_SYSTEM_OPTIONS2: record.options2 = ParseHexValue(value, length); return true;
    case TOKEN_SYSTEM_TYPE: record.systemType = static_cast<int>(ParseHexValue(value, length)); return true;
    case TOKEN_PBX_GENERATION: TheConfigState().PbxGeneration = ParseHexValue(value, length); return true;
    default: return false;
  }
}

bool CSystemTable::ResetProvisioning() {
  CConfigState& state = TheConfigState();
  state.PbxGeneration = 6;
  for (auto& part : state.PbxCodeVersion) part.present = 0;
  return true;
}

int CSystemTable::SystemType() const {
  // The record keeps the stored number; only this answer is narrowed, so callers get an index
  // below kSystemTypeCount.
  return record.systemType >= 0 && record.systemType < kSystemTypeCount ? record.systemType : 6;
}

int ConfiguredSystemType() { return TheConfigImage().system.SystemType(); }

bool IsSystemType6_9_13() {
  int type = ConfiguredSystemType();
  return type == 6 || type == 9 || type == 13;
}
