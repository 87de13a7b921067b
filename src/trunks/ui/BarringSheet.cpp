#include "trunks/ui/BarringSheet.h"

#include <array>

#include "kit/RecordSheet.h"
#include "trunks/ui/BarringCommands.h"
#include "trunks/ui/ModRestr.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr unsigned kBarringSheetTitleId = 723;  // Barring table

template <BarringList Which>
platform::PropertyPage* MakeBarringPage(const PageContext& context) {
  return context.keys.empty() ? nullptr : new CModRestr(Which, context.keys.front());
}

// Both pages need one table; only the first page has the command, so the
// sheet always opens on the locked numbers.
bool OneBarringTable(const PageContext& context) { return context.keys.size() == 1; }

constexpr std::array<RecordPageRow, 2> kBarringPages{{
    {kCmdBarringModify, MakeBarringPage<BarringList::Locked>, OneBarringTable, false},
    {0, MakeBarringPage<BarringList::Free>, OneBarringTable, false},
}};

}  // namespace

RecordPageTable BarringSheetPages() { return kBarringPages; }

void OpenBarringSheet(const std::vector<std::uint16_t>& keys) {
  if (keys.empty()) return;
  const std::uint16_t key = keys.front();
  const std::string title = LoadLangString(kBarringSheetTitleId) + " " + std::to_string(key & 0xF7FF);
  RunRecordSheet(title, kBarringPages, CurrentPageContext({key}), kCmdBarringModify);
}
