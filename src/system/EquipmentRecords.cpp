/*
 * Loads stored card codes and port settings one by one into the equipment model and prints that
 * model as text. Loading writes through model_, while describing reads the same object through the
 * const reference model.
 */
#include "system/EquipmentRecords.h"

#include <algorithm>

#include "store/DataMem.h"
#include "store/RecordText.h"
#include "system/EquipmentDerive.h"
#include "system/SystemRecords.h"

void CEquipmentRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                  std::uint16_t length) {
  // The cards per unit and the DNS pair are derived (DeriveEquipment), as
  // the port list is.
  if (token == TOKEN_CARD_POSITION || ClassOfToken(token) == 0x33) ApplyEquipmentItem(model_, token, id, value, length);
}

void CEquipmentRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (token == TOKEN_CARD_POSITION && id < kCardPositions) {
    // Position 8 gives 8 % 4 = 0 and gets the CPU card; position 9 becomes an empty slot.
    model_.cardType[id] = id % kSlotsPerUnit == 0 ? CARD_CPU : CARD_NONE;
    model_.plugInType[id].fill(PLUGIN_NONE);
    return;
  }
  if (ClassOfToken(token) == 0x33) ForgetPortParam(model_.portList, token, id);
}

void CEquipmentRecords::DescribeRecords(std::string& out) const {
  // The system type indexes cardsPerUnit, so a value outside the table leaves this line out.
  const int systemType = ConfiguredSystemType();
  if (systemType >= 0 && systemType < kSystemTypeCount)
    recordtext::Line(out, "cardsPerUnit", static_cast<std::uint32_t>(systemType))
        .Num("cards", model.cardsPerUnit[static_cast<std::size_t>(systemType)]);
  for (int pos = 0; pos < kCardPositions; ++pos) {
    const auto p = static_cast<std::size_t>(pos);
    recordtext::Line line(out, "card", static_cast<std::uint32_t>(pos));
    line.Num("type", model.cardType[p]);
    for (std::int32_t plugIn : model.plugInType[p]) line.Num("plugIn", plugIn);
  }
  // Sorting pointers leaves the model's own list in its order; the stable sort keeps ports with
  // equal codes in list order.
  std::vector<const CPortInfo*> ports;
  for (const auto& port : model.portList) ports.push_back(port.get());
  std::stable_sort(ports.begin(), ports.end(), [](const CPortInfo* a, const CPortInfo* b) { return a->code < b->code; });
  for (const CPortInfo* port : ports) port->Describe(out);
}

void CEquipmentRecords::Clear() {
  FreePortList(model_);
  labels.Clear();
  diagnostic = CDiagnosticState{};
}
