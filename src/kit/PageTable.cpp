/*
 * Gathers the state that page conditions read into one context, then answers by command whether a
 * row of a page table can be opened. A lookup finds the row, and the row's own condition decides
 * against that context.
 */
#include "kit/PageTable.h"

#include <utility>

#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"

PageContext CurrentPageContext(std::vector<std::uint16_t> keys) {
  PageContext context;
  context.keys = std::move(keys);
  context.connected = connection::IsConnected();
  context.profileLevel = theApp().ProfileLevel;
  const CSystemRecord& system = TheConfigImage().system.Record();
  context.systemType = system.systemType;
  context.optionsA = system.options2;
  return context;
}

// Scans in table order, so the first row wins if a command occurs twice.
const RecordPageRow* FindPageRow(RecordPageTable table, unsigned command) {
  for (const RecordPageRow& row : table)
    if (row.command == command) return &row;
  return nullptr;
}

// A row without a make function is refused before its condition is called.
bool IsRowOffered(const RecordPageRow& row, const PageContext& context) {
  return row.make && (!row.offered || row.offered(context));
}

bool IsPageOffered(RecordPageTable table, unsigned command, const PageContext& context) {
  const RecordPageRow* row = FindPageRow(table, command);
  return row && IsRowOffered(*row, context);
}
