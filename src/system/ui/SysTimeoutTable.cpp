#include "system/ui/SysTimeoutTable.h"

#include <algorithm>

#include "image/ConfigImage.h"
#include "system/ui/ModTim.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kRootTextId = 328;        // System timeouts
constexpr unsigned kRestoreTextId = 327;     // Defaults restore
constexpr unsigned kShowTextId = 1185;       // Show
constexpr unsigned kModifyTextId = 115;      // Modify
constexpr unsigned kAskRestoreAll = 393;     // ... restore the default values for all system timeouts?
constexpr unsigned kAskRestore = 394;        // ... restore the timeout's default?
constexpr int kLeafImage = 5;

CSysTimeoutRecords& Timeouts() { return TheConfigImage().timeouts; }

// Positions of the timers shown at the current profile, in table order.
std::vector<std::size_t> ShownPositions() {
  std::vector<std::size_t> positions;
  const std::vector<CSysTimeout>& records = Timeouts().Records();
  for (std::size_t i = 0; i < records.size(); ++i)
    if (IsTimeoutShown(records[i])) positions.push_back(i);
  return positions;
}

}  // namespace

std::vector<TabColumnSet> SysTimeoutColumnSets() {
  return {MakeColumnSet(TK_SYSTEM_TIMEOUTS, 0, 1, platform::kSortAscending,
                        {kBlankColumn, {329, 160, kLeftAligned}, {330, 100, kRightAligned}})};  // name, value
}

bool IsTimeoutShown(const CSysTimeout& entry) { return !entry.IsRestricted() || IsProfileAboveInstaller(); }

void SortSysTimeouts(std::vector<CSysTimeout>& entries, int column, bool ascending) {
  auto less = [column](const CSysTimeout& a, const CSysTimeout& b) {
    switch (column) {
      case 1:
        if (a.group != b.group) return a.group < b.group;
        return CompareTextNoCase(a.name, b.name) < 0;
      case 2:
        return a.value < b.value;
      default:
        return a.number < b.number;
    }
  };
  if (ascending)
    std::stable_sort(entries.begin(), entries.end(), less);
  else
    std::stable_sort(entries.begin(), entries.end(), [&](const CSysTimeout& a, const CSysTimeout& b) { return less(b, a); });
}

std::string SysTimeoutCellText(const CSysTimeout& entry, int column) {
  switch (column) {
    case 1: return entry.name;
    case 2: return std::to_string(entry.value);
    default: return {};
  }
}

CSysTimeoutTable::CSysTimeoutTable()
    : CTableModule(TK_SYSTEM_TIMEOUTS,
                   TableKindInfo{.rootTextId = kRootTextId, .leafImage = kLeafImage, .refreshesLeaves = true}) {
  lastSort.column = 1;
}

std::vector<ModuleMenuRow> CSysTimeoutTable::RootMenuRows() const {
  return {{0, kCmdRestoreAll, kRestoreTextId}, {1}, {0, kCmdShow, kShowTextId, menurules::NotShown}};
}

std::vector<ModuleMenuRow> CSysTimeoutTable::LeafMenuRows() const {
  // Restore is offered when the first selected timer is away from its default.
  return {{0, kCmdModify, kModifyTextId, menurules::OneSelected},
          {1},
          {0, kCmdRestore, kRestoreTextId, [this](const MenuState&) { return FirstSelectedDiffers(); }}};
}

void CSysTimeoutTable::Init() {
  CTableModule::Init();  // the root and both menus
  Timeouts().RefreshNames();  // Init follows a change of language too
  RefreshList(true);
}

void CSysTimeoutTable::SortRecords(int /*view*/, int column, bool ascending) {
  SortSysTimeouts(Timeouts().RecordsToSort(), column, ascending);
}

void CSysTimeoutTable::CollectRows(int /*view*/) { rows_ = ShownPositions(); }

void CSysTimeoutTable::CollectLeaves() { leaves_ = ShownPositions(); }

const CSysTimeout* CSysTimeoutTable::At(const std::vector<std::size_t>& positions, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= positions.size()) return nullptr;
  const std::size_t position = positions[static_cast<std::size_t>(i)];
  const std::vector<CSysTimeout>& records = Timeouts().Records();
  return position < records.size() ? &records[position] : nullptr;
}

std::string CSysTimeoutTable::CellText(int row, int column) const {
  const CSysTimeout* entry = At(rows_, row);
  return entry ? SysTimeoutCellText(*entry, column) : std::string();
}

std::uint32_t CSysTimeoutTable::LeafKey(int leaf) const {
  const CSysTimeout* entry = At(leaves_, leaf);
  return entry ? entry->number : 0;
}

std::string CSysTimeoutTable::LeafText(int leaf) const {
  const CSysTimeout* entry = At(leaves_, leaf);
  return entry ? entry->name : std::string();
}

bool CSysTimeoutTable::FirstSelectedDiffers() const {
  const std::vector<std::uint16_t> selected = SelectedKeys();
  if (selected.empty()) return false;
  const CSysTimeout* first = Timeouts().FindByKey(selected.front());
  return first && first->value != DefaultTimerValue(first->number);
}

bool CSysTimeoutTable::OnTableCommand(unsigned command) {
  switch (command) {
    case kCmdModify: {
      const std::vector<std::uint16_t> selected = SelectedKeys();
      if (selected.size() == 1) CModTim(selected.front()).DoModal();
      return true;
    }
    case kCmdRestoreAll:
      if (YesNoBoxId(kAskRestoreAll, false) && Timeouts().RestoreAllDefaults()) RefreshList(true);
      return true;
    case kCmdRestore: {
      const std::vector<std::uint16_t> selected = SelectedKeys();
      if (selected.empty()) return true;
      if (YesNoBoxId(kAskRestore, false) && Timeouts().RestoreDefaults(selected)) RefreshList(true);
      return true;
    }
    default:
      return false;
  }
}
