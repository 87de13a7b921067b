/*
 * Sorts records in place and rebuilds a list control from them. FillListFromRecords takes the sort
 * as it stands and SortAndFillList first works out a new one; both then set the heading arrow and
 * hand over to SortRecordsIntoList. That function puts the sort into the application's SortState
 * before sorting, because CompareRecordColumns takes direction and owner key from there. The
 * compared text is also the row's text, so the order matches what the user reads.
 */
#include "kit/RecordLists.h"

#include <QStringList>
#include <algorithm>
#include <string>

#include "platform/Encoding.h"
#include "kit/NexaloApp.h"
#include "ui_helpers/ui/DestLabels.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr std::size_t kLabelMax = 100;

// The cut counts bytes and comes before the conversion from code page 1252 to UTF-8, so it cannot
// split a character.
std::string RecordLabel(const NamedEntry& entry, int ownerKey) {
  std::string label = FormatNumberWithDirName(entry.name, ownerKey);
  if (label.size() > kLabelMax) label.resize(kLabelMax);
  return label;
}

}  // namespace

int CompareRecordColumns(const NamedEntry& a, const NamedEntry& b) {
  const CSortState& state = theApp().SortState;
  const int result = CompareTextNoCase(RecordLabel(a, state.ownerKey), RecordLabel(b, state.ownerKey));
  // Equal labels give 0 in both directions, so the stable sort leaves such records in their
  // previous order.
  return state.ascending ? result : -result;
}

void SortRecordsIntoList(NamedList& records, platform::ReportList* list, int column, bool ascending, int ownerKey,
                         const std::vector<std::uint8_t>& selected) {
  if (list) list->clear();
  CSortState& state = theApp().SortState;
  state.column = column;
  state.ascending = ascending ? 1 : 0;
  state.ownerKey = ownerKey;
  std::stable_sort(records.begin(), records.end(),
                   [](const NamedEntry& a, const NamedEntry& b) { return CompareRecordColumns(a, b) < 0; });
  // Without a control the records are sorted and SortState is updated all the same.
  if (!list) return;
  std::vector<std::int64_t> rowsToSelect;
  for (const NamedEntry& entry : records) {
    list->AddRow(QStringList{QString::fromStdString(platform::Cp1252ToUtf8(RecordLabel(entry, ownerKey)))},
                 entry.number);
    if (std::find(selected.begin(), selected.end(), entry.number) != selected.end())
      rowsToSelect.push_back(entry.number);
  }
  list->SelectRowsWithData(rowsToSelect);
}

void FillListFromRecords(NamedList& records, const CListSort& sort, platform::ReportList* list,
                         const std::vector<std::uint8_t>& selected, int ownerKey) {
  if (list) {
    list->clear();
    platform::ReportList::SetHeaderSortArrows(list, sort.column, sort.direction, kRecordListColumnCount,
                                              kRecordListColumns);
  }
  SortRecordsIntoList(records, list, sort.column, sort.direction == platform::kSortAscending, ownerKey, selected);
}

void SortAndFillList(NamedList& records, CListSort& sort, platform::ReportList* list, int column, int ownerKey,
                     const std::vector<std::uint8_t>& selected) {
  // Column 0 sorted ascending turns descending on a click and ascending again on the next; another
  // column starts ascending.
  const bool reverse = sort.column == column && sort.direction == platform::kSortAscending;
  sort.column = column;
  sort.direction = reverse ? platform::kSortDescending : platform::kSortAscending;
  if (list)
    platform::ReportList::SetHeaderSortArrows(list, sort.column, sort.direction, kRecordListColumnCount,
                                              kRecordListColumns);
  SortRecordsIntoList(records, list, column, sort.direction == platform::kSortAscending, ownerKey, selected);
}
