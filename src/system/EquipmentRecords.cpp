#include "system/EquipmentRecords.h"

void CEquipmentRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                  std::uint16_t length) {
  ApplyEquipmentItem(model, token, id, value, length);
}

void CEquipmentRecords::Clear() {
  model.portList.clear();
  labels.Clear();
  diagnostic = CDiagnosticState{};
}
