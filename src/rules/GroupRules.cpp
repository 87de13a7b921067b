// The members of the group table (groups/GroupRecords.h) whose work reaches
// other tables through the image: the erase of a group and its cascade, the
// voice mail of a member, the numbers that the extensions leave free.
#include <set>
#include <string>

#include "groups/GroupRecords.h"
#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/ParamSetters.h"
#include "ui_helpers/NumberingConflicts.h"

namespace {
constexpr std::uint64_t kNumberDefaultStart = 690;
constexpr std::uint64_t kNumberValueMax = 4294967295ULL;
}  // namespace

bool ExtensionsAcceptNumber(std::string_view number) {
  std::uint64_t value = 0;
  if (!ParseGroupNumber(number, value)) return false;
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    if (ext->number.empty()) continue;
    if (GroupNumberValue(ext->number) == value) return false;
    if (HasNumberPrefix(number, ext->number, false)) return false;
  }
  return true;
}

bool CGroupRecords::Remove(std::uint16_t code) {
  // The items go before the record: a failed delete leaves the group listed
  // with what is still stored, and a second attempt completes it.
  if (const CCallGroup* group = FindByKey(code)) {
    for (const NamedEntry& acd : group->acdNumbers)
      if (!DeleteParam(static_cast<std::uint16_t>(TOKEN_ACD_NUMBER | acd.number), code)) return false;
  }
  if (!DeleteParamsOfIds(&code, 1, 0x2400, 0xFF00)) return false;
  RemoveRecord(code);
  return TheConfigImage().RemoveReferencesTo(code);
}

std::uint64_t CGroupRecords::FirstFreeNumber(unsigned node, long long start) const {
  const unsigned generation = TheConfigState().PbxGeneration;
  std::set<std::uint64_t> used;
  for (const auto& group : records_)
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
