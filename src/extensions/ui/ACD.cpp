/*
 * Shows and edits the ACD numbers of one extension or one call group. Initialisation takes the
 * owner's key from the selection in the owner's table; after that the number list and its stored
 * sort are looked up again by this key instead of being kept as pointers. Filling, sorting and
 * deleting start from that lookup and change nothing when it yields no list. Adding and modifying
 * are left to a modal dialog that is given this page.
 */
#include "extensions/ui/ACD.h"

#include "rules/AcdNumbers.h"
#include "extensions/ui/AcdNumberRows.h"
#include "extensions/ui/ExtensionPage.h"
#include "extensions/ui/NewACD.h"
#include "groups/ui/GroupPage.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "platform/ListViewStates.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

CACD::CACD(int ownerKind, QWidget* parent)
    : CAcdNumbersPage({std::begin(kAcdNumberColumns), std::end(kAcdNumberColumns)}, parent), ownerKind_(ownerKind) {
  SetPageCaptionId(this, kCaptionId);
}

// AcdListOf gets the key without the owner kind, so the key value alone has to lead to the right
// list.
const NamedList* CACD::OwnerList() const { return owner_ ? AcdListOf(*owner_) : nullptr; }

const ListViewState* CACD::OwnerView() const {
  if (!owner_) return nullptr;
  return ListViewStates().State(ownerKind_ == kOwnerExtension ? ListView::ExtensionAcd : ListView::GroupAcd, *owner_);
}

int CACD::LabelOwnerKey() const { return ownerKind_ == kOwnerExtension && owner_ ? *owner_ : -1; }

void CACD::FillList(const std::vector<std::uint8_t>& selected) {
  RecordList().Refill({selected.begin(), selected.end()});
}

void CACD::OnInitDialog() {
  RecordList().Prepare();
  // The owner comes from the owner's own table: a group's page follows the
  // group table's selection.
  owner_.reset();
  if (ownerKind_ == kOwnerExtension) {
    const std::vector<const CExtension*> selected = SelectedExtensions();
    if (!selected.empty()) owner_ = selected.front()->key;
  } else {
    const std::vector<const CCallGroup*> selected = SelectedGroups();
    if (!selected.empty()) owner_ = selected.front()->code;
  }
  // Must follow the choice of owner_, which FillRows reads; the first row can be selected only
  // once the rows exist.
  RecordList().Refill({});
  RecordList().SelectRow(0);
}

void CACD::FillRows(platform::ReportList& list) {
  if (const NamedList* records = OwnerList()) AddAcdNumberRows(*records, LabelOwnerKey(), OwnerView(), list);
}

std::optional<ListSort> CACD::CurrentSort() const {
  if (!OwnerList()) return std::nullopt;
  const ListViewState* view = OwnerView();
  // A list that was never sorted gives a default ListSort, which keeps it distinct from the empty
  // result for no list.
  return view ? view->sort : ListSort{};
}

void CACD::SortRecords(const ListSort& sort) {
  const NamedList* records = OwnerList();
  if (!records) return;
  // A non-null list implies that owner_ is set. The keys passed along are in the order shown under
  // the old view, since they are collected before SetSort runs.
  ListViewStates().SetSort(ownerKind_ == kOwnerExtension ? ListView::ExtensionAcd : ListView::GroupAcd, *owner_, sort,
                           ShownKeys(ShownAcdNumbers(*records, LabelOwnerKey(), OwnerView()), AcdRowKey));
}

void CACD::AddRecord() {
  if (!owner_) return;
  CNewACD dialog(true, ownerKind_, this);
  dialog.DoModalOver(*this);
}

void CACD::ModifyRecord(std::int64_t /*key*/) {
  if (!owner_) return;
  CNewACD dialog(false, ownerKind_, this);  // the number of the selected row
  dialog.DoModalOver(*this);
}

bool CACD::ConfirmErase() {
  if (!owner_) return false;
  return YesNoBoxId(kEraseQuestion, true);  // Are you sure you want to erase the selected ACD numbers?
}

bool CACD::DeleteRecord(std::int64_t key) {
  const NamedList* records = OwnerList();
  // The row key is the entry number set by AddAcdNumberRows, hence the narrowing to eight bits;
  // owner_ is read only after the list was found.
  return records && DeleteAcdNumber(*records, *owner_, static_cast<std::uint8_t>(key));
}
