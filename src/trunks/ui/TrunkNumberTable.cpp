/*
 * Presents the image's trunk numbers as tree leaves and as a list with several views, and carries
 * out their menu commands. A view command sets currentView_ and has the host show the table.
 * CollectRows keeps the keys of the numbers the view shows together with the context they were
 * chosen under, and cells and row images look the records up through those keys at each call.
 * Leaves index the image's records directly. Page commands open the record sheet, while add and
 * modify run dialogs that are given a refresh callback.
 */
#include "trunks/ui/TrunkNumberTable.h"

#include <QTreeWidgetItem>
#include <algorithm>

#include "extensions/KeyReferences.h"
#include "kit/ModuleHost.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "kit/ViewHooks.h"
#include "kit/ViewModeMenus.h"
#include "platform/Texts.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "kit/RecordSheet.h"
#include "rules/TrunkCompanies.h"
#include "rules/TrunkNumberRules.h"
#include "rules/TrunkRules.h"
#include "trunks/ui/ModTkN.h"
#include "trunks/ui/NewTkN.h"
#include "trunks/ui/TrunkNumberSheet.h"

namespace {

constexpr unsigned kTrunkNumberRootTextId = 490;  // Trunk numbers
constexpr int kImageNumber = 15;
constexpr int kImageIpNumber = 27;

CTrunkNumberRecords& NumberRecords() { return TheConfigImage().trunkNumbers; }

// Returns -1 for a command that names no page, which is how OnTableCommand tells page commands
// from add and modify.
int PageIndex(unsigned command) {
  for (std::size_t p = 0; p < std::size(kTrunkNumberPages); ++p)
    if (kTrunkNumberPages[p].command == command) return static_cast<int>(p);
  return -1;
}

}  // namespace

CTrunkNumberTable::CTrunkNumberTable()
    : CTableModule(TK_TRUNK_NUMBERS, TableKindInfo{.rootTextId = kTrunkNumberRootTextId,
                                                   .leafImage = kImageNumber,
                                                   .eraseTitleId = 494,  // Trunk numbers erase
                                                   .eraseQuestionId = 495,
                                                   .eraseReferenceType = kKeyTypeObject}) {}

CTrunkNumberTable::~CTrunkNumberTable() = default;

void CTrunkNumberTable::Init() {
  // The view and its menu item are set before the base Init, so the base starts with a view
  // already in place.
  currentView_ = kViewTknLines;
  SetCurrentViewModeItem(kTrunkNumberFamily, kViewTknLines);
  CTableModule::Init();
}

// ---- Menus ----

std::vector<ModuleMenuRow> CTrunkNumberTable::RootMenuRows() const {
  return {{0, kCmdTknAdd, 105}, {1}};
}

std::vector<ModuleMenuRow> CTrunkNumberTable::LeafMenuRows() const {
  // A page command follows its row in the page table (grey while the page
  // has none).
  std::vector<ModuleMenuRow> rows{
      {0, kCmdTknErase, 114, menurules::AnySelected}, {0, kCmdTknModify, 115, menurules::OneSelected}, {1}};
  for (const TrunkNumberPageInfo& page : kTrunkNumberPages) {
    const unsigned command = page.command;
    // The command is captured by value because the loop variables are gone when the menu runs the
    // test. The selection is read at each call, so the item follows it, but the captured module
    // must outlive the rows.
    const auto offered = [this, command](const MenuState&) {
      return IsPageOffered(TrunkNumberSheetPages(), command, CurrentPageContext(SelectedKeys()));
    };
    rows.push_back({0, command, page.titleId, offered});
  }
  return rows;
}

std::vector<MenuCommandItem> CTrunkNumberTable::ViewModeRows() const {
  std::vector<MenuCommandItem> rows;
  for (const TrunkNumberViewInfo& view : kTrunkNumberViews) rows.push_back({view.command, view.titleId});
  return rows;
}

int CTrunkNumberTable::ViewModeFamily() const { return kTrunkNumberFamily; }

bool CTrunkNumberTable::IsPageAllowed(int page) const { return TrunkNumberPageAllows(page, SelectedKeys()); }

void CTrunkNumberTable::RunPageSheet(unsigned command) {
  // Taken once, so that the check and the sheet work on the same keys.
  const PageContext context = CurrentPageContext(SelectedKeys());
  if (!IsPageOffered(TrunkNumberSheetPages(), command, context)) return;  // its item is grey
  RunRecordSheet(FormatSelectionTitle(), TrunkNumberSheetPages(), context, command);
}

void CTrunkNumberTable::OnOpenItem(int /*leafIndex*/) {
  // The menu states must match the present selection first, since the command below runs only if
  // its item is enabled.
  UpdateMenus();
  // The trunk-line page takes one number only, so a larger selection opens Options, which allows
  // several. With nothing selected Options is not offered and nothing opens.
  const unsigned command = SelectedKeys().size() == 1 ? kCmdTknLinesPage : kCmdTknOptionsPage;
  if (IsMenuCommandEnabled(command)) OnCommand(command);
}

