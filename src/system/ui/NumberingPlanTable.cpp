#include "system/ui/NumberingPlanTable.h"

#include <algorithm>

#include "image/ConfigImage.h"
#include "system/ui/ModNumP.h"
#include "system/ui/RinumNpl.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kRootTextId = 331;      // Numbering plan
constexpr unsigned kRestoreTextId = 327;   // Defaults restore
constexpr unsigned kRenumberTextId = 118;  // Ri-Number
constexpr unsigned kShowTextId = 1185;     // Show
constexpr unsigned kModifyTextId = 115;    // Modify
constexpr unsigned kAskRestoreAll = 391;   // ... restore the default numbering plan?
constexpr unsigned kAskRestore = 390;      // ... restore the default code?
constexpr int kLeafImage = 14;

CNumberingPlanRecords& Plan() { return TheConfigImage().numberingPlan; }

// Positions of the services shown at the current profile, in table order.
std::vector<std::size_t> ShownPositions() {
  std::vector<std::size_t> positions;
  const std::vector<CNumberingEntry>& records = Plan().Records();
  for (std::size_t i = 0; i < records.size(); ++i)
    if (IsNumberingEntryShown(records[i])) positions.push_back(i);
  return positions;
}

}  // namespace

std::vector<TabColumnSet> NumberingPlanColumnSets() {
  // The item column is left-aligned here, unlike the other lists'.
  return {MakeColumnSet(TK_NUMBERING_PLAN, 0, 1, platform::kSortAscending,
                        {{217, 0, kLeftAligned}, {382, 70, kLeftAligned}, {383, 220, kLeftAligned}})};  // digits, name
}

bool IsNumberingEntryShown(const CNumberingEntry& entry) { return !entry.IsRestricted() || IsProfileAboveInstaller(); }

void SortNumberingEntries(std::vector<CNumberingEntry>& entries, int column, bool ascending) {
  auto less = [column](const CNumberingEntry& a, const CNumberingEntry& b) {
    switch (column) {
      case 1: return CompareTextNoCase(a.digits, b.digits) < 0;
      case 2: return CompareTextNoCase(a.name, b.name) < 0;
      default: return a.code < b.code;
    }
  };
  if (ascending)
    std::stable_sort(entries.begin(), entries.end(), less);
  else
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const CNumberingEntry& a, const CNumberingEntry& b) { return less(b, a); });
}

std::string NumberingEntryCellText(const CNumberingEntry& entry, int column) {
  switch (column) {
    case 1: return entry.digits;
    case 2: return entry.name;
    default: return {};
  }
}

CNumberingPlanTable::CNumberingPlanTable()
    : CTableModule(TK_NUMBERING_PLAN,
                   TableKindInfo{.rootTextId = kRootTextId, .leafImage = kLeafImage, .refreshesLeaves = true}) {
  lastSort.column = 1;
}

std::vector<ModuleMenuRow> CNumberingPlanTable::RootMenuRows() const {
  // Restore all and the prefix renumbering are always offered on the root.
  return {{0, kCmdRestoreAll, kRestoreTextId}, {1}, {0, kCmdRenumber, kRenumberTextId}, {1},
          {0, kCmdShow, kShowTextId, menurules::NotShown}};
}

std::vector<ModuleMenuRow> CNumberingPlanTable::LeafMenuRows() const {
  // Restore is offered when the first selected service is away from its default.
  return {{0, kCmdModify, kModifyTextId, menurules::OneSelected},
          {1},
          {0, kCmdRestore, kRestoreTextId, [this](const MenuState&) { return FirstSelectedDiffers(); }}};
}

void CNumberingPlanTable::Init() {
  CTableModule::Init();  // the root and both menus
  Plan().RefreshNames();  // Init follows a change of language too
  RefreshList(true);
}

void CNumberingPlanTable::SortRecords(int /*view*/, int column, bool ascending) {
  SortNumberingEntries(Plan().RecordsToSort(), column, ascending);
}

void CNumberingPlanTable::CollectRows(int /*view*/) { rows_ = ShownPositions(); }

void CNumberingPlanTable::CollectLeaves() { leaves_ = ShownPositions(); }

const CNumberingEntry* CNumberingPlanTable::At(const std::vector<std::size_t>& positions, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= positions.size()) return nullptr;
  const std::size_t position = positions[static_cast<std::size_t>(i)];
  const std::vector<CNumberingEntry>& records = Plan().Records();
  return position < records.size() ? &records[position] : nullptr;
}

std::string CNumberingPlanTable::CellText(int row, int column) const {
  const CNumberingEntry* entry = At(rows_, row);
  return entry ? NumberingEntryCellText(*entry, column) : std::string();
}

std::uint32_t CNumberingPlanTable::LeafKey(int leaf) const {
  const CNumberingEntry* entry = At(leaves_, leaf);
  return entry ? static_cast<std::uint32_t>(entry->code) : 0;
}

std::string CNumberingPlanTable::LeafText(int leaf) const {
  const CNumberingEntry* entry = At(leaves_, leaf);
  return entry ? entry->digits + " - " + entry->name : std::string();
}

bool CNumberingPlanTable::FirstSelectedDiffers() const {
  const std::vector<std::uint16_t> selected = SelectedKeys();
  if (selected.empty()) return false;
  const CNumberingEntry* first = Plan().FindByKey(selected.front());
  return first && first->digits != FeatureCodeDefault(first->code);
}

bool CNumberingPlanTable::OnTableCommand(unsigned command) {
  switch (command) {
    case kCmdRenumber: {
      CRinumNpl dialog;
      dialog.DoModal();
      return true;
    }
    case kCmdModify: {
      const std::vector<std::uint16_t> selected = SelectedKeys();
      if (selected.size() == 1) CModNumP(selected.front()).DoModal();
      return true;
    }
    case kCmdRestoreAll:
      if (YesNoBoxId(kAskRestoreAll, false) && Plan().RestoreAllDefaults()) RefreshList(true);
      return true;
    case kCmdRestore: {
      const std::vector<std::uint16_t> selected = SelectedKeys();
      if (selected.empty()) return true;
      if (YesNoBoxId(kAskRestore, false) && Plan().RestoreDefaults(selected)) RefreshList(true);
      return true;
    }
    default:
      return false;
  }
}
