/*
 * Ties a table module to its place in the tree: one function sets up the kind's root, the other
 * empties it before a refill.
 */
#include "shell/TreeNodes.h"

#include "kit/TableModule.h"
#include "shell/Tree.h"

QTreeWidgetItem* InsertTableRoot(CTableModule& module, unsigned rootStringId, bool withMenus, bool select) {
  CTree* tree = TheTree();
  if (!tree) return nullptr;
  const int kind = module.Kind();
  module.selectedIndices.clear();
  module.hasSelectedIndices = false;
  QTreeWidgetItem* root = tree->InsertRoot(kind, rootStringId);
  if (withMenus) {
    // Each kind owns two neighbouring popups, the root's at the even index: kind 3 takes 6 and 7.
    module.rootMenu = tree->PopupMenu(2 * kind);
    module.leafMenu = tree->PopupMenu(2 * kind + 1);
  }
  if (select) tree->SelectTable(kind);
  return root;
}

QTreeWidgetItem* ClearTableLeaves(int kind) {
  CTree* tree = TheTree();
  if (!tree || kind < 0 || kind >= kTableKindCount) return nullptr;
  QTreeWidgetItem* root = tree->Root(kind).rootItem;
  tree->DeleteChildItems(root);
  tree->DeleteLeaves(kind);
  return root;
}