bool CTrunkNumberTable::OnTableCommand(unsigned command) {
  if (FindTrunkNumberView(command) >= 0) {
    currentView_ = command;
    SetCurrentViewModeItem(kTrunkNumberFamily, command);
    theApp().SelectedTableKind = TK_TRUNK_NUMBERS;
    // Asks for the company of the per-mode views, then refreshes.
    TheModuleHost()->showTableFamily(TK_TRUNK_NUMBERS);
    SetViewMenuMarks();
    return true;
  }
  if (PageIndex(command) >= 0) {
    RunPageSheet(command);
    return true;
  }
  switch (command) {
    case kCmdTknAdd: {
      CNewTkN dialog(TrunkNumberRefresh());
      dialog.DoModal();
      return true;
    }
    case kCmdTknModify: {
      const std::vector<std::uint16_t> keys = SelectedKeys();
      if (keys.size() != 1) return true;  // its item is grey
      // The callback looks the module up again when it runs instead of keeping a pointer to it; if
      // there is none by then, the refresh is skipped.
      CModTkN dialog(keys.front(), TrunkNumberRefresh(), [](unsigned view) {
        if (CTrunkNumberTable* table = ConfigTrunkNumberTable()) table->RefreshIfView(view);
      });
      dialog.DoModal();
      return true;
    }
    default:
      return false;
  }
}

// ---- Views, list and tree ----

int CTrunkNumberTable::ViewIndexOfCommand(unsigned command) { return std::max(FindTrunkNumberView(command), 0); }

// Lets an editor refresh the list only when it shows the data that changed, as CTrunkMsg::OnApply
// does for the greetings view.
void CTrunkNumberTable::RefreshIfView(unsigned viewCommand) const {
  if (currentView_ == viewCommand) PostRefresh(false);
}

TrunkRowContext CTrunkNumberTable::CurrentRowContext() const {
  TrunkRowContext ctx;
  ctx.view = CurrentViewIndex();
  ctx.company = theApp().CurrentCompany();
  // Limited to kTrunkModes so that a longer list of names cannot lead past the modes a record
  // holds.
  ctx.modes = std::min(static_cast<int>(TrunkModeColumnNames(theApp().CurrentCompanyIndex()).size()), kTrunkModes);
  return ctx;
}

void CTrunkNumberTable::ShowColumns(int view) {
  // The per-mode views head their column groups with the current company's
  // working modes: the headings are computed, not a fixed column set.
  CTab* tab = TheTab();
  if (tab) tab->DeleteAllColumns();
  const bool titled = view != TNV_LINES && view != TNV_NAME;
  // Comes before the test for a tab, so the title is right even when there are no columns to
  // build. The lines and name views pass 0 as their second title.
  theApp().SetTitle(kTrunkNumberRootTextId, titled ? kTrunkNumberViews[static_cast<std::size_t>(view)].titleId : 0);
  if (!tab) return;
  std::vector<std::string> modeNames;
  if (IsPerModeView(view))
    for (const PbxText& name : TrunkModeColumnNames(theApp().CurrentCompanyIndex())) modeNames.push_back(name.ToUi());
  const std::vector<TrunkNumberColumn> columns = TrunkNumberViewColumns(view, modeNames);
  // A reference to the tab's state for this kind and view. Only the columns are rebuilt; the sort
  // column and direction carry over from the last time the view was shown.
  TableSortState& state = tab->SortState(TK_TRUNK_NUMBERS, view);
  state.columns.clear();
  for (const TrunkNumberColumn& c : columns) state.columns.push_back({c.stringId, c.width, c.leftAligned});
  state.columnCount = static_cast<int>(columns.size());
  if (state.sort.direction == 0) {  // a view never shown starts in key order
    state.sort.column = 1;
    state.sort.direction = platform::kSortAscending;
  }
  // Columns count from 0, so a column equal to the count is already out of range: with 7 columns
  // left, a sort by column 7 or 9 falls back to column 1.
  if (state.sort.column >= state.columnCount) state.sort.column = 1;  // the company has fewer modes now
  tab->InsertColumns(state.columnCount, state.columns.data());
  // Computed headings replace those of the string ids and so have to follow InsertColumns; a
  // column with an empty heading keeps what it was inserted with.
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (!columns[c].heading.empty()) tab->SetHeading(static_cast<int>(c), columns[c].heading);
}

void CTrunkNumberTable::SortRecords(int /*view*/, int column, bool ascending) {
  // Sorts the image's records, not rows_, which takes on the new order when CollectRows next runs.
  // The context is computed anew because rowContext_ dates from the last collection.
  NumberRecords().SortRecords([&](auto& records) { SortTrunkNumbers(records, CurrentRowContext(), column, ascending); });
}

