#include "system/EquipmentRecords.h"

void CEquipmentRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                  std::uint16_t length) {
  if (token == TOKEN_SYSTEM_DNS) {
    if (length == 0) return;
    const int slot = GetEthernetSlot(model);
    if (slot >= 0) SetPortDnsParam(model.portList, static_cast<unsigned>(slot), value, length);
    return;
  }
  ApplyEquipmentItem(model, token, id, value, length);
}

void CEquipmentRecords::Clear() {
  model.portList.clear();
  labels.Clear();
  diagnostic = CDiagnosticState{};
}
