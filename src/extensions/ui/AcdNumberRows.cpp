/*
 * Builds the labels of ACD numbers and uses the same label for sorting and for display, so the
 * visible order matches the visible text.
 */
#include "extensions/ui/AcdNumberRows.h"

#include <QStringList>
#include <algorithm>
#include <string>

#include "platform/PbxText.h"
#include "rules/DestLabels.h"
#include "ui_helpers/ValueFormat.h"

namespace {
constexpr std::size_t kAcdLabelMax = 100;
}  // namespace

std::string AcdNumberLabel(const NamedEntry& entry, int ownerKey) {
  std::string label = FormatNumberWithDirName(entry.name, ownerKey);
  // The limit counts bytes before the conversion for display. Labels that differ only after byte
  // 100 therefore compare as equal.
  if (label.size() > kAcdLabelMax) label.resize(kAcdLabelMax);
  return label;
}

std::vector<const NamedEntry*> ShownAcdNumbers(const NamedList& numbers, int ownerKey, const ListViewState* view) {
  return ShownOrder(numbers, view, AcdRowKey, [ownerKey](const NamedEntry& a, const NamedEntry& b) {
    return CompareTextNoCase(AcdNumberLabel(a, ownerKey), AcdNumberLabel(b, ownerKey));
  });
}

void AddAcdNumberRows(const NamedList& numbers, int ownerKey, const ListViewState* view, platform::ReportList& list) {
  // The entry number travels with the row, so later actions do not depend on the row's position.
  for (const NamedEntry* entry : ShownAcdNumbers(numbers, ownerKey, view))
    list.AddRow({QString::fromStdString(PbxText::Held(AcdNumberLabel(*entry, ownerKey)).ToUi())}, entry->number);
}
