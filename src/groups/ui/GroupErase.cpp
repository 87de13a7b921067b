// The erase entry of the call groups: the selected groups, erased from the
// last listed to the first, each with every reference to it; then the
// programmable keys that pointed at them are cleared and the table is
// refreshed.
#include "groups/GroupRecords.h"
#include "groups/ui/GroupTable.h"
#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "shell/AppViews.h"
#include "store/ConfigImage.h"

std::optional<EraseKind> CGroupTable::EraseEntry() {
  EraseKind kind = EraseKindTemplate(TK_GROUPS);
  kind.selectedKeys = [this] {
    TakeSelectionFromTree();
    return SelectedCodes();
  };
  kind.fill = [this](QListWidget* list) { FillGroupListBox(list); };
  kind.label = [](std::uint16_t code) -> std::optional<std::string> {
    const auto text = TheConfigImage().groups.Label(code);
    if (!text) return std::nullopt;
    return platform::Cp1252ToUtf8(*text);
  };
  kind.eraseOne = [](std::uint16_t code, EraseOutcome&) { return TheConfigImage().groups.Remove(code); };
  kind.afterwards = [](const EraseOutcome&) {
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_GROUPS, 0);
  };
  return kind;
}
