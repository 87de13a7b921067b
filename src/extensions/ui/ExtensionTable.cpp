/*
 * Feeds the navigation tree and the table list from the extension records of the configuration
 * image. Leaves and rows are kept as keys and the record is looked up again for each text or
 * image, so a deleted record gives an empty answer instead of a dangling pointer. Sorting reorders
 * the records themselves, and CollectRows and CollectLeaves copy the order they find, so they have
 * to run after it. CellText relies on the view and context that the last CollectRows stored.
 */
#include "extensions/ui/ExtensionTable.h"

#include <algorithm>

#include "rules/ExtensionDelete.h"
#include "extensions/KeyReferences.h"
#include "extensions/ui/ExtensionCompare.h"
#include "extensions/ui/ExtensionPage.h"
#include "ip/ui/PhoneResets.h"
#include "kit/ModuleHost.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "kit/ViewModeMenus.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"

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

CExtensionRecords& Records() { return TheConfigImage().extensions; }
}  // namespace

CExtensionTable::CExtensionTable()
    : CTableModule(TK_EXTENSIONS, TableKindInfo{.rootTextId = kRootTextId,
                                                .leafImage = kImageLocal,
                                                .leafMenuAsksProfile = false,
                                                .eraseTitleId = 215,  // Extensions erase
                                                .eraseQuestionId = 214,
                                                .eraseLastToFirst = false,
                                                .eraseReferenceType = kKeyTypeObject}) {
  lastSort = ListSort::Of(kExtensionViews[EV_DEFAULT].sortColumn, true);
}

CExtensionTable::~CExtensionTable() = default;

// ---- Selection ----

const CExtension* CExtensionTable::RecordOfLeaf(int leaf) const {
  // The negative test is needed before the cast, which would turn -1 into a huge index.
  if (leaf < 0 || leaf >= static_cast<int>(leafKeys_.size())) return nullptr;
  return Records().FindByKey(leafKeys_[static_cast<std::size_t>(leaf)]);
}

std::vector<const CExtension*> CExtensionTable::SelectedRecords() const {
  return FindExtensionsByKeys(SelectedKeys());
}

// ---- Views, list and tree ----

int CExtensionTable::ViewIndex(unsigned viewCommand) { return std::max(FindExtensionView(viewCommand), 0); }

void CExtensionTable::RefreshIfView(unsigned viewCommand) const {
  if (currentView_ == viewCommand) PostRefresh(false);
}

void CExtensionTable::ShowColumns(int view) {
  CTab* tab = TheTab();
  if (tab) tab->DeleteAllColumns();
  const ExtensionViewInfo& info = kExtensionViews[static_cast<std::size_t>(view)];
  // The title is set even when there is no tab; only the column work below needs one.
  theApp().SetTitle(kRootTextId, view == EV_DEFAULT ? 0 : info.captionId);
  if (!tab) return;
  std::vector<std::string> modeNames;
  for (const PbxText& name : TheConfigImage().companies.ModeColumnNames(theApp().CurrentCompanyIndex()))
    modeNames.push_back(name.ToUi());
  const std::vector<ExtensionColumn> columns = ExtensionViewColumns(view, modeNames, theApp().ProfileLevel);
  TableSortState& state = tab->SortState(TK_EXTENSIONS, view);
  // The column state is refilled before InsertColumns, which reads the count and the array from
  // it; the two must agree.
  state.columns.clear();
  for (const ExtensionColumn& c : columns) state.columns.push_back({c.stringId, c.width, c.leftAligned});
  state.columnCount = static_cast<int>(columns.size());
  // Direction 0 marks a state without a sort, so an order already chosen for this view survives a
  // rebuild of its columns.
  if (state.sort.direction == 0) {  // a state never shown takes the view's default order
    state.sort.column = info.sortColumn;
    state.sort.direction = info.direction;
  }
  tab->InsertColumns(state.columnCount, state.columns.data());
  // Headings given as text, such as mode names, can only be set once the columns exist. An empty
  // one leaves the heading that came with the column's string id.
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (!columns[c].heading.empty()) tab->SetHeading(static_cast<int>(c), columns[c].heading);
}

