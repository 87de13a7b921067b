#include "extensions/ui/AcdNumberRows.h"

#include <QStringList>
#include <algorithm>
#include <string>

#include "platform/Encoding.h"
#include "rules/DestLabels.h"
#include "ui_helpers/ValueFormat.h"

namespace {
constexpr std::size_t kAcdLabelMax = 100;
}  // namespace

std::string AcdNumberLabel(const NamedEntry& entry, int ownerKey) {
  std::string label = FormatNumberWithDirName(entry.name, ownerKey);
  if (label.size() > kAcdLabelMax) label.resize(kAcdLabelMax);
  return label;
}

void SortAcdNumbers(NamedList& numbers, int ownerKey, bool ascending) {
  std::stable_sort(numbers.begin(), numbers.end(), [ownerKey, ascending](const NamedEntry& a, const NamedEntry& b) {
    const int result = CompareTextNoCase(AcdNumberLabel(a, ownerKey), AcdNumberLabel(b, ownerKey));
    return ascending ? result < 0 : result > 0;
  });
}

void AddAcdNumberRows(const NamedList& numbers, int ownerKey, platform::ReportList& list) {
  for (const NamedEntry& entry : numbers)
    list.AddRow({QString::fromStdString(platform::Cp1252ToUtf8(AcdNumberLabel(entry, ownerKey)))}, entry.number);
}
