/*
 * Shows the DDI tables as leaves of the navigation tree and as rows of a list, and turns the menu
 * commands into dialogs. The leaves are a copy of the keys taken by CollectLeaves, while the rows
 * are read straight from the records by position. The two can differ until the leaves are
 * collected again, so commands, titles and erasing go through SelectedTableKeys, which drops keys
 * without a table. EraseOne notes in a flag whether extensions were affected, and AfterErase turns
 * that into refresh messages.
 */
#include "ddi_lcr/ui/DdiTableList.h"

#include <utility>

#include "ddi_lcr/DdiRecords.h"
#include "ddi_lcr/ui/DDITable.h"
#include "ddi_lcr/ui/ModDDITb.h"
#include "ddi_lcr/ui/NewDDI.h"
#include "kit/TableRefresh.h"
#include "kit/ViewHooks.h"
#include "platform/PbxText.h"
#include "platform/Messages.h"
#include "image/ConfigImage.h"
#include "rules/DdiLcrRules.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kRootTextId = 832;          // DDI
constexpr unsigned kOneTableTextId = 527;      // DDI table
constexpr unsigned kSeveralTablesTextId = 837;  // DDI tables
// Counted from the blank item column, which is 0. CompareDdiTables and CellText use the same
// numbering, so a column moved in DdiColumnSets has to move there too.
constexpr int kNameColumn = 2;

CDdiTableRecords& Tables() { return TheConfigImage().ddiTables; }

}  // namespace

std::vector<TabColumnSet> DdiColumnSets() {
  return {MakeColumnSet(TK_DDI, 0, kNameColumn, platform::kSortAscending,
                        {kBlankColumn, {129, 50, kRightAligned}, {132, 140, kLeftAligned}, {840, 115, kLeftAligned}})};
}

int CompareDdiTables(const CDdiTableRec& a, const CDdiTableRec& b, int column, bool ascending) {
  int result = 0;
  switch (column) {
    // The difference of the two tests gives -1, 0 or 1 without subtracting the keys: 3 against 7
    // is 0 - 1 = -1.
    case 1: result = (a.key > b.key) - (a.key < b.key); break;
    case 2: result = CompareTextNoCase(a.name.Bytes(), b.name.Bytes()); break;
    case 3: result = CompareTextNoCase(a.outgoingSuffix, b.outgoingSuffix); break;
    // The blank column and unknown ones compare as equal.
    default: break;
  }
  return ascending ? result : -result;
}

CDdiTableList::CDdiTableList()
    : CTableModule(TK_DDI, TableKindInfo{.rootTextId = kRootTextId,
                                         .eraseTitleId = 835,  // DDI tables erase
                                         .eraseQuestionId = 834}) {
  // The same first sort that DdiColumnSets declares. The two are set separately and have to be
  // changed together.
  lastSort = ListSort::Of(kNameColumn, true);
}

std::vector<ModuleMenuRow> CDdiTableList::RootMenuRows() const {
  return {{0, kCmdDdiAdd, 105}, {1}, {0, kCmdShowTables, 1185, menurules::NotShown}};
}

std::vector<ModuleMenuRow> CDdiTableList::LeafMenuRows() const {
  return {{0, kCmdDdiErase, 114, menurules::AnySelected},
          {0, kCmdDdiModify, 115, menurules::AnySelected},
          {1},
          {0, kCmdDdiTableModify, 838, menurules::OneSelected}};
}

// True means that the command belongs to this module, even when the selection leaves it nothing to
// do. False is kept for commands it does not know.
bool CDdiTableList::OnTableCommand(unsigned command) {
  switch (command) {
    case kCmdDdiAdd: {
      CNewDDI dialog(TableRefresh(this, TreeMessageTarget()));
      dialog.DoModal();
      return true;
    }
    case kCmdDdiModify: {
      const std::vector<std::uint16_t> keys = SelectedTableKeys();
      if (keys.empty()) return true;
      CModDDITb dialog(keys, FormatSelectionTitle(), TableRefresh(this, TreeMessageTarget()));
      dialog.DoModal();
      return true;
    }
    case kCmdDdiTableModify: {
      const std::vector<std::uint16_t> keys = SelectedTableKeys();
      // The selection is counted again here, because OnCommand paths other than the menu do not
      // pass the menu's OneSelected rule.
      if (keys.size() == 1) {
        CDDITable dialog(keys.front());
        dialog.DoModal();
      }
      return true;
    }
    default:
      return false;
  }
}

