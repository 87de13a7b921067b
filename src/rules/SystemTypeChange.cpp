#include "rules/SystemTypeChange.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "rules/PortUsers.h"

namespace {

constexpr std::uint16_t kCardsPerUnitId = 0;  // the id of item 0x3202
constexpr int kPrimaryRatePortType = 7;
constexpr unsigned kPrimaryRatePort = 2;  // port 0/02 of the CPU card

bool IsExpansionType(int type) { return type >= kFirstExpansionType && type <= kLastExpansionType; }

bool KeepsPrimaryRatePort(int type) { return type == 6 || type == 9 || type == 13; }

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
  if (!KeepsPrimaryRatePort(newType) && !DeletePortUsers(kPrimaryRatePortType, 0, kPrimaryRatePort)) return false;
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
