#include "rules/AutoSelectionOrder.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "rules/DestLabels.h"
#include "system/SystemRecords.h"
#include "ui_helpers/ValueFormat.h"

void SortAutoSelections(CSystemRecords& system, int column, bool ascending) {
  auto& entries = system.record.autoSelections;
  // The texts compared, built once per entry.
  std::vector<std::pair<std::string, AutoSelectionEntry>> keyed;
  keyed.reserve(entries.size());
  for (AutoSelectionEntry& e : entries)
    keyed.emplace_back(column == 1 || column == 2 ? std::string() : column == 3 ? e.name : FormatExtensionName(e.extensionKey),
                       std::move(e));
  std::stable_sort(keyed.begin(), keyed.end(), [column, ascending](const auto& a, const auto& b) {
    int c = 0;
    if (column == 1 || column == 2) {
      const unsigned va = column == 1 ? a.second.dayMask : a.second.time;
      const unsigned vb = column == 1 ? b.second.dayMask : b.second.time;
      c = va < vb ? -1 : va > vb ? 1 : 0;
    } else {
      c = CompareTextNoCase(a.first, b.first);
    }
    return ascending ? c < 0 : c > 0;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) entries[i] = std::move(keyed[i].second);
}
