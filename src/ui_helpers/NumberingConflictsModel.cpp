// Fills the numbering model from the configuration image.
#include "store/ConfigImage.h"
#include "ui_helpers/NumberingConflicts.h"

NumberingModel CurrentNumberingModel() {
  NumberingModel model;
  const CExtensionRecords& extensions = TheConfigImage().extensions;
  model.extensions.reserve(extensions.Count());
  for (const auto& ext : extensions.Records()) model.extensions.push_back({ext->key, ext->number});
  // The call groups (key and number text) and the numbering plan (feature
  // code index, dial code, name), each in table order, join here once the
  // image holds their records; until then they add nothing.
  return model;
}
