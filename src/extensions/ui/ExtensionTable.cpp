#include "extensions/ui/ExtensionTable.h"
#include "extensions/KeyReferences.h"
#include "store/ConfigImage.h"

#include <QListWidget>
#include <QMenu>
#include <algorithm>
#include <cstdio>

#include "extensions/ui/ExtensionCompare.h"
#include "extensions/ExtensionLinks.h"
#include "extensions/ui/ExtensionRows.h"
#include "extensions/ui/ExtensionSheet.h"
#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "platform/ui/ReportList.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "kit/ViewModeMenus.h"
#include "shell/Tree.h"
#include "store/ParamSetters.h"
#include "system/PortLabel.h"

namespace {
// Leaf images of the extensions.
constexpr int kImageIntercall = 37;
constexpr int kImageIpLocal = 28;
constexpr int kImageIpRemote = 25;
constexpr int kImageSoftLocal = 34;
constexpr int kImageSoftRemote = 35;
constexpr int kImageLocal = 2;
constexpr int kImageRemote = 36;

constexpr unsigned kRootTextId = 117;  // Extensions
}  // namespace

CExtensionTable::CExtensionTable() : CTableModule(TK_EXTENSIONS, TableKindInfo{.rootTextId = kRootTextId, .leafImage = kImageLocal, .leafMenuAsksProfile = false, .eraseTitleId = 215, .eraseQuestionId = 214, .eraseLastToFirst = false, .eraseReferenceType = kKeyTypeObject}) {
  sortColumn = kExtensionViews[EV_DEFAULT].sortColumn;
  sortAscending = true;
}

CExtensionTable::~CExtensionTable() = default;

// ---- Records ----

// ---- Selection ----

void CExtensionTable::AdjustSelection() {
  // The leaves name their records by key, so a selection survives a re-sort
  // of the records that the leaves have not followed yet.
  const auto index = TheConfigImage().extensions.IndexByKey();
  std::vector<int> records;
  for (int leaf : selectedIndices) {
    if (leaf < 0 || leaf >= static_cast<int>(leafKeys_.size())) continue;
    auto it = index.find(leafKeys_[static_cast<std::size_t>(leaf)]);
    if (it != index.end()) records.push_back(it->second);
  }
  selectedIndices = std::move(records);
}

void CExtensionTable::TakeSelectionFromTree() {
  if (CTree* tree = TheTree()) {
    selectedIndices = tree->GetSelectedIndices(TK_EXTENSIONS);
    hasSelectedIndices = true;
    AdjustSelection();
  }
}

CExtension* CExtensionTable::RecordOfLeaf(int leaf) const {
  if (leaf < 0 || leaf >= static_cast<int>(leafKeys_.size())) return nullptr;
  return TheConfigImage().extensions.FindByKey(leafKeys_[static_cast<std::size_t>(leaf)]);
}

std::vector<CExtension*> CExtensionTable::SelectedRecords() const {
  std::vector<CExtension*> selected;
  for (int index : selectedIndices)
    if (index >= 0 && index < static_cast<int>(TheConfigImage().extensions.Records().size()))
      selected.push_back(TheConfigImage().extensions.Records()[static_cast<std::size_t>(index)].get());
  return selected;
}

void CExtensionTable::SelectedKeys(std::vector<std::uint16_t>& keys) const {
  for (const CExtension* ext : SelectedRecords()) keys.push_back(ext->key);
}

void CExtensionTable::FillSelectedListBox(QListWidget* list) const {
  if (!list) return;
  for (const CExtension* ext : SelectedRecords())
    list->addItem(QString::fromStdString(platform::Cp1252ToUtf8(ext->GetLabel())));
}

// ---- Views, list and tree ----

int CExtensionTable::ViewIndex(unsigned viewCommand) { return std::max(FindExtensionView(viewCommand), 0); }

void CExtensionTable::RefreshIfView(unsigned viewCommand) const {
  if (currentView_ != viewCommand) return;
  platform::PostMessageTo(TheTree(), platform::WM_REFRESH_TABLE, TK_EXTENSIONS, 0);
}

void CExtensionTable::SetColumns() {
  const int view = CurrentViewIndex();
  const ExtensionViewInfo& info = kExtensionViews[static_cast<std::size_t>(view)];
  theApp().SetTitle(kRootTextId, view == EV_DEFAULT ? 0 : info.captionId);
  CTab* tab = TheTab();
  if (!tab) return;
  const std::vector<ExtensionColumn> columns =
      ExtensionViewColumns(view, TheConfigImage().companies.ModeNames(theApp().CurrentCompany), theApp().ProfileLevel);
  TableSortState& state = tab->SortState(TK_EXTENSIONS, view);
  state.columns.clear();
  for (const ExtensionColumn& c : columns) state.columns.push_back({c.stringId, c.width, c.leftAligned});
  state.columnCount = static_cast<int>(columns.size());
  if (state.direction == 0) {  // a state never shown takes the view's default order
    state.sortColumn = info.sortColumn;
    state.direction = info.direction;
  }
  tab->InsertColumns(state.columnCount, state.columns.data());
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (!columns[c].heading.empty()) tab->SetHeading(static_cast<int>(c), columns[c].heading);
}

