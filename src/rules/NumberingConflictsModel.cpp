// Fills the numbering model from the configuration image.
#include "rules/NumberingConflictsModel.h"

#include "image/ConfigImage.h"
#include "platform/PbxText.h"

// The model is built anew on each call and kept nowhere, so a check made after a change to the
// image sees that change. Each call walks all three tables.
NumberingModel CurrentNumberingModel() {
  NumberingModel model;
  const CExtensionRecords& extensions = TheConfigImage().extensions;
  model.extensions.reserve(extensions.Count());
  for (const auto& ext : extensions.Records()) model.extensions.push_back({ext->key, ext->number});
  const CGroupRecords& groups = TheConfigImage().groups;
  model.groups.reserve(groups.Count());
  for (const auto& group : groups.Records()) model.groups.push_back({group->code, group->number});
  // The numbering plan, hidden services included; its names are texts of
  // the string table and the checks expect PBX texts.
  const auto plan = TheConfigImage().numberingPlan.View();
  model.plan.reserve(plan.size());
  for (const auto& entry : plan) model.plan.push_back({entry->code, entry->digits, PbxText::FromProgramText(entry->name).Bytes()});
  return model;
}

// The model passed as first argument selects the overload of NumberingConflicts.h; without it this
// function would call itself. The same holds for the three wrappers below.
bool CheckExtensionNumber(std::string_view number, const std::vector<std::uint16_t>& ignoreKeys, bool bothWays,
                          bool interactive, std::vector<std::string>& report) {
  return CheckExtensionNumber(CurrentNumberingModel(), number, ignoreKeys, bothWays, interactive, report);
}

// The caller's own key goes through unchanged, since the model holds all groups of the image,
// including the one being edited.
bool CheckGroupNumber(std::string_view number, int ownKey, bool bothWays, bool interactive,
                      std::vector<std::string>& report) {
  return CheckGroupNumber(CurrentNumberingModel(), number, ownKey, bothWays, interactive, report);
}

bool CheckNumberingCodes(bool interactive, std::vector<std::string>& report) {
  return CheckNumberingCodes(CurrentNumberingModel(), interactive, report);
}

// One model serves the entire run, so all its comparisons rest on the same state of the numbers
// and codes.
bool CheckAllNumberingConflicts(bool interactive, std::vector<std::string>& report) {
  return CheckAllNumberingConflicts(CurrentNumberingModel(), interactive, report);
}
