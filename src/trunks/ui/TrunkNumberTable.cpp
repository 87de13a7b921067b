#include "trunks/ui/TrunkNumberTable.h"
#include "extensions/KeyReferences.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidgetItem>
#include <algorithm>
#include <array>

#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "platform/Texts.h"
#include "platform/ui/ReportList.h"
#include "shell/AppViews.h"
#include "kit/EraseDlg.h"
#include "kit/NexaloApp.h"
#include "kit/PopupMenus.h"
#include "kit/Tab.h"
#include "shell/Tree.h"
#include "kit/ViewModeMenus.h"
#include "store/ConfigImage.h"
#include "trunks/TrunkCompanies.h"

namespace {

constexpr unsigned kRootTextId = 490;  // Trunk numbers
constexpr int kImageNumber = 15;
constexpr int kImageIpNumber = 27;

CTrunkNumberRecords& Records() { return TheConfigImage().trunkNumbers; }

int PageIndex(unsigned command) {
  for (std::size_t p = 0; p < std::size(kTrunkNumberPages); ++p)
    if (kTrunkNumberPages[p].command == command) return static_cast<int>(p);
  return -1;
}

}  // namespace

CTrunkNumberTable::CTrunkNumberTable() : CTableModule(TK_TRUNK_NUMBERS, TableKindInfo{.rootTextId = kRootTextId, .eraseTitleId = 494, .eraseQuestionId = 495, .eraseReferenceType = kKeyTypeObject}) {}

CTrunkNumberTable::~CTrunkNumberTable() = default;

// ---- Menus ----

std::vector<ModuleMenuRow> CTrunkNumberTable::LeafMenuRows() const {
  std::vector<ModuleMenuRow> rows{{0, kCmdTknErase, 114}, {0, kCmdTknModify, 115}, {1, 0, 0}};
  for (const TrunkNumberPageInfo& page : kTrunkNumberPages) rows.push_back({0, page.command, page.titleId});
  return rows;
}

void CTrunkNumberTable::RebuildMenus() {
  if (!viewMenu_) viewMenu_ = std::make_unique<QMenu>();
  const std::array<PopupMenuItem, 2> rootRows{{{0, kCmdTknAdd, 105}, {1, 0, 0}}};
  RebuildPopupMenu(rootMenu, rootRows);
  std::array<MenuCommandItem, kTrunkNumberViewCount> viewRows{};
  for (std::size_t i = 0; i < viewRows.size(); ++i) viewRows[i] = {kTrunkNumberViews[i].command, kTrunkNumberViews[i].titleId};
  BuildCheckedPopupMenu(viewMenu_.get(), viewRows, CurrentViewIndex());
  AppendViewModeMenu(rootMenu, viewMenu_.get());
  const auto leafRows = LeafMenuRows();
  RebuildModuleMenu(leafMenu, leafRows);
  SetViewMenuMarks();
}

void CTrunkNumberTable::SetViewMenuMarks() {
  if (!viewMenu_) return;
  for (QAction* action : viewMenu_->actions())
    action->setChecked(IsViewModeItemChecked(kTrunkNumberFamily, action->property("command").toUInt()));
}

void CTrunkNumberTable::SetEnabled(unsigned command, bool enabled) {
  if (QAction* action = FindMenuCommand(leafMenu, command)) action->setEnabled(enabled);
  if (QAction* action = FindMenuCommand(rootMenu, command)) action->setEnabled(enabled);
}

bool CTrunkNumberTable::IsMenuCommandEnabled(unsigned command) const {
  QAction* action = FindMenuCommand(leafMenu, command);
  if (!action) action = FindMenuCommand(rootMenu, command);
  return action && action->isEnabled();
}

bool CTrunkNumberTable::IsPageAllowed(int page) const {
  const std::vector<CTrunkNumber*> selected = SelectedRecords();
  if (selected.empty() || page < 0 || page >= static_cast<int>(std::size(kTrunkNumberPages))) return false;
  const TrunkNumberPageInfo& info = kTrunkNumberPages[page];
  if (selected.size() > 1 && !info.several) return false;
  if (info.command == kCmdTknIpPage && !selected.front()->ipNumber) return false;
  if (info.perMode)
    for (const CTrunkNumber* tn : selected)
      if (tn->company != selected.front()->company) return false;
  return true;
}

void CTrunkNumberTable::UpdateMenus() {
  const std::size_t count = SelectedRecords().size();
  // The creation and modify dialogs and the sheet's pages come later: their
  // items stay grey until then, whatever the selection allows.
  SetEnabled(kCmdTknAdd, false);
  SetEnabled(kCmdTknModify, false);
  for (const TrunkNumberPageInfo& page : kTrunkNumberPages) SetEnabled(page.command, false);
  SetEnabled(kCmdTknErase, count > 0);
  SetViewMenuMarks();
}

void CTrunkNumberTable::TrackMenu(bool isLeaf, int x, int y) {
  TakeSelectionFromTree();
  UpdateMenus();
  CTableModule::TrackMenu(isLeaf, x, y);
}

