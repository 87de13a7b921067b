#pragma once
// What the expansion module still uses until it stands on the module base
// (kit/TableModule.h), which does all of it: a table kind whose
// records, tree leaves and list rows are one and the same order, a selection
// named by the keys of the selected leaves, and popup menus whose items are
// greyed by the selection.
#include <cstdint>
#include <vector>

class QMenu;

namespace trunksui {

// The keys of the kind's selected leaves, in leaf order.
std::vector<std::uint16_t> SelectedLeafKeys(int kind);
// The positions in `keys` (the records' keys in table order) of the selected
// ones, in the order of `selected`; keys without a record are left out.
std::vector<int> IndicesOfKeys(const std::vector<std::uint16_t>& keys, const std::vector<std::uint16_t>& selected);
// Enables or greys the item of the command in either menu.
void SetMenuCommandEnabled(QMenu* rootMenu, QMenu* leafMenu, unsigned command, bool enabled);
// Whether the command's item is enabled (false when neither menu holds it).
bool IsMenuCommandEnabled(const QMenu* rootMenu, const QMenu* leafMenu, unsigned command);
// Whether the table list is what the right-hand column shows, showing the kind.
bool ListShowsKind(int kind);

}  // namespace trunksui
