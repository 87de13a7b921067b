#pragma once
// The record sheet: the pages that edit a table's records, or the system
// record, in one property sheet. Each module describes its sheet by a page
// table (kit/PageTable.h); the sheet holds the pages whose condition holds
// when it opens.
#include <string>
#include <vector>

#include "kit/MyPSheet.h"
#include "kit/PageTable.h"

class CRecordSheet : public CMyPSheet {
 public:
  // Makes the pages of the rows offered in `context`, in table order; the
  // sheet opens on the first page of `command` (the first page when it has none).
  CRecordSheet(const std::string& title, RecordPageTable table, const PageContext& context, unsigned command,
               QWidget* parent = nullptr);
  // A sheet of one page per key of `context`, in key order, each made by
  // `row` for its key alone (a context whose only key is that one).
  CRecordSheet(const std::string& title, const RecordPageRow& row, const PageContext& context,
               QWidget* parent = nullptr);

  // The row of the page at `index`.
  const RecordPageRow* RowOf(int index) const;
  // Whether a page whose row asks for a reset has saved changes.
  bool AsksReset() const;

 private:
  std::vector<const RecordPageRow*> rows_;
};

// The page of class Page among the sheet's pages (the pages find each other
// this way, never through a pointer of their own); null when it has none.
template <class Page>
Page* FindSheetPage(const platform::PropertySheet* sheet) {
  if (!sheet) return nullptr;
  for (int i = 0; i < sheet->PageCount(); ++i)
    if (auto* page = dynamic_cast<Page*>(sheet->Page(i))) return page;
  return nullptr;
}

struct RecordSheetOutcome {
  bool shown = false;  // false when no page was offered: nothing was shown
  int result = 0;      // IDOK only when OK closed the sheet
};

// How a sheet is built: a sheet whose pages take a while to make shows the
// wait cursor meanwhile (removed before the sheet shows).
enum class SheetBuild { Plain, UnderWaitCursor };

// Runs the sheet modally when it holds a page. A saved page that asks for a
// reset notes the pending PBX reset.
RecordSheetOutcome RunRecordSheet(const std::string& title, RecordPageTable table, const PageContext& context,
                                  unsigned command, SheetBuild build = SheetBuild::Plain);
