/*
 * Implements the table module shared by record sets that have defaults: it builds the menus, picks
 * the entries to show and runs the modify and restore commands. ShownPositions filters the table
 * by profile, and CollectRows and CollectLeaves each keep their own copy of the result. Rows and
 * leaves reach their entry through At, which looks the position up in the table anew instead of
 * holding a pointer. The commands work from the selected keys and refresh the list after a restore
 * that succeeded.
 */
#include "system/ui/DefaultItemTable.h"

#include "system/NumberingPlanRecords.h"
#include "system/SysTimeoutRecords.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kRestoreTextId = 327;  // Defaults restore
constexpr unsigned kShowTextId = 1185;    // Show
constexpr unsigned kModifyTextId = 115;   // Modify

}  // namespace

template <class Records>
CDefaultItemTable<Records>::CDefaultItemTable(Records CConfigImage::*records, const DefaultItemTableInfo& info)
    : CTableModule(info.kind,
                   TableKindInfo{.rootTextId = info.rootTextId, .leafImage = info.leafImage, .refreshesLeaves = true}),
      records_(records),
      info_(info) {
  lastSort.column = 1;
}

template <class Records>
std::vector<ModuleMenuRow> CDefaultItemTable<Records>::RootMenuRows() const {
  // Restore all is always offered on the root.
  std::vector<ModuleMenuRow> rows{{0, kCmdRestoreAll, kRestoreTextId}, {1}};
  // With one own row the menu reads restore all, separator, own row, separator, Show.
  for (ModuleMenuRow& row : OwnRootMenuRows()) {
    rows.push_back(std::move(row));
    rows.push_back({1});
  }
  rows.push_back({0, kCmdShow, kShowTextId, menurules::NotShown});
  return rows;
}

template <class Records>
std::vector<ModuleMenuRow> CDefaultItemTable<Records>::LeafMenuRows() const {
  // Restore is offered when the first selected entry is away from its default.
  return {{0, kCmdModify, kModifyTextId, menurules::OneSelected},
          {1},
          {0, kCmdRestore, kRestoreTextId, [this](const MenuState&) { return FirstSelectedDiffers(); }}};
}

template <class Records>
void CDefaultItemTable<Records>::Init() {
  CTableModule::Init();    // the root and both menus
  Table().RefreshNames();  // Init follows a change of language too
  // Comes after RefreshNames so that the rows are built from the names of the current language.
  RefreshList(true);
}

template <class Records>
std::vector<std::size_t> CDefaultItemTable<Records>::ShownPositions() const {
  const bool showsRestricted = IsProfileAboveInstaller();
  std::vector<std::size_t> positions;
  const auto records = Table().View();
  for (std::size_t i = 0; i < records.size(); ++i)
    if (showsRestricted || !records[i]->IsRestricted()) positions.push_back(i);
  return positions;
}

template <class Records>
void CDefaultItemTable<Records>::CollectRows(int /*view*/) {
  rows_ = ShownPositions();
}

template <class Records>
void CDefaultItemTable<Records>::CollectLeaves() {
  // Kept apart from rows_, so collecting the rows again leaves the positions behind the existing
  // leaves as they were.
  leaves_ = ShownPositions();
}

template <class Records>
auto CDefaultItemTable<Records>::At(const std::vector<std::size_t>& positions, int i) const -> const Entry* {
  if (i < 0 || static_cast<std::size_t>(i) >= positions.size()) return nullptr;
  const std::size_t position = positions[static_cast<std::size_t>(i)];
  const auto records = Table().View();
  // The table may have become shorter since the positions were collected; such a position gives
  // null, not a read past the end.
  return position < records.size() ? records[position] : nullptr;
}

template <class Records>
std::uint32_t CDefaultItemTable<Records>::LeafKey(int leaf) const {
  const Entry* entry = LeafEntry(leaf);
  // Key 0 is returned for a leaf whose entry is gone.
  return entry ? Records::KeyOf(*entry) : 0;
}

template <class Records>
bool CDefaultItemTable<Records>::FirstSelectedDiffers() const {
  const std::vector<std::uint16_t> selected = SelectedKeys();
  return !selected.empty() && Table().DiffersFromDefault(selected.front());
}

template <class Records>
bool CDefaultItemTable<Records>::OnTableCommand(unsigned command) {
  switch (command) {
    case kCmdModify: {
      const std::vector<std::uint16_t> selected = SelectedKeys();
      // The selection is counted again here: with none or several selected the command counts as
      // handled but opens no dialog.
      if (selected.size() == 1) Modify(selected.front());
      return true;
    }
    case kCmdRestoreAll:
      // Each step guards the next: no restore without a yes, and no refresh unless the restore
      // reports success.
      if (YesNoBoxId(info_.askRestoreAllId, false) && Table().RestoreAllDefaults()) RefreshList(true);
      return true;
    case kCmdRestore: {
      const std::vector<std::uint16_t> selected = SelectedKeys();
      if (selected.empty()) return true;
      if (YesNoBoxId(info_.askRestoreId, false) && Table().RestoreDefaults(selected)) RefreshList(true);
      return true;
    }
    default:
      return false;
  }
}

// The member bodies are in this source, so each record type needs its instantiation here; without
// it a module of that type would not link.
template class CDefaultItemTable<CNumberingPlanRecords>;
template class CDefaultItemTable<CSysTimeoutRecords>;
