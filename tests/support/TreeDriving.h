#pragma once
// The navigation tree as tests read and drive it: the texts its leaves show
// and a command of a kind's menus run the way the tree runs it.
#include <string>
#include <vector>

class CTree;

namespace testsupport {

// The texts of the kind's leaves, in tree order.
std::vector<std::string> LeafTexts(const CTree& tree, int kind);
// Makes the kind current and runs the command of its menus; false (nothing
// run) when the menu rule greys it.
bool RunTreeMenuCommand(CTree& tree, int kind, unsigned command);
// How many items of the kind's view-mode menu carry the check mark.
int MarkedViewModeItems(int kind);

}  // namespace testsupport