void CExtensionTable::Init() {
  copySource_ = 0;
  copySourceKey_ = 0;
  currentView_ = kViewDefault;
  SetCurrentViewModeItem(kExtensionFamily, kViewDefault);
  CTableModule::Init();  // the root and both menus
  TheConfigImage().extensions.RecomputePortFlags();
  RefreshList(false);
}

void CExtensionTable::RefreshList(bool withLeaves) {
  int column = sortColumn;
  bool ascending = sortAscending;
  if (CTab* tab = TheTab()) tab->DeleteAllColumns();
  SetColumns();
  if (CTab* tab = TheTab()) {
    const TableSortState& state = tab->SortState(TK_EXTENSIONS, CurrentViewIndex());
    column = state.sortColumn;
    ascending = state.direction != platform::kSortDescending;
    tab->SetSortMark(TK_EXTENSIONS, column, ascending ? platform::kSortAscending : platform::kSortDescending);
  }
  FillRows(column, ascending, withLeaves);
}

void CExtensionTable::FillRows(int column, bool ascending, bool withLeaves) {
  // 1. The selection and its keys; the order asked for.
  TakeSelectionFromTree();
  std::vector<std::uint16_t> keys;
  SelectedKeys(keys);
  sortColumn = column;
  sortAscending = ascending;
  const int view = CurrentViewIndex();
  const ExtensionRowContext ctx = CurrentRowContext();
  CTab* tab = TheTab();
  // 2. The records follow the order the list shows; without a list nothing
  // is shown and the table keeps its order.
  if (tab) {
    tab->SetSortMark(TK_EXTENSIONS, column, ascending ? platform::kSortAscending : platform::kSortDescending);
    tab->DeleteAllRows();
    SortExtensions(TheConfigImage().extensions.RecordsToSort(), view, column, ascending, ctx);
    // The selection names the same records at their new places.
    const auto index = TheConfigImage().extensions.IndexByKey();
    selectedIndices.clear();
    for (std::uint16_t key : keys) selectedIndices.push_back(index.at(key));
    // 3., 4. One row per record the view shows.
    int row = 0;
    for (const auto& record : TheConfigImage().extensions.Records()) {
      if (!ViewShowsExtension(*record, view, ctx)) continue;
      tab->InsertRow(row, -1);
      const std::vector<std::string> texts = ExtensionRowTexts(*record, view, ctx);
      for (std::size_t c = 1; c < texts.size(); ++c)
        if (!texts[c].empty()) tab->SetCellText(row, static_cast<int>(c), texts[c]);
      ++row;
    }
  }
  // 8. The leaves again, keeping the selected extensions.
  if (withLeaves) FillTree(std::vector<std::uint32_t>(keys.begin(), keys.end()));
}

void CExtensionTable::FillTree(const std::vector<std::uint32_t>& keys) {
  const CNexaloApp& app = theApp();
  leafKeys_.clear();
  for (const auto& record : TheConfigImage().extensions.Records())
    if (IsExtensionShown(*record, app.ProfileLevel, app.IntercallEnabled)) leafKeys_.push_back(record->key);
  CTableModule::FillTree(keys);
}

void CExtensionTable::RemoveAll() {
  copySource_ = 0;
  copySourceKey_ = 0;
  ApplyPasteTitle();
  leafKeys_.clear();
  CTableModule::RemoveAll();
}

std::uint32_t CExtensionTable::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? leafKeys_[static_cast<std::size_t>(leaf)] : 0;
}

std::string CExtensionTable::LeafText(int leaf) const {
  const CExtension* ext = RecordOfLeaf(leaf);
  return ext ? platform::Cp1252ToUtf8(ext->GetLabel()) : std::string();
}

int CExtensionTable::LeafImage(int leaf) const {
  const CExtension* ext = RecordOfLeaf(leaf);
  if (!ext) return kImageLocal;
  if (ext->IsIntercall()) return kImageIntercall;
  const bool remote = ext->IsRemote();
  if (ext->HasIpPhone()) return remote ? kImageIpRemote : kImageIpLocal;
  std::string tag;
  if (ext->GetSoftPhoneTag(tag)) return remote ? kImageSoftRemote : kImageSoftLocal;
  return remote ? kImageRemote : kImageLocal;
}
