#pragma once
// What a record list (CRecordListBody) asks of the dialog or page that hosts
// it: the records behind its rows, their sort, and what its Add, Modify and
// Erase do with them. Rows carry their record's key; every answer works by
// key.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ListSort.h"

namespace platform {
class ReportList;
}

class CRecordListOwner {
 public:
  virtual ~CRecordListOwner() = default;

  // Appends one row per record, in the records' order, each with its
  // record's key as item data (AddRow). The list is empty.
  virtual void FillRows(platform::ReportList& list) = 0;
  // The sort the records keep; none while there are no records to sort
  // (their owner is gone) and for records whose rows keep their order (the
  // headings do not sort).
  virtual std::optional<ListSort> CurrentSort() const { return std::nullopt; }
  // Sorts the records and keeps the sort as theirs.
  virtual void SortRecords(const ListSort& /*sort*/) {}

  // What each button asks, asked only of a list that has the button: an
  // owner answers for the buttons of its list (RecordListButtons).

  // Add: the record dialog in creation mode.
  virtual void AddRecord() {}
  // Whether Add is enabled (a table full of records answers false).
  virtual bool CanAdd() const { return true; }
  // Modify: the record dialog in modification mode for the record of `key`.
  virtual void ModifyRecord(std::int64_t /*key*/) {}
  // Whether Modify (button and double click) works at all; the selection
  // decides besides.
  virtual bool CanModify() const { return true; }
  // A list whose Modify changes every selected record at once (enabled with
  // one selected row or more) answers true and gets the selected keys in row
  // order; by default Modify needs exactly one row.
  virtual bool ModifiesSelection() const { return false; }
  virtual void ModifyRecords(const std::vector<std::int64_t>& keys) {
    if (!keys.empty()) ModifyRecord(keys.front());
  }
  // Whether Erase is enabled for the selected keys (in row order); by
  // default with one row or more.
  virtual bool CanErase(const std::vector<std::int64_t>& keys) const { return !keys.empty(); }
  // The order in which the selected records are removed: `keys` comes from
  // the last selected row to the first, and a list whose records must go in
  // another order reorders it.
  virtual void OrderErase(std::vector<std::int64_t>& /*keys*/) const {}
  // The question before an erase; false leaves everything as it is.
  virtual bool ConfirmErase() { return false; }
  // Erases the record of `key` with its items; false when a setter failed.
  [[nodiscard]] virtual bool DeleteRecord(std::int64_t /*key*/) { return false; }
  // After every selected record was removed (their keys in the order of
  // removal): the follow-up writes; false when a setter failed.
  [[nodiscard]] virtual bool AfterErase(const std::vector<std::int64_t>& /*erased*/) { return true; }
  // Whether the first row is selected after an erase; false leaves no row
  // selected.
  virtual bool SelectFirstRowAfterErase() const { return true; }
};
