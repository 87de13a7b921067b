/*
 * Gives the shared table base what is particular to the numbering plan: its text ids, column
 * layout, sort order and cell texts. Sorting reorders the records' own list, and rows and leaves
 * are then read back by position through RowEntry and LeafEntry. Both lookups can come back null,
 * which the text methods turn into an empty string. Commands other than the renumbering go on to
 * the base class.
 */
#include "system/ui/NumberingPlanTable.h"

#include "system/ui/ModNumP.h"
#include "system/ui/RinumNpl.h"
#include <algorithm>

#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kNumberingPlanRootTextId = 331;     // Numbering plan
constexpr unsigned kRenumberTextId = 118;              // Ri-Number
constexpr unsigned kNumberingPlanAskRestoreAll = 391;  // ... restore the default numbering plan?
constexpr unsigned kNumberingPlanAskRestore = 390;     // ... restore the default code?
constexpr int kNumberingPlanLeafImage = 14;

}  // namespace

std::vector<TabColumnSet> NumberingPlanColumnSets() {
  // The item column is left-aligned here, unlike the other lists'.
  return {MakeColumnSet(TK_NUMBERING_PLAN, 0, 1, platform::kSortAscending,
                        {{217, 0, kLeftAligned}, {382, 70, kLeftAligned}, {383, 220, kLeftAligned}})};  // digits, name
}

void SortNumberingEntries(std::vector<const CNumberingEntry*>& entries, int column, bool ascending) {
  // Gives a three-way result (negative, zero, positive), so that one comparison serves both sort
  // directions.
  auto order = [column](const CNumberingEntry& a, const CNumberingEntry& b) {
    switch (column) {
      case 1: return CompareTextNoCase(a.digits, b.digits);
      case 2: return CompareTextNoCase(a.name, b.name);
      default: return a.code < b.code ? -1 : a.code > b.code ? 1 : 0;
    }
  };
  // Descending tests c > 0 instead of negating the ascending test. Negation would make equal
  // entries count as "before" each other, which breaks the strict ordering std::stable_sort
  // requires; as written, equal entries keep their order in both directions.
  std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
    const int c = order(*a, *b);
    return ascending ? c < 0 : c > 0;
  });
}

std::string NumberingEntryCellText(const CNumberingEntry& entry, int column) {
  switch (column) {
    case 1: return entry.digits;
    case 2: return entry.name;
    default: return {};
  }
}

CNumberingPlanTable::CNumberingPlanTable()
    : CDefaultItemTable(&CConfigImage::numberingPlan, {.kind = TK_NUMBERING_PLAN,
                                                        .rootTextId = kNumberingPlanRootTextId,
                                                        .leafImage = kNumberingPlanLeafImage,
                                                        .askRestoreAllId = kNumberingPlanAskRestoreAll,
                                                        .askRestoreId = kNumberingPlanAskRestore}) {}

std::vector<ModuleMenuRow> CNumberingPlanTable::OwnRootMenuRows() const {
  // The prefix renumbering is always offered.
  return {{0, kCmdRenumber, kRenumberTextId}};
}

// The view number is ignored because the list has a single view.
void CNumberingPlanTable::SortRecords(int /*view*/, int column, bool ascending) {
  Table().SortRecords([&](auto& records) { SortNumberingEntries(records, column, ascending); });
}

std::string CNumberingPlanTable::CellText(int row, int column) const {
  const CNumberingEntry* entry = RowEntry(row);
  return entry ? NumberingEntryCellText(*entry, column) : std::string();
}

std::string CNumberingPlanTable::LeafText(int leaf) const {
  const CNumberingEntry* entry = LeafEntry(leaf);
  // Digits "9" with the name "Operator" give "9 - Operator".
  return entry ? entry->digits + " - " + entry->name : std::string();
}

void CNumberingPlanTable::Modify(std::uint16_t code) { CModNumP(code).DoModal(); }

bool CNumberingPlanTable::OnTableCommand(unsigned command) {
  if (command != kCmdRenumber) return CDefaultItemTable::OnTableCommand(command);
  // The dialog's result is not looked at: the command counts as handled even when the user
  // cancels.
  CRinumNpl dialog;
  dialog.DoModal();
  return true;
}
