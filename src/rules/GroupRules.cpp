#include "rules/GroupRules.h"

#include <set>
#include <string>
#include <string_view>

#include "extensions/Extension.h"
#include "groups/GroupRecords.h"
#include "image/ConfigImage.h"
#include "rules/AcdNumbers.h"
#include "rules/ReferenceFields.h"
#include "store/ConfigState.h"
#include "store/ParamSetters.h"
#include "ui_helpers/NumberingConflicts.h"

namespace {
constexpr std::uint64_t kNumberDefaultStart = 690;
constexpr std::uint64_t kNumberValueMax = 4294967295ULL;

// Whether the extensions accept the number as the number of a new extension:
// no extension has that number as dialled and none of their numbers begins it.
bool ExtensionsAcceptNumber(std::string_view number) {
  std::uint64_t value = 0;
  if (!ParseGroupNumber(number, value)) return false;
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    if (ext->number.empty()) continue;
    if (ext->number == number) return false;
    if (HasNumberPrefix(number, ext->number, false)) return false;
  }
  return true;
}

}  // namespace

bool EraseGroup(CGroupRecords& groups, std::uint16_t code) {
  // The items and what names the group go before the record: a failed
  // delete leaves the group listed with what is still stored, and a second
  // attempt completes it. The last sweep also takes what the PBX announced
  // at the code meanwhile, so that nothing brings the group back.
  if (!DeleteAcdItemsOf(code)) return false;
  if (!DeleteParamsOfIds(&code, 1, 0x2400, 0xFF00)) return false;
  if (!EraseReferencesTo(code)) return false;
  if (!DeleteItemsOf({&code, 1}, {{0x2400, 0xFF00, {}}, {TOKEN_ACD_NUMBER, 0xFF00, {}}})) return false;
  groups.RemoveRecord(code);
  return true;
}

std::uint64_t FirstFreeGroupNumber(const CGroupRecords& groups, unsigned node, long long start) {
  const unsigned generation = TheConfigState().PbxGeneration;
  std::set<std::uint64_t> used;
  for (const auto& group : groups.Records())
    if (GroupNodeOf(group->code, generation) == node) used.insert(GroupNumberValue(group->number));
  const auto accepted = [](std::uint64_t n) { return ExtensionsAcceptNumber(std::to_string(n)); };

  std::uint64_t n = 0;
  if (start >= 0) {
    n = static_cast<std::uint64_t>(start);
    while (n < kNumberValueMax && (used.count(n) || !accepted(n))) ++n;
    return n;
  }
  n = kNumberDefaultStart;
  if (!used.empty() && *used.rbegin() < kNumberDefaultStart) n = *used.rbegin() + 1;
  while (used.count(n)) ++n;
  while (n < kNumberValueMax && !accepted(n)) ++n;
  return n;
}