void CTrunkNumberTable::OnOpenItem(int /*leafIndex*/) {
  TakeSelectionFromTree();
  UpdateMenus();
  const unsigned command = SelectedRecords().size() == 1 ? kCmdTknLinesPage : kCmdTknOptionsPage;
  if (IsMenuCommandEnabled(command)) OnCommand(command);
}

bool CTrunkNumberTable::OnCommand(unsigned command) {
  if (FindTrunkNumberView(command) >= 0) {
    if (!CheckViewModeMenuItem(viewMenu_.get(), command, currentView_)) currentView_ = command;
    SetCurrentViewModeItem(kTrunkNumberFamily, command);
    theApp().SelectedTableKind = TK_TRUNK_NUMBERS;
    ShowTableFamily(TK_TRUNK_NUMBERS);  // asks for the company of the per-mode views, then refreshes
    SetViewMenuMarks();
    if (!ViewHooks().tree) RefreshList(true);
    return true;
  }
  if (PageIndex(command) >= 0) return true;  // the pages are not built yet (the items are grey)
  switch (command) {
    case kCmdTknErase:
      TakeSelectionFromTree();
      if (!SelectedRecords().empty()) RunEraseDialog(TK_TRUNK_NUMBERS);
      return true;
    case kCmdTknAdd:
    case kCmdTknModify:
      return true;  // their dialogs are not built yet (the items are grey)
    default:
      return false;
  }
}

// ---- Views, list and tree ----

int CTrunkNumberTable::ViewIndexOfCommand(unsigned command) { return std::max(FindTrunkNumberView(command), 0); }

void CTrunkNumberTable::RefreshIfView(unsigned viewCommand) const {
  if (currentView_ != viewCommand) return;
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_TRUNK_NUMBERS, 0);
}

TrunkRowContext CTrunkNumberTable::CurrentRowContext() const {
  TrunkRowContext ctx;
  ctx.view = CurrentViewIndex();
  ctx.companyIndex = theApp().CurrentCompany;
  ctx.modes = std::min(static_cast<int>(TrunkModeNamesOfIndex(ctx.companyIndex).size()), kTrunkModes);
  return ctx;
}

void CTrunkNumberTable::SetColumns() {
  const int view = CurrentViewIndex();
  const bool titled = view != TNV_LINES && view != TNV_NAME;
  theApp().SetTitle(kRootTextId, titled ? kTrunkNumberViews[static_cast<std::size_t>(view)].titleId : 0);
  CTab* tab = TheTab();
  if (!tab) return;
  std::vector<std::string> modeNames;
  if (IsPerModeView(view))
    for (const std::string& name : TrunkModeNamesOfIndex(theApp().CurrentCompany))
      modeNames.push_back(platform::Cp1252ToUtf8(name));
  const std::vector<TrunkNumberColumn> columns = TrunkNumberViewColumns(view, modeNames);
  TableSortState& state = tab->SortState(TK_TRUNK_NUMBERS, view);
  state.columns.clear();
  for (const TrunkNumberColumn& c : columns) state.columns.push_back({c.stringId, c.width, c.leftAligned});
  state.columnCount = static_cast<int>(columns.size());
  if (state.direction == 0) {  // a view never shown starts in key order
    state.sortColumn = 1;
    state.direction = platform::kSortAscending;
  }
  if (state.sortColumn >= state.columnCount) state.sortColumn = 1;  // the company has fewer modes now
  tab->InsertColumns(state.columnCount, state.columns.data());
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (!columns[c].heading.empty()) tab->SetHeading(static_cast<int>(c), columns[c].heading);
}

void CTrunkNumberTable::Init() {
  currentView_ = kViewTknLines;
  SetCurrentViewModeItem(kTrunkNumberFamily, kViewTknLines);
  CTableModule::Init();
  RefreshList(false);
}

void CTrunkNumberTable::RefreshList(bool withLeaves) {
  int column = sortColumn;
  bool ascending = sortAscending;
  if (CTab* tab = TheTab()) tab->DeleteAllColumns();
  SetColumns();
  if (CTab* tab = TheTab()) {
    const TableSortState& state = tab->SortState(TK_TRUNK_NUMBERS, CurrentViewIndex());
    column = state.sortColumn;
    ascending = state.direction != platform::kSortDescending;
    tab->SetSortMark(TK_TRUNK_NUMBERS, column, ascending ? platform::kSortAscending : platform::kSortDescending);
  }
  FillRows(column, ascending, withLeaves);
}

