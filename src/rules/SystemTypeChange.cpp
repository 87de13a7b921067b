#include "rules/SystemTypeChange.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "rules/PortUsers.h"
#include "system/EquipmentModel.h"
#include "system/PortTypes.h"

namespace {

constexpr std::uint16_t kCardsPerUnitId = 0;  // the id of item 0x3202
constexpr unsigned kPrimaryRatePort = 2;  // port 0/02 of the CPU card

bool IsExpansionType(int type) { return type >= kFirstExpansionType && type <= kLastExpansionType; }

bool KeepsPrimaryRatePort(int type) { return type == 6 || type == 9 || type == 13; }

// The CPU card's primary-rate ports: 0/02, and every port its primary-rate
// plug-in makes (a 2 or 4 PRI-ISDN plug-in carries its lines on 0/03 to 0/05
// too).
std::vector<unsigned> PrimaryRatePorts(const CEquipmentModel& model) {
  std::vector<unsigned> ports{kPrimaryRatePort};
  for (int module = 0; module < kModulesPerCard; ++module)
    for (int port = 0; port < kPortsPerCard; ++port) {
      const int plugIn = model.plugInType[0][static_cast<std::size_t>(module)];
      const auto p = static_cast<unsigned>(port);
      if (PlugInPortType(model, 0, module, plugIn, port) == PORT_PRI &&
          std::find(ports.begin(), ports.end(), p) == ports.end())
        ports.push_back(p);
    }
  return ports;
}

int CardsPerUnit(const CEquipmentModel& model, int type) {
  return type >= 0 && type < kSystemTypeCount ? model.cardsPerUnit[static_cast<std::size_t>(type)] : 0;
}

}  // namespace

bool ChangeSystemType(CConfigImage& image, int newType) {
  const CEquipmentModel& model = image.equipment.model;
  const int oldType = image.system.Record().systemType;
  const int oldCards = CardsPerUnit(model, oldType);
  const int newCards = CardsPerUnit(model, newType);
  if (!SetNumberParam(TOKEN_SYSTEM_TYPE, ID_SYSTEM, static_cast<std::uint32_t>(newType))) return false;
  if (!SetNumberParam(TOKEN_CARDS_PER_UNIT, kCardsPerUnitId, static_cast<std::uint32_t>(newCards)))
    return false;
  if (!KeepsPrimaryRatePort(newType)) {
    // Taken before the deletes, which wait for the PBX: the ports are those
    // of the card code as it was when the type changed.
    for (unsigned port : PrimaryRatePorts(model))
      if (!DeletePortUsers(PORT_PRI, 0, port)) return false;
  }
  for (int position = newCards; position < oldCards && position < kCardPositions; ++position)
    for (int module = 0; module < kModulesPerCard; ++module) {
      const int plugIn = model.plugInType[static_cast<std::size_t>(position)][static_cast<std::size_t>(module)];
      if (!ErasePlugInPorts(model, position, model.cardType[static_cast<std::size_t>(position)], module, plugIn))
        return false;
    }
  if (!IsExpansionType(oldType) && IsExpansionType(newType)) {
    const std::vector<std::uint16_t> ids = image.expansions.CollectKeys();
    for (std::uint16_t id : ids)
      if (!EraseExpansion(image.expansions, model, id)) return false;
  }
  return true;
}
