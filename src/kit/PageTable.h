#pragma once
// The page table of a record sheet (kit/RecordSheet.h): one row per page in
// the order the sheet shows them, with the command that opens the sheet on
// the page, how the page is made, when it is offered, and whether saving it
// asks for a PBX reset. A page that is not built has no row; a page command
// is enabled only when its row exists and its condition holds. No Qt here:
// the modules' headers name their tables through it.
#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class PropertyPage;
}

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
