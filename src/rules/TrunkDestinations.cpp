/*
 * Reads and writes the destination keys of one column for a list of trunk numbers. Collecting
 * takes the first number found as the reference and flags, per mode, where later ones depart from
 * it; writing handles a single mode per call. Both look the numbers up in the image by key and
 * pass over those not found.
 */
#include "rules/TrunkDestinations.h"

#include <algorithm>

#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "rules/TrunkCompanies.h"

namespace {

std::vector<const CTrunkNumber*> NumbersOf(const std::vector<std::uint16_t>& keys) {
  std::vector<const CTrunkNumber*> numbers;
  for (std::uint16_t key : keys)
    if (const CTrunkNumber* tn = TheConfigImage().trunkNumbers.FindByKey(key)) numbers.push_back(tn);
  return numbers;
}

bool IsExtensionKey(std::uint16_t key) { return (key & 0x8000) != 0; }
bool IsGroupKey(std::uint16_t key) { return (key & 0xA000) == 0x2000; }

// Two keys of one mode count as of another class when exactly one is empty,
// or when the further one is an extension or a group and the first is not.
bool ClassDiffers(std::uint16_t first, std::uint16_t other) {
  if ((first == 0) != (other == 0)) return true;
  if (IsExtensionKey(other) && !IsExtensionKey(first)) return true;
  // For example, 0x8001 against 0x2001 differs here, while 0x2001 against 0x2002 is the same class
  // with another value.
  return IsGroupKey(other) && !IsGroupKey(first);
}

}  // namespace

bool WriteTrunkDestinations(const std::vector<std::uint16_t>& keys, int mode, int column,
                            const PerMode<int>& changed, const PerMode<int>& set,
                            const PerMode<std::uint32_t>& values) {
  // Must come before the arrays are indexed. A mode or column out of range counts as nothing to
  // write, not as a failure.
  if (mode < 0 || mode >= kTrunkModes || column < 0 || column >= kTrunkDestColumns) return true;
  const auto m = static_cast<std::size_t>(mode);
  if (!changed[m]) return true;
  const auto token = static_cast<std::uint16_t>(TrunkTypeBaseToken(column) + mode);
  // Each number is found again by key: the wait may have changed the table.
  const std::uint16_t value = set[m] == 1 ? static_cast<std::uint16_t>(values[m]) : 0;
  for (std::uint16_t key : keys) {
    if (!TheConfigImage().trunkNumbers.FindByKey(key)) continue;
    // Only a set value of exactly 1 writes; any other value deletes the item.
    if (!(set[m] == 1 ? SetNumberParam(token, key, value) : DeleteParam(token, key))) return false;
  }
  return true;
}

TrunkModeDestinations CollectTrunkModeDestinations(const std::vector<std::uint16_t>& keys, int column) {
  TrunkModeDestinations result;
  const std::vector<const CTrunkNumber*> numbers = NumbersOf(keys);
  // Guards front() and the column index below.
  if (numbers.empty() || column < 0 || column >= kTrunkDestColumns) return result;
  const CTrunkNumber& first = *numbers.front();
  // The result arrays have kTrunkModes entries, so a higher mode number is dropped here and cannot
  // index past them.
  for (int mode : TrunkCompanyModeNumbers(first.company))
    if (mode < kTrunkModes) result.modes.push_back(mode);
  const auto& firstColumn = first.dest[static_cast<std::size_t>(column)];
  for (int mode : result.modes) {
    const auto m = static_cast<std::size_t>(mode);
    result.values[m] = firstColumn[m];
    // Flags are only ever raised: keys 0x8001, 0x8001, 0x8002 give differs 1 and classDiffers 0.
    for (std::size_t n = 1; n < numbers.size(); ++n) {
      const std::uint16_t other = numbers[n]->dest[static_cast<std::size_t>(column)][m];
      if (other != firstColumn[m]) result.differs[m] = 1;
      if (ClassDiffers(firstColumn[m], other)) result.classDiffers[m] = 1;
    }
  }
  return result;
}
