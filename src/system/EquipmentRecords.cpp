#include "system/EquipmentRecords.h"

#include <algorithm>

#include "store/DataMem.h"
#include "store/RecordText.h"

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

void CEquipmentRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (token == TOKEN_SYSTEM_DNS) {
    const int slot = GetEthernetSlot(model);
    if (slot >= 0) ForgetPortDnsParam(model.portList, static_cast<unsigned>(slot));
    return;
  }
  if (token == TOKEN_CARD_POSITION && id < kCardPositions) {
    model.cardType[id] = id % kSlotsPerUnit == 0 ? CARD_CPU : CARD_NONE;
    model.plugInType[id].fill(PLUGIN_NONE);
    return;
  }
  if (ClassOfToken(token) == 0x33) ForgetPortParam(model.portList, token, id);
}

void CEquipmentRecords::DescribeRecords(std::string& out) const {
  for (int pos = 0; pos < kCardPositions; ++pos) {
    const auto p = static_cast<std::size_t>(pos);
    recordtext::Line line(out, "card", static_cast<std::uint32_t>(pos));
    line.Num("type", model.cardType[p]);
    for (std::int32_t plugIn : model.plugInType[p]) line.Num("plugIn", plugIn);
  }
  std::vector<const CPortInfo*> ports;
  for (const auto& port : model.portList) ports.push_back(port.get());
  std::stable_sort(ports.begin(), ports.end(), [](const CPortInfo* a, const CPortInfo* b) { return a->code < b->code; });
  for (const CPortInfo* port : ports) port->Describe(out);
}

void CEquipmentRecords::Clear() {
  model.portList.clear();
  labels.Clear();
  diagnostic = CDiagnosticState{};
}
