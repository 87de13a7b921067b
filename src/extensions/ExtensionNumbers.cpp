/*
 * Checks extension numbers and proposes free ones by scanning the extension records, which it
 * never changes. FreeNumbers collects the numbers taken on one node, FirstFreeKey skips the run in
 * use at the start, and FirstFreeExtensionNumber then tries each number through
 * ValidateExtensionNumber. That last check covers the extensions of all nodes, so a proposal can
 * lie beyond the first gap on its own node.
 */
#include "extensions/ExtensionNumbers.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "extensions/ExtensionRecords.h"
#include "ui_helpers/NumberingConflicts.h"

namespace {

constexpr std::int32_t kLargestNumber = 99999;

long long NumberValue(std::string_view text) { return std::strtoll(std::string(text).c_str(), nullptr, 10); }

// Bits 10 to 14 hold the node and the low ten bits the id, bit 15 being ignored: key 0x8403 is id
// 3 on node 1.
int NodeOfKey(std::uint16_t key) { return (key >> 10) & 0x1F; }

}  // namespace

bool ValidateExtensionNumber(const CExtensionRecords& records, std::string_view number, bool prefixCheck,
                             unsigned& stringId, std::uint16_t ownKey) {
  // Text that does not start with a number converts to 0, so "*1" passes this test while "-5" is
  // refused.
  if (number.empty() || NumberValue(number) < 0) {
    stringId = 187;  // Invalid number!
    return false;
  }
  // Numbers are compared as the PBX dials them: "*1" and "*2", or "0201"
  // and "201", are different numbers.
  for (const auto& ext : records.Records()) {
    if (ext->key == ownKey) continue;
    if (ext->number == number) {
      stringId = 188;  // Number already used!
      return false;
    }
    // Both tests run record by record, so the first conflicting record decides between 188 and
    // 189. An empty number is left out, as it would begin every number.
    if (prefixCheck && !ext->number.empty() && HasNumberPrefix(number, ext->number, false)) {
      stringId = 189;  // Invalid number because containing prefix already used!
      return false;
    }
  }
  return true;
}

int FreeIndex(const CExtensionRecords& records, int node) {
  std::vector<bool> used(1024, false);
  for (const auto& ext : records.Records())
    if (NodeOfKey(ext->key) == node) used[ext->key & 0x3FF] = true;
  int id = 0;
  while (id < 1024 && used[static_cast<std::size_t>(id)]) ++id;
  return id;
}

std::int32_t FirstFreeExtensionNumber(const CExtensionRecords& records, std::int32_t start,
                                      const std::vector<std::int32_t>& avoid) {
  unsigned stringId = 0;
  for (std::int32_t n = std::max(start, 0); n <= kLargestNumber; ++n) {
    // Numbers already promised to other new extensions are in no record yet, so validation alone
    // would not exclude them.
    if (std::find(avoid.begin(), avoid.end(), n) != avoid.end()) continue;
    if (ValidateExtensionNumber(records, std::to_string(n), true, stringId, 0)) return n;
  }
  return kLargestNumber;
}

std::int32_t FirstFreeKey(const CExtensionRecords& records, const std::vector<std::int32_t>& avoid,
                          std::vector<std::int32_t>& used, std::int32_t start, std::uint32_t limit,
                          std::int32_t forcedStart) {
  if (forcedStart >= 0) return FirstFreeExtensionNumber(records, forcedStart, used);
  // The numbers below the start leave the list (it is sorted descending).
  // When all were below it, the numbering goes on after the largest.
  const bool hadNumbers = !used.empty();
  const std::int32_t largest = hadNumbers ? used.front() : 0;
  while (!used.empty() && used.back() < start) used.pop_back();
  std::int32_t candidate = start;
  if (hadNumbers && used.empty()) candidate = largest + 1;
  if (!used.empty() && used.back() <= candidate) {
    // Follow the run of consecutive numbers upwards from the candidate.
    std::int32_t last = candidate;
    // Walks from the smallest number up; equal neighbours do not break the run. With start 200 and
    // 203, 201, 200 in use, last reaches 201, the walk stops at 203 and the candidate becomes 202.
    for (auto it = used.rbegin(); it != used.rend(); ++it) {
      if (*it == last || *it == last + 1)
        last = *it;
      else if (*it > last + 1)
        break;
    }
    candidate = static_cast<std::uint32_t>(last) < limit ? last + 1 : last;
  }
  return FirstFreeExtensionNumber(records, candidate, avoid);
}

std::vector<std::int32_t> FreeNumbers(const CExtensionRecords& records, int count, bool bri, int node,
                                      std::int32_t start) {
  std::vector<std::int32_t> taken;
  for (const auto& ext : records.Records())
    if (!ext->onServicePort && NodeOfKey(ext->key) == node && (ext->onBriPort != 0) == bri)
      taken.push_back(static_cast<std::int32_t>(NumberValue(ext->number)));
  std::vector<std::int32_t> proposed;
  std::int32_t from = start;
  for (int i = 0; i < count && from <= kLargestNumber; ++i) {
    // FirstFreeKey shortens the list it is given, so each round needs a fresh copy.
    std::vector<std::int32_t> used = taken;
    std::sort(used.begin(), used.end(), std::greater<>());
    // With 200 and 201 taken and start 200, the first round gives 202. The second arrives at 202
    // again, since the records do not know it, and moves on to 203 just because 202 is in this
    // list.
    std::vector<std::int32_t> avoid = taken;
    avoid.insert(avoid.end(), proposed.begin(), proposed.end());
    const std::int32_t n = FirstFreeKey(records, avoid, used, from, 0xFFFFFFFFu, -1);
    if (std::find(proposed.begin(), proposed.end(), n) != proposed.end()) break;  // nothing left
    proposed.push_back(n);
    from = n + 1;
  }
  return proposed;
}

bool IsIntercallChannelFree(const CExtensionRecords& records, std::uint16_t channel, std::uint8_t company,
                            std::uint16_t ownKey) {
  for (const auto& ext : records.Records())
    if (ext->key != ownKey && ext->intercallChannel == channel && ext->company != company) return false;
  return true;
}

std::vector<std::uint16_t> CollectIntercallChannels(const CExtensionRecords& records) {
  std::vector<std::uint16_t> channels;
  for (const auto& ext : records.Records())
    if (ext->intercallChannel != 0xFFFF) channels.push_back(ext->intercallChannel);
  // Sorting has to come first, as unique drops equal values only where they are adjacent.
  std::sort(channels.begin(), channels.end());
  channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
  return channels;
}