void CTrunkNumberTable::FillRows(int column, bool ascending, bool withLeaves) {
  TakeSelectionFromTree();
  const std::vector<std::uint16_t> keys = SelectedKeys();
  sortColumn = column;
  sortAscending = ascending;
  const TrunkRowContext ctx = CurrentRowContext();
  if (CTab* tab = TheTab()) {
    SortTrunkNumbers(Records().RecordsToSort(), ctx, column, ascending);
    tab->DeleteAllRows();
    int row = 0;
    for (const auto& tn : Records().Records()) {
      if (!TrunkViewShowsNumber(*tn, ctx)) continue;
      tab->InsertRow(row, TrunkNumberRowImage(*tn));
      const std::vector<std::string> texts = TrunkNumberRowTexts(*tn, ctx);
      for (std::size_t c = 1; c < texts.size(); ++c)
        if (!texts[c].empty()) tab->SetCellText(row, static_cast<int>(c), texts[c]);
      ++row;
    }
    const auto index = Records().IndexByKey();
    selectedIndices.clear();
    for (std::uint16_t key : keys) selectedIndices.push_back(index.at(key));
  }
  if (withLeaves) FillTree(std::vector<std::uint32_t>(keys.begin(), keys.end()));
}

void CTrunkNumberTable::RemoveAll() { CTableModule::RemoveAll(); }

int CTrunkNumberTable::LeafCount() const { return static_cast<int>(Records().Count()); }

std::uint32_t CTrunkNumberTable::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? Records().Records()[static_cast<std::size_t>(leaf)]->key : 0;
}

std::string CTrunkNumberTable::LeafText(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return {};
  return platform::Cp1252ToUtf8(Records().Records()[static_cast<std::size_t>(leaf)]->FormatName());
}

int CTrunkNumberTable::LeafImage(int leaf) const {
  if (leaf < 0 || leaf >= LeafCount()) return kImageNumber;
  return Records().Records()[static_cast<std::size_t>(leaf)]->ipNumber ? kImageIpNumber : kImageNumber;
}

// ---- Selection ----

void CTrunkNumberTable::TakeSelectionFromTree() {
  CTree* tree = TheTree();
  if (!tree) return;
  const auto index = Records().IndexByKey();
  selectedIndices.clear();
  for (std::uint32_t key : tree->GetSelectedKeys(TK_TRUNK_NUMBERS)) {
    auto it = index.find(static_cast<std::uint16_t>(key));
    if (it != index.end()) selectedIndices.push_back(it->second);
  }
  hasSelectedIndices = true;
}

std::vector<CTrunkNumber*> CTrunkNumberTable::SelectedRecords() const {
  std::vector<CTrunkNumber*> selected;
  const auto& records = Records().Records();
  for (int index : selectedIndices)
    if (index >= 0 && index < static_cast<int>(records.size()))
      selected.push_back(records[static_cast<std::size_t>(index)].get());
  return selected;
}

std::vector<std::uint16_t> CTrunkNumberTable::SelectedKeys() const {
  std::vector<std::uint16_t> keys;
  for (const CTrunkNumber* tn : SelectedRecords()) keys.push_back(tn->key);
  return keys;
}

void CTrunkNumberTable::FillSelectedListBox(QListWidget* list) const {
  if (!list) return;
  for (const CTrunkNumber* tn : SelectedRecords())
    list->addItem(QString::fromStdString(platform::Cp1252ToUtf8(tn->FormatName())));
}

std::string CTrunkNumberTable::FormatSelectionTitle() const {
  const std::vector<CTrunkNumber*> selected = SelectedRecords();
  std::string title = platform::LoadText(selected.size() < 2 ? 500 : 490) + " ";  // Trunk number(s)
  for (std::size_t i = 0; i < selected.size(); ++i) {
    if (i > 0) title += ",";
    title += std::to_string(selected[i]->Number());
  }
  if (selected.size() == 1) {
    const CTrunkNumber& tn = *selected.front();
    if (!tn.number.empty()) title += "-" + platform::Cp1252ToUtf8(tn.number);
    if (!tn.description.empty()) title += " (" + platform::Cp1252ToUtf8(tn.description) + ")";
  }
  return title;
}

std::optional<EraseKind> CTrunkNumberTable::EraseEntry() {
  EraseKind kind = EraseKindTemplate(TK_TRUNK_NUMBERS);
  kind.selectedKeys = [this] {
    TakeSelectionFromTree();
    return SelectedKeys();
  };
  kind.fill = [this](QListWidget* list) { FillSelectedListBox(list); };
  kind.label = [](std::uint16_t key) -> std::optional<std::string> {
    const auto label = Records().Label(key);
    if (!label) return std::nullopt;
    return platform::Cp1252ToUtf8(*label);
  };
  kind.eraseOne = [](std::uint16_t key, EraseOutcome& outcome) {
    const CTrunkNumber* tn = Records().FindByKey(key);
    const bool ip = tn && tn->ipNumber;
    if (!Records().Remove(key)) return false;
    if (ip) outcome.resetNeeded = true;
    return true;
  };
  kind.afterwards = [this](const EraseOutcome& outcome) {
    selectedIndices.clear();
    keysToSelect.clear();
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_TRUNK_NUMBERS, 1);
    // An IP trunk of a PBX before generation 5 takes its settings only at a restart.
    NoteResetAfterErase(outcome);
  };
  return kind;
}

CTrunkNumberTable* ConfigTrunkNumberTable() {
  CTree* tree = TheTree();
  return tree ? dynamic_cast<CTrunkNumberTable*>(tree->Module(TK_TRUNK_NUMBERS)) : nullptr;
}
