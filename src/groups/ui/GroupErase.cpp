// The erase of call groups: the selected groups, erased from the last listed
// to the first, each with every reference to it; the erase dialog then clears
// the programmable keys that pointed at them, and the groups are refreshed.
#include "groups/GroupRecords.h"
#include "groups/ui/GroupTable.h"
#include "image/ConfigImage.h"
#include "rules/GroupRules.h"

std::optional<std::string> CGroupTable::EraseLabel(std::uint16_t key) const {
  const CCallGroup* group = TheConfigImage().groups.FindByKey(key);
  if (!group) return std::nullopt;
  return group->GetText().ToUi();
}

bool CGroupTable::EraseOne(std::uint16_t key, EraseOutcome& /*outcome*/) {
  return EraseGroup(TheConfigImage().groups, key);
}

void CGroupTable::AfterErase(const EraseOutcome& /*outcome*/) {
  rows_.clear();  // the erased groups are gone; the refresh collects the rest
  // The groups' list and leaves are refreshed, the leaves keeping the
  // selection that is left.
  PostRefresh(false);
}
