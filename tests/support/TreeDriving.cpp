/*
 * Lets a test read the tree's leaves and run menu commands under the same enabling rule that the
 * menus follow.
 */
#include "support/TreeDriving.h"

#include "kit/NexaloApp.h"
#include "kit/TableModule.h"
#include "kit/ViewModeMenus.h"
#include "shell/Tree.h"

namespace testsupport {

std::vector<std::string> LeafTexts(const CTree& tree, int kind) {
  std::vector<std::string> texts;
  for (const auto& leaf : tree.Root(kind).leaves) texts.push_back(leaf->item->text(0).toStdString());
  return texts;
}

bool RunTreeMenuCommand(CTree& tree, int kind, unsigned command) {
  // The kind is made current and its menus updated before the enabled state is read; a greyed
  // command still leaves the kind selected.
  theApp().SelectedTableKind = kind;
  CTableModule* module = tree.Module(kind);
  module->UpdateMenus();
  if (!module->IsMenuCommandEnabled(command)) return false;
  tree.OnCommand(command, 0);
  return true;
}

int MarkedViewModeItems(int kind) {
  int marked = 0;
  for (unsigned command : ViewModeItems(kind)) marked += IsViewModeItemChecked(kind, command) ? 1 : 0;
  return marked;
}

}  // namespace testsupport
