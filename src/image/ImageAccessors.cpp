// The image's own parts that the equipment view and the link reach by
// themselves: the live port states, the equipment view's lists and the
// configured card types that the store asks through its hooks.
#include "image/ConfigImage.h"
#include "system/EquipmentModel.h"
#include "system/PortStates.h"
#include "system/SystemRecords.h"

CDiagnosticState& TheDiagnosticState() { return TheConfigImage().equipment.diagnostic; }

EquipmentLabelLists& TheEquipmentLabels() { return TheConfigImage().equipment.labels; }

int GetConfiguredSlotKind(int position) {
  if (position < 0 || position >= kCardPositions) return 0;
  return TheConfigImage().equipment.model.cardType[static_cast<std::size_t>(position)];
}
