// Fills the numbering model from the configuration image.
#include "store/ConfigImage.h"
#include "ui_helpers/NumberingConflicts.h"

NumberingModel CurrentNumberingModel() {
  NumberingModel model;
  const CExtensionRecords& extensions = TheConfigImage().extensions;
  model.extensions.reserve(extensions.Count());
  for (const auto& ext : extensions.Records()) model.extensions.push_back({ext->key, ext->number});
  const CGroupRecords& groups = TheConfigImage().groups;
  model.groups.reserve(groups.Count());
  for (const auto& group : groups.Records()) model.groups.push_back({group->code, group->number});
  // The numbering plan (feature code index, dial code, name), in table
  // order, joins here once the image holds its records; until then it adds
  // nothing.
  return model;
}
