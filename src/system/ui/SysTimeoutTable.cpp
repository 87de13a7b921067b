/*
 * Supplies the columns, sort order and texts for the list and tree leaves of the system timeouts.
 * The base class receives the image's timeout table with the text ids and leaf image, and hands
 * entries back through RowEntry and LeafEntry. The ordering and the cell text live in free
 * functions, to which the class methods forward.
 */
#include "system/ui/SysTimeoutTable.h"

#include "system/ui/ModTim.h"
#include <algorithm>

#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kTimeoutRootTextId = 328;  // System timeouts
constexpr unsigned kAskRestoreAll = 393;      // ... restore the default values for all system timeouts?
constexpr unsigned kAskRestore = 394;         // ... restore the timeout's default?
constexpr int kTimeoutLeafImage = 5;

// Comparing instead of subtracting keeps unsigned or large values from wrapping: 2 against 5 gives
// -1.
int Compare(auto a, auto b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

std::vector<TabColumnSet> SysTimeoutColumnSets() {
  // The blank column is column 0, so the name is column 1 and the value column 2, the numbers the
  // sort and the cell text switch on.
  return {MakeColumnSet(TK_SYSTEM_TIMEOUTS, 0, 1, platform::kSortAscending,
                        {kBlankColumn, {329, 160, kLeftAligned}, {330, 100, kRightAligned}})};  // name, value
}

void SortSysTimeouts(std::vector<const CSysTimeout*>& entries, int column, bool ascending) {
  auto order = [column](const CSysTimeout& a, const CSysTimeout& b) {
    switch (column) {
      case 1:
        // The group outranks the name: "Z" of group 2 comes before "A" of group 3.
        if (a.group != b.group) return Compare(a.group, b.group);
        return CompareTextNoCase(a.name, b.name);
      case 2:
        return Compare(a.value, b.value);
      default:
        return Compare(a.number, b.number);
    }
  };
  // Timers that compare equal keep their previous order in both directions, because descending
  // tests for c > 0 and does not reverse the finished list. Both tests must stay strict, as
  // std::stable_sort requires.
  std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
    const int c = order(*a, *b);
    return ascending ? c < 0 : c > 0;
  });
}

std::string SysTimeoutCellText(const CSysTimeout& entry, int column) {
  switch (column) {
    case 1: return entry.name;
    case 2: return std::to_string(entry.value);
    default: return {};
  }
}

CSysTimeoutTable::CSysTimeoutTable()
    : CDefaultItemTable(&CConfigImage::timeouts, {.kind = TK_SYSTEM_TIMEOUTS,
                                                  .rootTextId = kTimeoutRootTextId,
                                                  .leafImage = kTimeoutLeafImage,
                                                  .askRestoreAllId = kAskRestoreAll,
                                                  .askRestoreId = kAskRestore}) {}

void CSysTimeoutTable::SortRecords(int /*view*/, int column, bool ascending) {
  Table().SortRecords([&](auto& records) { SortSysTimeouts(records, column, ascending); });
}

std::string CSysTimeoutTable::CellText(int row, int column) const {
  const CSysTimeout* entry = RowEntry(row);
  return entry ? SysTimeoutCellText(*entry, column) : std::string();
}

std::string CSysTimeoutTable::LeafText(int leaf) const {
  const CSysTimeout* entry = LeafEntry(leaf);
  return entry ? entry->name : std::string();
}

void CSysTimeoutTable::Modify(std::uint16_t number) { CModTim(number).DoModal(); }
