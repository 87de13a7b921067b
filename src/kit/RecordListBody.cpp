/*
 * Drives a record list and its buttons between a host dialog, which holds the controls, and an
 * owner, which holds the records. User actions arrive through Qt signals, are checked against the
 * owner's rules and are passed on as record keys. After a sort or an erase the rows are rebuilt
 * from the owner's records, with the selection restored by key. Construction must come first, then
 * Prepare, which needs the controls registered, and then the fills.
 */
#include "kit/RecordListBody.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <algorithm>

#include "kit/RecordListOwner.h"
#include "kit/SetterStop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/WaitCursor.h"
#include "ui_helpers/ui/ListPageLayout.h"

namespace {

// The vector's order is the left-to-right order of the buttons, and its ids are what Has later
// tests. AddEraseModify leaves the switch to reach the full set at the end.
std::vector<BitmapButtonSpec> ButtonSpecs(RecordListButtons buttons, const RecordListIds& ids) {
  const BitmapButtonSpec add{ids.add, 105, {"NEWU", "NEWD", "NEWF", "NEWX"}};
  const BitmapButtonSpec erase{ids.erase, 114, {"DELU", "DELD", "DELF", "DELX"}};
  const BitmapButtonSpec modify{ids.modify, 115, {"PASTEU", "PASTED", "PASTEF", "PASTEX"}};
  switch (buttons) {
    case RecordListButtons::AddErase: return {add, erase};
    case RecordListButtons::ModifyOnly: return {modify};
    case RecordListButtons::EraseOnly: return {erase};
    case RecordListButtons::AddEraseModify: break;
  }
  return {add, erase, modify};
}

}  // namespace

CRecordListBody::CRecordListBody(platform::Dialog& host, CRecordListOwner& owner,
                                 std::vector<platform::ColumnDesc> columns, RecordListButtons buttons,
                                 const RecordListIds& ids, QWidget* container)
    : host_(host), owner_(owner), ids_(ids), columns_(std::move(columns)), buttons_(ButtonSpecs(buttons, ids)) {
  std::vector<int> buttonIds;
  for (const BitmapButtonSpec& button : buttons_) buttonIds.push_back(button.controlId);
  // The list must exist before Connect, which uses it at once.
  list_ = LayOutButtonsAndList(host_, container ? container : host_.Body(), buttonIds, ids_.list);
  Connect();
}

// The host must already have registered a report list under the list id, because Connect uses the
// pointer straight away.
CRecordListBody::CRecordListBody(platform::Dialog& host, CRecordListOwner& owner,
                                 std::vector<platform::ColumnDesc> columns, std::vector<BitmapButtonSpec> buttons,
                                 const RecordListIds& ids)
    : host_(host),
      owner_(owner),
      ids_(ids),
      columns_(std::move(columns)),
      list_(dynamic_cast<platform::ReportList*>(host.Control(ids.list))),
      buttons_(std::move(buttons)) {
  Connect();
}

void CRecordListBody::Connect() {
  // The body is the context of every connection: none outlives it.
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnDoubleClick(); });
  connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
  // Pairs each button id with its handler; ids the list was not given are skipped.
  const std::pair<int, void (CRecordListBody::*)()> actions[] = {
      {ids_.add, &CRecordListBody::Add}, {ids_.erase, &CRecordListBody::Erase},
      {ids_.modify, &CRecordListBody::Modify}};
  for (const auto& [id, action] : actions)
    if (Has(id))
      if (auto* button = host_.ControlAs<QAbstractButton>(id)) connect(button, &QAbstractButton::clicked, this, action);
}

bool CRecordListBody::Has(int buttonId) const {
  return std::any_of(buttons_.begin(), buttons_.end(),
                     [buttonId](const BitmapButtonSpec& button) { return button.controlId == buttonId; });
}

void CRecordListBody::Prepare() {
  CreateBitmapButtons(buttons_, host_);
  platform::ReportList::InsertColumns(list_, static_cast<int>(columns_.size()), columns_.data());
}

// Sorts first, because FillSorted shows the records in whatever order the owner holds them.
void CRecordListBody::Refill(const std::vector<std::int64_t>& keysToSelect) {
  if (const std::optional<ListSort> sort = owner_.CurrentSort()) owner_.SortRecords(*sort);
  FillSorted(keysToSelect);
}

// Expects the records to be in order already: it sets the arrow, rebuilds the rows and reselects
// by key, but sorts nothing.
void CRecordListBody::FillSorted(const std::vector<std::int64_t>& keysToSelect) {
  const std::optional<ListSort> sort = owner_.CurrentSort();
  list_->header()->setSectionsClickable(sort.has_value());
  if (sort)
    platform::ReportList::SetHeaderSortArrows(
        list_, sort->column, sort->Ascending() ? platform::kSortAscending : platform::kSortDescending,
        static_cast<int>(columns_.size()), columns_.data());
  list_->clear();
  owner_.FillRows(*list_);
  list_->SelectRowsWithData(keysToSelect);
  UpdateButtons();
}

