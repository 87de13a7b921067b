/*
 * Lists the system record's automatic selections for display by giving ShownOrder a row key and a
 * three-way comparison chosen by the view's sort column.
 */
#include "rules/AutoSelectionOrder.h"

#include <string>

#include "rules/DestLabels.h"
#include "system/SystemRecords.h"
#include "ui_helpers/ValueFormat.h"

int AutoSelectionKey(const AutoSelectionEntry& entry) { return entry.index; }

std::vector<const AutoSelectionEntry*> ShownAutoSelections(const CSystemRecords& system, const ListViewState* view) {
  const int column = view ? view->sort.column : 0;
  return ShownOrder(system.Record().autoSelections, view, AutoSelectionKey, [column](const AutoSelectionEntry& a, const AutoSelectionEntry& b) {
    if (column == 1 || column == 2) {
      // Day mask and time are both widened to unsigned, so one comparison serves either column.
      const unsigned va = column == 1 ? a.dayMask : a.time;
      const unsigned vb = column == 1 ? b.dayMask : b.time;
      return va < vb ? -1 : va > vb ? 1 : 0;
    }
    if (column == 3) return CompareTextNoCase(a.name, b.name);
    return CompareTextNoCase(FormatExtensionName(a.extensionKey), FormatExtensionName(b.extensionKey));
  });
}
