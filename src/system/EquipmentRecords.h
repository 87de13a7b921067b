#pragma once
// The equipment as a table of the configuration image: the card codes (class
// 0x32) and the port settings (class 0x33) in the equipment model, with the
// live port states of diagnostic mode and the equipment view's lists of the
// CPU card.
#include <cstdint>
#include <vector>

#include "store/ConfigTable.h"
#include "system/EquipmentModel.h"
#include "system/PortStates.h"

class CEquipmentRecords : public CConfigTable {
 public:
  // The configuration's model, read-only: pages, dialogs and rules write
  // card codes and port items, and the loaders below set the model.
  const CEquipmentModel& model = ConfigEquipment();
  CDiagnosticState diagnostic;   // live port states (diagnostic mode)
  EquipmentLabelLists labels;    // the equipment view's lists of the CPU card
  // The card codes, the port settings and the system's DNS pair (0x2731),
  // which the Ethernet port keeps; the system record leaves it here.
  std::vector<TokenRange> TokenRanges() const override {
    return {TokenClassRange(0x32), TokenClassRange(0x33), {TOKEN_SYSTEM_DNS, TOKEN_SYSTEM_DNS}};
  }
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // A card code no longer stored is the position's default (a CPU card on a
  // unit's first position, none elsewhere, no plug-in); a port item, the
  // port's default. The image then derives the equipment again: the ports
  // follow the card codes, a port no card makes goes with its last item.
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  // The cards per unit of the current system type, the card codes of every
  // position, then every port in code order.
  void DescribeRecords(std::string& out) const override;
  void Clear() override;

  // The loading side's way in (the image's whole load, empty, reset and
  // derive step): nothing else changes the model.
  CEquipmentModel& ModelToLoad() { return model_; }

 private:
  CEquipmentModel& model_ = ConfigEquipmentToLoad();
};