void CTrunkNumberTable::CollectRows(int /*view*/) {
  // Kept for CellText, so that the cells are formatted for the same view and company by which the
  // rows were chosen, even if either changes before the next refresh.
  rowContext_ = CurrentRowContext();
  rows_.clear();
  for (const auto& tn : NumberRecords().Records())
    if (TrunkViewShowsNumber(*tn, rowContext_)) rows_.push_back(tn->key);
}

int CTrunkNumberTable::RowCount() const { return static_cast<int>(rows_.size()); }

const CTrunkNumber* CTrunkNumberTable::RowRecord(int row) const {
  // The list may ask for a row that is no longer there, for instance after AfterErase has emptied
  // rows_; null then yields an empty cell and image -1.
  if (row < 0 || row >= RowCount()) return nullptr;
  return NumberRecords().FindByKey(rows_[static_cast<std::size_t>(row)]);
}

std::string CTrunkNumberTable::CellText(int row, int column) const {
  // A number erased before the next refresh leaves its row empty.
  const CTrunkNumber* tn = RowRecord(row);
  return tn ? TrunkNumberCellText(*tn, rowContext_, column) : std::string();
}

int CTrunkNumberTable::RowImage(int row) const {
  const CTrunkNumber* tn = RowRecord(row);
  return tn ? TrunkNumberRowImage(*tn) : -1;
}

// Counts every number in the image, whereas RowCount counts those the view shows, so a leaf index
// and a row index are not interchangeable.
int CTrunkNumberTable::LeafCount() const { return static_cast<int>(NumberRecords().Count()); }

std::uint32_t CTrunkNumberTable::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? NumberRecords().Records()[static_cast<std::size_t>(leaf)]->key : 0;
}

std::string CTrunkNumberTable::LeafText(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return {};
  return NumberRecords().Records()[static_cast<std::size_t>(leaf)]->FormatName().ToUi();
}

int CTrunkNumberTable::LeafImage(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return kImageNumber;
  return NumberRecords().Records()[static_cast<std::size_t>(leaf)]->ipNumber ? kImageIpNumber : kImageNumber;
}

// ---- Selection ----

std::vector<const CTrunkNumber*> CTrunkNumberTable::SelectedRecords() const {
  std::vector<const CTrunkNumber*> selected;
  for (std::uint16_t key : SelectedKeys())
    if (const CTrunkNumber* tn = NumberRecords().FindByKey(key)) selected.push_back(tn);
  return selected;
}

std::string CTrunkNumberTable::FormatSelectionTitle() const { return TrunkNumbersTitle(SelectedKeys()); }

// ---- Erase ----

std::optional<std::string> CTrunkNumberTable::EraseLabel(std::uint16_t key) const {
  const CTrunkNumber* tn = NumberRecords().FindByKey(key);
  // A key without a record gives no label at all, which differs from a number whose name is empty.
  if (!tn) return std::nullopt;
  return tn->FormatName().ToUi();
}

bool CTrunkNumberTable::EraseOne(std::uint16_t key, EraseOutcome& outcome) {
  const CTrunkNumber* tn = NumberRecords().FindByKey(key);
  // Read before the erase, after which the record behind tn must not be used.
  const bool ip = tn && tn->ipNumber;
  if (!EraseTrunkNumber(NumberRecords(), key)) return false;
  // The flag is only set here and not cleared, so one IP number among several erased is enough to
  // ask for the reset.
  if (ip) outcome.resetNeeded = true;
  return true;
}

void CTrunkNumberTable::AfterErase(const EraseOutcome& outcome) {
  rows_.clear();  // the erased numbers are gone; the refresh collects the rest
  // Emptied before the refresh is posted, so that no erased key is left to be selected again.
  keysToSelect.clear();
  PostRefresh(true);
  // An IP trunk of a PBX before generation 5 takes its settings only at a restart.
  NoteResetAfterErase(outcome);
}

CTrunkNumberTable* ConfigTrunkNumberTable() {
  // Null both when no module is hosted for this kind and when the hosted one is of another type,
  // so callers have to test the result.
  return dynamic_cast<CTrunkNumberTable*>(HostedModule(TK_TRUNK_NUMBERS));
}

RecordRefresh TrunkNumberRefresh() {
  RecordRefresh refresh = TableRefresh(ConfigTrunkNumberTable(), TreeMessageTarget());
  // Returned empty rather than wrapped, because a lambda around an empty refresh would look usable
  // to a caller that tests it.
  if (!refresh) return {};
  return [refresh](const std::vector<std::uint32_t>& keys) {
    // With no keys there is nothing to refresh, so the table is not called.
    if (!keys.empty()) refresh(keys);
  };
}
