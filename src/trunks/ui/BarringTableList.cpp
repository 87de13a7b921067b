/*
 * Shows the configuration image's barring tables as tree leaves and as list rows, reading the
 * records by position at each call and keeping no copy. Leaf n and row n are therefore the same
 * table, and a sort, which reorders the records themselves, moves both. Commands work from the
 * selected keys: Add runs its dialog, Modify hands a single key to the barring sheet. Erasing
 * takes one key at a time and leaves the redraw to the refresh posted in AfterErase.
 */
#include "trunks/ui/BarringTableList.h"

#include "kit/PageTable.h"
#include "kit/TableRefresh.h"
#include "kit/ViewHooks.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "rules/TrunkRules.h"
#include "trunks/ui/BarringSheet.h"
#include "trunks/ui/NewRestr.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kRootTextId = 728;  // Barring tables
constexpr int kLeafImage = 4;          // no entry

CBarringTableRecords& Tables() { return TheConfigImage().barringTables; }

int Sign(long long value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

}  // namespace

std::string BarringCellText(const CBarringTable& table, int column) {
  switch (column) {
    case 1: return std::to_string(table.GetNumber());
    // The record's text goes through PbxText because the cell must be UTF-8; the number in column
    // 1 is plain digits and needs no conversion.
    case 2: return PbxText::Held(table.LockedText()).ToUi();
    case 3: return PbxText::Held(table.FreeText()).ToUi();
    default: return {};
  }
}

int CompareBarringTables(const CBarringTable& a, const CBarringTable& b, int column) {
  switch (column) {
    // Widened before subtracting so the difference cannot wrap: keys 3 and 5 give -2, which Sign
    // turns into -1.
    case 1: return Sign(static_cast<long long>(a.key) - b.key);
    case 2: return Sign(CompareTextNoCase(a.LockedText(), b.LockedText()));
    case 3: return Sign(CompareTextNoCase(a.FreeText(), b.FreeText()));
    default: return 0;
  }
}

std::vector<TabColumnSet> BarringColumnSets() {
  return {MakeColumnSet(TK_BARRING_TABLES, 0, 1, platform::kSortAscending,
                        {kBlankColumn,
                         {129, 50, kRightAligned},     // Id
                         {720, 300, kLeftAligned},     // Locked numbers list
                         {721, 300, kLeftAligned}})};  // Free numbers list
}

CBarringTableList::CBarringTableList()
    : CTableModule(TK_BARRING_TABLES, TableKindInfo{.rootTextId = kRootTextId,
                                                    .leafImage = kLeafImage,
                                                    .eraseTitleId = 718,  // Barring tables erase
                                                    .eraseQuestionId = 719}) {
  // Column 0 compares equal for every pair, so the first sort goes by column 1, the number.
  lastSort.column = 1;
}

std::vector<ModuleMenuRow> CBarringTableList::RootMenuRows() const {
  return {{0, kCmdBarringAdd, 105}, {1}, {0, kCmdBarringShow, 1185, menurules::NotShown}};
}

std::vector<ModuleMenuRow> CBarringTableList::LeafMenuRows() const {
  // The sheet edits one table.
  return {{0, ID_ERASE, 114, menurules::AnySelected},
          {0, kCmdBarringModify, 115, [this](const MenuState& state) {
             // The selection is tested first. The page test then uses the same table the sheet is
             // built from, so the menu item follows the sheet's own condition.
             return menurules::OneSelected(state) &&
                    IsPageOffered(BarringSheetPages(), kCmdBarringModify, CurrentPageContext(SelectedKeys()));
           }}};
}

bool CBarringTableList::OnTableCommand(unsigned command) {
  switch (command) {
    case kCmdBarringAdd: {
      CNewRestr dialog(TableRefresh(this, TreeMessageTarget()));
      dialog.DoModal();
      return true;
    }
    case kCmdBarringModify: {
      const std::vector<std::uint16_t> keys = SelectedKeys();
      // With no key or several, nothing opens, yet the command still counts as handled.
      if (keys.size() == 1) OpenBarringSheet(keys);
      return true;
    }
    default:
      return false;
  }
}

void CBarringTableList::SortRecords(int /*view*/, int column, bool ascending) {
  // This changes the order of the image's own records, so an index taken before the sort may name
  // another table afterwards.
  Tables().SortRecords([&](auto& records) { SortByColumn(records, CompareBarringTables, column, ascending); });
}

int CBarringTableList::RowCount() const { return static_cast<int>(Tables().Count()); }

std::string CBarringTableList::CellText(int row, int column) const {
  // The indexing below has no bounds check of its own, so a bad row has to stop here.
  if (row < 0 || row >= RowCount()) return {};
  return BarringCellText(*Tables().Records()[static_cast<std::size_t>(row)], column);
}

std::optional<std::string> CBarringTableList::EraseLabel(std::uint16_t key) const { return Tables().Label(key); }

bool CBarringTableList::EraseOne(std::uint16_t key, EraseOutcome& /*outcome*/) { return EraseBarringTable(Tables(), key); }

void CBarringTableList::AfterErase(const EraseOutcome& outcome) {
  // The tables' leaves come back with the refresh; nothing else names them.
  if (outcome.complete) keysToSelect.clear();
  // Posted for an incomplete erase too, so that tables already removed also leave the tree and
  // list.
  PostRefresh(true);
}

int CBarringTableList::LeafCount() const { return static_cast<int>(Tables().Count()); }

std::uint32_t CBarringTableList::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? Tables().Records()[static_cast<std::size_t>(leaf)]->key : 0;
}

std::string CBarringTableList::LeafText(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return {};
  return std::to_string(Tables().Records()[static_cast<std::size_t>(leaf)]->GetNumber());
}

