/*
 * Works out a numbering plan with one prefix swapped for another and checks it, writing nothing to
 * the configuration. RenumberPlan returns a changed copy, which FindTooLongCode can test for
 * length and CheckRenumberedPlan, given it inside a model, for conflicts. The conflict check takes
 * the codes in plan order, each against the extensions, the groups and then the other services,
 * and ends at the first refused warning.
 */
#include "system/PlanRenumbering.h"

#include "ui_helpers/LangTexts.h"

namespace {

constexpr unsigned kRenumberExtensionLower = 190;   // the extension
constexpr unsigned kRenumberExtensionUpper = 191;  // The extension
constexpr unsigned kRenumberGroupLower = 192;       // the group
constexpr unsigned kRenumberGroupUpper = 193;      // The group

}  // namespace

std::vector<NumberingPlanEntry> RenumberPlan(const std::vector<NumberingPlanEntry>& plan, std::string_view oldPrefix,
                                             std::string_view newPrefix) {
  std::vector<NumberingPlanEntry> renumbered = plan;
  // A code shorter than the old prefix never matches. With "2" replaced by "35", "217" becomes
  // "3517"; an empty old prefix matches each code, so the new one is put in front of them all.
  for (NumberingPlanEntry& entry : renumbered)
    if (entry.code.compare(0, oldPrefix.size(), oldPrefix) == 0)
      entry.code = std::string(newPrefix) + entry.code.substr(oldPrefix.size());
  return renumbered;
}

const NumberingPlanEntry* FindTooLongCode(const std::vector<NumberingPlanEntry>& plan, std::size_t maxDigits) {
  for (const NumberingPlanEntry& entry : plan)
    if (entry.code.size() > maxDigits) return &entry;
  return nullptr;
}

bool CheckRenumberedPlan(const NumberingModel& model, bool interactive, std::vector<std::string>& report) {
  auto warn = [&](const std::string& text) { return MessageBoxOrReport(text, interactive, report); };
  // A code against a number: the code begins with it, or it begins with the
  // code and differs.
  auto checkNumber = [&](const NumberingPlanEntry& p, const std::string& number, unsigned lower, unsigned upper) {
    if (HasNumberPrefix(p.code, number, false) &&
        !warn(FormatNumberPrefixWarning(p.code, p.name, lower, number, interactive)))
      return false;
    return !HasNumberPrefix(number, p.code, true) ||
           warn(FormatCodePrefixWarning(upper, number, p.code, p.name, interactive));
  };
  const std::vector<NumberingPlanEntry>& plan = model.plan;
  for (std::size_t j = 0; j < plan.size(); ++j) {
    const NumberingPlanEntry& p = plan[j];
    for (const NumberingExtension& e : model.extensions)
      if (!checkNumber(p, e.number, kRenumberExtensionLower, kRenumberExtensionUpper)) return false;
    for (const NumberingGroup& g : model.groups)
      if (!checkNumber(p, g.number, kRenumberGroupLower, kRenumberGroupUpper)) return false;
    // Equal codes count against the entries after, not those before: a pair
    // of equal codes is one warning.
    for (std::size_t l = 0; l < plan.size(); ++l) {
      if (l == j) continue;
      // With "12" at positions 0 and 3, the pair warns at j = 0, and at j = 3 the last argument,
      // now true, passes over the equal code.
      if (HasNumberPrefix(p.code, plan[l].code, l < j) &&
          !warn(FormatServicePrefixWarning(p.code, p.name, plan[l].code, plan[l].name, interactive)))
        return false;
    }
  }
  return true;
}
