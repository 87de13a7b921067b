#pragma once
// A list of records with the picture buttons Add, Erase and Modify: the body
// of a list dialog or of a list page of a record sheet. It lays itself out
// in the body of its host (any platform::Dialog: a dialog, or a property
// page) and asks the host, through CRecordListOwner, for the records.
//
// - Rows carry their record's key; selections are kept and restored by key.
// - A list has the three buttons, or Modify alone, or Erase alone
//   (RecordListButtons).
// - Add is enabled while the owner can add (CanAdd), Erase by the owner's
//   rule (CanErase: by default while a row is selected), Modify while
//   exactly one row is selected;
//   a double click on a selected row modifies the first selected record.
//   An owner whose Modify changes every selected record at once
//   (ModifiesSelection) gets Modify with any selection, and the double click
//   modifies the whole selection.
// - A click on a heading sorts by the table list's rule (ClickedListSort),
//   with the heading arrow, and keeps the selected rows. The headings of a
//   list whose records keep no sort (CurrentSort answers none) do not sort.
// - Erase asks the owner's question, then removes the selected records from
//   the last selected row to the first (or in the owner's OrderErase), each
//   with its row; the first failed removal stops the loop, and the host
//   closes without OK (StopAfterFailedSetter).
#include <cstdint>
#include <vector>

#include <QObject>

#include "kit/BitmapButtons.h"
#include "platform/ui/ReportList.h"

class CRecordListOwner;
namespace platform {
class Dialog;
}

// The picture buttons of a record list, left to right.
enum class RecordListButtons { AddEraseModify, ModifyOnly, EraseOnly };

class CRecordListBody : public QObject {
 public:
  static constexpr int kList = 1020;
  static constexpr int kAddButton = 1555;
  static constexpr int kEraseButton = 1033;
  static constexpr int kModifyButton = 1556;

  // Lays out the host's body (the buttons in a row above the list) and
  // registers the controls with the host under the ids above. `columns`
  // are the list's columns, in order.
  CRecordListBody(platform::Dialog& host, CRecordListOwner& owner, std::vector<platform::ColumnDesc> columns,
                  RecordListButtons buttons = RecordListButtons::AddEraseModify);

  platform::ReportList* List() const { return list_; }

  // At the host's initialisation: the picture buttons (once) and the
  // headings in the current language.
  void Prepare();
  // Sorts the records by their sort and fills the rows again with that
  // sort's heading arrow; the rows of `keysToSelect` are selected.
  void Refill(const std::vector<std::int64_t>& keysToSelect);
  // Selects row `row` alone and scrolls it into view (nothing without rows).
  void SelectRow(int row);
  // The keys of the selected rows, in row order.
  std::vector<std::int64_t> SelectedKeys() const;
  // Add, Erase and Modify by the records and the selection.
  void UpdateButtons();

  // What the buttons, the double click and the headings do.
  void Add();
  void Modify();
  void Erase();
  void SortByColumn(int column);

 private:
  void FillSorted(const std::vector<std::int64_t>& keysToSelect);
  void OnDoubleClick();

  platform::Dialog& host_;
  CRecordListOwner& owner_;
  std::vector<platform::ColumnDesc> columns_;
  platform::ReportList* list_;
  std::vector<BitmapButtonSpec> buttons_;
};
