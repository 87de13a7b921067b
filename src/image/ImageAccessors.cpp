// The image's own tables as the tables' headers name them: a table that
// needs the configuration's instance of another (the equipment model, the
// system type) declares the accessor beside its records, and the image, which
// owns every table, defines it here.
#include "image/ConfigImage.h"
#include "system/EquipmentModel.h"
#include "system/PortStates.h"
#include "system/SystemRecords.h"

int ConfiguredSystemType() { return TheConfigImage().system.SystemType(); }

CEquipmentModel& ConfigEquipment() { return TheConfigImage().equipment.model; }

CDiagnosticState& TheDiagnosticState() { return TheConfigImage().equipment.diagnostic; }

EquipmentLabelLists& TheEquipmentLabels() { return TheConfigImage().equipment.labels; }

int GetConfiguredSlotKind(int position) {
  if (position < 0 || position >= kCardPositions) return 0;
  return TheConfigImage().equipment.model.cardType[static_cast<std::size_t>(position)];
}
