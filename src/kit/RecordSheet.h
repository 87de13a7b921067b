#pragma once
// The record sheet: the pages that edit a table's records, or the system
// record, in one property sheet. Each module describes its sheet by a page
// table, one row per page in the order the sheet shows them: the command that
// opens the sheet on the page, how the page is made, when it is offered, and
// whether saving it asks for a PBX reset. A page that is not built has no
// row; a page command is enabled only when its row exists and its condition
// holds, and the sheet holds the pages whose condition holds when it opens.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kit/MyPSheet.h"

// What a page's condition reads, taken when the sheet opens (or when a menu
// is enabled).
struct PageContext {
  // The keys of the records the sheet edits, in selection order; none for a
  // sheet of system-wide settings.
  std::vector<std::uint16_t> keys;
  bool connected = false;
  int profileLevel = 0;
  int systemType = 0;
  std::uint32_t optionsA = 0;  // options word A of the system record (item 0x270A)
};

// The context now: the link, the profile and the system record as they are.
PageContext CurrentPageContext(std::vector<std::uint16_t> keys = {});

struct RecordPageRow {
  unsigned command;  // the command that opens the sheet on this page
  platform::PropertyPage* (*make)(const PageContext& context);
  bool (*offered)(const PageContext& context);  // null: always
  bool asksReset;                               // a saved page needs a PBX reset
};
using RecordPageTable = std::span<const RecordPageRow>;

// The row of a command; null when the table has none (its page is not built).
const RecordPageRow* FindPageRow(RecordPageTable table, unsigned command);
bool IsRowOffered(const RecordPageRow& row, const PageContext& context);
// Whether the command opens a page: its row exists and its condition holds.
bool IsPageOffered(RecordPageTable table, unsigned command, const PageContext& context);

class CRecordSheet : public CMyPSheet {
  Q_OBJECT
 public:
  // Makes the pages of the rows offered in `context`, in table order; the
  // sheet opens on the page of `command` (the first page when it has none).
  CRecordSheet(const std::string& title, RecordPageTable table, const PageContext& context, unsigned command,
               QWidget* parent = nullptr);

  // The row of the page at `index`.
  const RecordPageRow* RowOf(int index) const;
  // Whether a page whose row asks for a reset has saved changes.
  bool AsksReset() const;

 private:
  std::vector<const RecordPageRow*> rows_;
};

struct RecordSheetOutcome {
  bool shown = false;  // false when no page was offered: nothing was shown
  int result = 0;      // IDOK only when OK closed the sheet
};

// Runs the sheet modally when it holds a page. A saved page that asks for a
// reset notes the pending PBX reset.
RecordSheetOutcome RunRecordSheet(const std::string& title, RecordPageTable table, const PageContext& context,
                                  unsigned command);
