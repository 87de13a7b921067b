#pragma once
// What the table modules drive of the table list (kit/Tab.h): the kind and
// view it shows with their headings, the sort state and mark of each
// (kind, view), and the rows it shows.
#include <vector>

#include "kit/ModuleHost.h"

#include "kit/TableRows.h"
#include "platform/ListSort.h"
#include "platform/ui/ReportHeader.h"

// The sort state of one (kind, view) and its column set.
struct TableSortState {
  int toggle = 0;        // the last sort request reversed the direction
  ListSort sort{0, 0};   // direction 0: never sorted
  int columnCount = 0;
  std::vector<platform::ColumnDesc> columns;
};

class CTableList {
 public:
  virtual void ShowTable(int kind, int view, unsigned titleStringId, const platform::ColumnDesc* columns) = 0;
  virtual TableSortState& SortState(int kind, int view) = 0;
  virtual void SetSortMark(int kind, int column, int direction) = 0;
  virtual void SetRows(const CTableRows* rows) = 0;
  virtual void ReleaseRows(const CTableRows* rows) = 0;
  // The rows shown changed as the patch says (rows standing where the leaves
  // stand): only those rows are taken out, put in or drawn again.
  virtual void PatchRows(const CTableRows* rows, const CLeafPatch& patch) = 0;

 protected:
  ~CTableList() = default;
};

// The table list of the program, or null while there is none.
CTableList* TheTableList();