void CRecordListBody::SelectRow(int row) {
  list_->clearSelection();
  // A row that does not exist, as in an empty list, leaves nothing selected; the buttons are still
  // updated.
  if (QTreeWidgetItem* item = list_->topLevelItem(row)) {
    item->setSelected(true);
    list_->setCurrentItem(item);
    list_->scrollToItem(item);
  }
  UpdateButtons();
}

std::vector<std::int64_t> CRecordListBody::SelectedKeys() const { return list_->SelectedData(); }

// With two rows selected, for example, Modify is enabled only for an owner that modifies the whole
// selection.
void CRecordListBody::UpdateButtons() {
  const std::size_t selected = list_->selectedItems().size();
  if (Has(ids_.add)) host_.EnableControl(ids_.add, owner_.CanAdd());
  if (Has(ids_.erase)) host_.EnableControl(ids_.erase, owner_.CanErase(SelectedKeys()));
  if (Has(ids_.modify))
    host_.EnableControl(ids_.modify,
                        owner_.CanModify() && (owner_.ModifiesSelection() ? selected >= 1 : selected == 1));
}

// The button's condition is tested again here and in the other actions, since they are public and
// can be called without a click.
void CRecordListBody::Add() {
  if (Has(ids_.add) && owner_.CanAdd()) owner_.AddRecord();
}

void CRecordListBody::Modify() {
  if (!Has(ids_.modify) || !owner_.CanModify()) return;
  const std::vector<std::int64_t> keys = SelectedKeys();
  if (owner_.ModifiesSelection() ? !keys.empty() : keys.size() == 1) owner_.ModifyRecords(keys);
}

void CRecordListBody::OnDoubleClick() {
  if (!Has(ids_.modify)) return;
  const std::vector<std::int64_t> keys = SelectedKeys();
  // Unlike Modify, several selected rows are accepted even when the owner edits one record at a
  // time: the first key is used.
  if (keys.empty() || !owner_.CanModify()) return;
  if (owner_.ModifiesSelection()) {
    owner_.ModifyRecords(keys);
  } else {
    owner_.ModifyRecord(keys.front());
  }
}

void CRecordListBody::Erase() {
  if (!Has(ids_.erase) || !owner_.CanErase(SelectedKeys())) return;
  std::vector<int> rows;
  for (QTreeWidgetItem* item : list_->selectedItems()) rows.push_back(list_->indexOfTopLevelItem(item));
  // The selection need not come in row order, so the positions are sorted before the walk from the
  // bottom.
  std::sort(rows.begin(), rows.end());
  // A refusal leaves both the records and the rows untouched.
  if (!owner_.ConfirmErase()) return;
  // From the bottom unless the owner orders otherwise.
  std::vector<std::int64_t> order;
  // Rows 1, 4 and 6 give the keys of rows 6, 4 and 1. If the second removal then fails, the keys
  // of rows 4 and 1 are selected again. Keys are collected before any removal, so the loop does
  // not depend on row positions.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) order.push_back(list_->RowData(*it));
  owner_.OrderErase(order);
  std::vector<std::int64_t> erased;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (!owner_.DeleteRecord(order[i])) {
      // The rows of the records removed so far go; the others stay selected.
      FillSorted({order.begin() + static_cast<std::ptrdiff_t>(i), order.end()});
      // The stop comes after the fill, so the list already matches the remaining records when the
      // host is stopped.
      return StopAfterFailedSetter(host_);
    }
    erased.push_back(order[i]);
  }
  // Runs once, after every removal succeeded, with the keys in the order they were removed. A
  // failure here stops the host as well, with no row selected.
  if (!owner_.AfterErase(erased)) {
    FillSorted({});
    return StopAfterFailedSetter(host_);
  }
  // The removed records are gone from the owner's: one fill shows the rest
  // in their order.
  FillSorted({});
  if (owner_.SelectFirstRowAfterErase()) SelectRow(0);
}

void CRecordListBody::SortByColumn(int column) {
  // With three columns, only indexes 0 to 2 get through.
  if (column < 0 || column >= static_cast<int>(columns_.size())) return;
  const std::optional<ListSort> sort = owner_.CurrentSort();
  if (!sort) return;
  // Taken before the sort, because rows change position and the fill clears the list, while the
  // keys still identify the records.
  const std::vector<std::int64_t> keys = SelectedKeys();
  const platform::WaitCursor wait;
  // FillSorted asks the owner for its sort again to place the arrow, so the owner has to remember
  // the sort passed here.
  owner_.SortRecords(ClickedListSort(*sort, column));
  FillSorted(keys);
}
