#include "image/WholeLoad.h"

#include "image/ConfigImage.h"
#include "system/EquipmentDerive.h"

void PrepareWholeLoad(CConfigImage& image, WholeLoadSource source) {
  CEquipmentModel& equipment = image.equipment.ModelToLoad();
  // Stored in the model only, nothing written: it cannot fail.
  static_cast<void>(WriteDefaultCardCodes(equipment, false));
  image.ResetBeforeLoad();
  switch (source) {
    case WholeLoadSource::Pbx:
      FreePortList(equipment);
      break;
    case WholeLoadSource::File:
      image.ResetIpPhoneProvisioning();
      break;
  }
}
