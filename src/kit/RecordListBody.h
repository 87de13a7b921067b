#pragma once
// A list of records with the picture buttons Add, Erase and Modify: the body
// of a list dialog or of a list page of a record sheet. It lays itself out
// in the body of its host (any platform::Dialog: a dialog, or a property
// page) and asks the host, through CRecordListOwner, for the records.
//
// - Rows carry their record's key; selections are kept and restored by key.
// - A list has the three buttons, or Add and Erase, or Modify alone, or
//   Erase alone
//   (RecordListButtons). The list and its buttons have the kit's control
//   ids unless the host gives others (a host with two lists), and fill the
//   host's body unless the host gives a widget of its body to fill. A host
//   that lays out the list and its buttons itself (between two lists) hands
//   them over with their ids and pictures.
// - The owner is asked only for the buttons the list has: a list without
//   Add never adds, one without Modify never modifies (no double click
//   either), one without Erase never erases.
// - Add is enabled while the owner can add (CanAdd), Erase by the owner's
//   rule (CanErase: by default while a row is selected), Modify while the
//   owner can modify (CanModify) and exactly one row is selected;
//   a double click on a selected row modifies the first selected record.
//   An owner whose Modify changes every selected record at once
//   (ModifiesSelection) gets Modify with any selection, and the double click
//   modifies the whole selection.
// - A click on a heading sorts by the table list's rule (ClickedListSort),
//   with the heading arrow, and keeps the selected rows. The headings of a
//   list whose records keep no sort (CurrentSort answers none) do not sort.
// - Erase asks the owner's question, then removes the selected records from
//   the last selected row to the first (or in the owner's OrderErase); the
//   first failed removal stops the loop, and the host closes without OK
//   (StopAfterFailedSetter). The rows are filled again once, after the loop
//   (also after a stop): the first row selected, or none if the owner says so
//   (SelectFirstRowAfterErase).
#include <cstdint>
#include <vector>

#include <QObject>

#include "kit/BitmapButtons.h"
#include "platform/ui/ReportList.h"

class CRecordListOwner;
class QWidget;
namespace platform {
class Dialog;
}

// The picture buttons of a record list, left to right.
enum class RecordListButtons { AddEraseModify, AddErase, ModifyOnly, EraseOnly };

// The control ids of a record list and of its buttons.
struct RecordListIds {
  int list = 1020;
  int add = 1555;
  int erase = 1033;
  int modify = 1556;
};

class CRecordListBody : public QObject {
 public:
  static constexpr int kList = RecordListIds{}.list;
  static constexpr int kAddButton = RecordListIds{}.add;
  static constexpr int kEraseButton = RecordListIds{}.erase;
  static constexpr int kModifyButton = RecordListIds{}.modify;

  // Lays out `container` (by default the host's body: the buttons in a row
  // above the list) and registers the controls with the host under `ids`.
  // `columns` are the list's columns, in order.
  CRecordListBody(platform::Dialog& host, CRecordListOwner& owner, std::vector<platform::ColumnDesc> columns,
                  RecordListButtons buttons = RecordListButtons::AddEraseModify, const RecordListIds& ids = {},
                  QWidget* container = nullptr);
  // Takes the list (a report list registered under `ids.list`) and the
  // picture buttons `buttons` (registered under their ids, among those of
  // `ids`) that the host laid out itself.
  CRecordListBody(platform::Dialog& host, CRecordListOwner& owner, std::vector<platform::ColumnDesc> columns,
                  std::vector<BitmapButtonSpec> buttons, const RecordListIds& ids);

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
  void Connect();
  bool Has(int buttonId) const;
  void FillSorted(const std::vector<std::int64_t>& keysToSelect);
  void OnDoubleClick();

  platform::Dialog& host_;
  CRecordListOwner& owner_;
  RecordListIds ids_;
  std::vector<platform::ColumnDesc> columns_;
  platform::ReportList* list_ = nullptr;
  std::vector<BitmapButtonSpec> buttons_;
};