void CExtensionTable::Init() {
  // Cleared before the menus are built, because the text of the Paste item follows the copy
  // source.
  copySource_ = 0;
  copySourceKey_ = 0;
  currentView_ = kViewDefault;
  SetCurrentViewModeItem(kExtensionFamily, kViewDefault);
  CTableModule::Init();  // the root and both menus
  Records().RecomputePortFlags();
}

void CExtensionTable::SortRecords(int view, int column, bool ascending) {
  // This changes the order of the image's records, so the tree leaves follow it as well as the
  // list. The context is taken fresh because rowContext_ may still be that of the previous fill.
  Records().SortRecords([&](auto& records) { SortExtensions(records, view, column, ascending, CurrentRowContext()); });
}

void CExtensionTable::CollectRows(int view) {
  // One context both filters the rows and later produces their cell texts, so the two agree even
  // if the profile changes before the next fill.
  rowContext_ = CurrentRowContext();
  rowsView_ = view;
  rows_.clear();
  for (const auto& record : Records().Records())
    if (ViewShowsExtension(*record, view, rowContext_)) rows_.push_back(record->key);
}

std::string CExtensionTable::CellText(int row, int column) const {
  if (row < 0 || row >= RowCount()) return {};
  const CExtension* ext = Records().FindByKey(rows_[static_cast<std::size_t>(row)]);
  // A row whose record is gone stays in place with empty cells, so the rows below keep their
  // index.
  return ext ? ExtensionCellText(*ext, rowsView_, column, rowContext_) : std::string();
}

// The view's filter plays no part here: an extension the current view leaves out of the list can
// still have its leaf.
void CExtensionTable::CollectLeaves() {
  const CNexaloApp& app = theApp();
  leafKeys_.clear();
  for (const auto& record : Records().Records())
    if (IsExtensionShown(*record, app.ProfileLevel, app.IntercallEnabled)) leafKeys_.push_back(record->key);
}

void CExtensionTable::RemoveAll() {
  // The source is reset before ApplyPasteTitle, which reads it to choose the text. A key kept
  // longer could name a different extension once the image has new contents.
  copySource_ = 0;
  copySourceKey_ = 0;
  ApplyPasteTitle();
  leafKeys_.clear();
  rows_.clear();
  CTableModule::RemoveAll();
}

std::uint32_t CExtensionTable::LeafKey(int leaf) const {
  return leaf >= 0 && leaf < LeafCount() ? leafKeys_[static_cast<std::size_t>(leaf)] : 0;
}

std::string CExtensionTable::LeafText(int leaf) const {
  const CExtension* ext = RecordOfLeaf(leaf);
  return ext ? ext->GetLabel().ToUi() : std::string();
}

// The first match wins: Intercall, then IP phone, then soft phone, then plain. A remote extension
// with an IP phone gets 25 without its soft phone tag being asked for, and an Intercall one gets
// 37 whether remote or not.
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

// ---- Erase ----

std::vector<std::uint16_t> CExtensionTable::EraseKeys() const {
  return CanEraseSelection() ? SelectedKeys() : std::vector<std::uint16_t>{};
}

std::optional<std::string> CExtensionTable::EraseLabel(std::uint16_t key) const {
  const CExtension* ext = Records().FindByKey(key);
  // No value means no such record, which keeps it apart from an extension whose label is empty.
  if (!ext) return std::nullopt;
  return ext->GetLabel().ToUi();
}

bool CExtensionTable::EraseOne(std::uint16_t key, EraseOutcome& outcome) {
  const CExtension* ext = Records().FindByKey(key);
  // Read before the delete, since the record must not be touched afterwards.
  const bool ipPhone = ext && ext->HasIpPhone();
  RemovePhoneReset(key);
  if (!DeleteExtension(Records(), key)) return false;
  // Set only after a successful delete and never cleared here, so one IP phone among several
  // erased extensions is enough to keep it true.
  if (ipPhone) outcome.resetNeeded = true;
  return true;
}

void CExtensionTable::AfterErase(const EraseOutcome& outcome) {
  PostRebuild();
  NoteResetAfterErase(outcome);
}

CExtensionTable* ConfigExtensionTable() {
  // Gives null for a hosted module of another type too, so callers have to test the result.
  return dynamic_cast<CExtensionTable*>(HostedModule(TK_EXTENSIONS));
}