// The index is not used; the selection decides, so nothing opens while several tables are
// selected.
void CDdiTableList::OnOpenItem(int /*leafIndex*/) {
  // A double click on a leaf lists the entries of the one selected table.
  if (SelectedTableKeys().size() == 1) OnTableCommand(kCmdDdiTableModify);
}

void CDdiTableList::SortRecords(int /*view*/, int column, bool ascending) {
  // Compared ascending: the sort turns the order for a descending list.
  Tables().SortRecords([&](auto& records) {
    SortByColumn(
        records, [](const CDdiTableRec& a, const CDdiTableRec& b, int c) { return CompareDdiTables(a, b, c, true); },
        column, ascending);
  });
}

int CDdiTableList::RowCount() const { return static_cast<int>(Tables().Count()); }

std::string CDdiTableList::CellText(int row, int column) const {
  const auto& tables = Tables().Records();
  // Rows index the records in their current order. A row outside them gives an empty text instead
  // of an access past the end.
  if (row < 0 || row >= static_cast<int>(tables.size())) return {};
  const CDdiTableRec& table = *tables[static_cast<std::size_t>(row)];
  switch (column) {
    case 1: return std::to_string(table.Number());
    case 2: return table.name.ToUi();
    case 3: return PbxText::Held(table.outgoingSuffix).ToUi();
    default: return {};
  }
}

void CDdiTableList::CollectLeaves() { leafKeys_ = Tables().CollectKeys(); }

void CDdiTableList::RemoveAll() {
  // Emptied before the base class clears its part, so LeafCount() already answers 0 during that
  // call.
  leafKeys_.clear();
  CTableModule::RemoveAll();
}

std::uint32_t CDdiTableList::LeafKey(int leaf) const {
  // An index out of range gives 0. LeafText passes that on to the label lookup and shows an empty
  // text when no label is found.
  return leaf >= 0 && leaf < LeafCount() ? leafKeys_[static_cast<std::size_t>(leaf)] : 0;
}

std::string CDdiTableList::LeafText(int leaf) const {
  const auto label = Tables().Label(static_cast<std::uint16_t>(LeafKey(leaf)));
  return label ? PbxText::Held(*label).ToUi() : std::string();
}

std::vector<std::uint16_t> CDdiTableList::SelectedTableKeys() const {
  // A leaf whose table was erased since the leaves were built names nothing.
  std::vector<std::uint16_t> keys;
  for (std::uint16_t key : SelectedKeys())
    if (Tables().FindByKey(key)) keys.push_back(key);
  return keys;
}

MenuState CDdiTableList::CurrentMenuState() const {
  MenuState state = CTableModule::CurrentMenuState();
  // Replaces the base class's count so that the menu rules agree with what the commands act on.
  // With two leaves selected and the table of one erased, the count is 1 and the command for a
  // single table is offered.
  state.selected = SelectedTableKeys().size();
  return state;
}

std::string CDdiTableList::FormatSelectionTitle() const {
  const std::vector<std::uint16_t> keys = SelectedTableKeys();
  // The singular also serves for an empty selection, where the title is just that text and a
  // space.
  std::string title = LoadLangString(keys.size() < 2 ? kOneTableTextId : kSeveralTablesTextId);
  title += ' ';
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) title += ',';
    // The lookup needs no null test, because SelectedTableKeys has just returned only keys that
    // were found.
    title += std::to_string(Tables().FindByKey(keys[i])->Number());
  }
  return title;
}

std::optional<std::string> CDdiTableList::EraseLabel(std::uint16_t key) const {
  const CDdiTableRec* table = Tables().FindByKey(key);
  if (!table) return std::nullopt;
  return std::to_string(table->Number());
}

bool CDdiTableList::EraseOne(std::uint16_t key, EraseOutcome& /*outcome*/) {
  // The flag is passed by address for the erase to report through, and is read and cleared once in
  // AfterErase.
  return EraseDdiTable(Tables(), key, &extensionsChanged_);
}

void CDdiTableList::AfterErase(const EraseOutcome& /*outcome*/) {
  // The extensions' list shows their DDI tables and shared lines; the
  // tables' leaves come back with the refresh.
  if (std::exchange(extensionsChanged_, false))
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_EXTENSIONS, 0);
  // Emptied before the refresh is posted, so that keys left over from before the erase are not
  // selected again.
  keysToSelect.clear();
  PostRefresh(true);
}
