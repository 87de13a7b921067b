/*
 * Destroys and resets the configuration through the tree when there is one, otherwise directly on
 * the image.
 */
#include "shell/ConfigLifecycle.h"

#include "shell/Tree.h"
#include "image/ConfigImage.h"

void DestroyConfiguration() {
  if (CTree* tree = TheTree())
    tree->DestroyTables();
  else
    TheConfigImage().Clear();
}

bool ResetConfiguration() {
  if (CTree* tree = TheTree()) return tree->ResetConfiguration();
  return TheConfigImage().ResetConfiguration();
}

void ClearConfigurationPart(int kind) {
  // The image's directory is emptied before the tree is looked up, so this happens even without a
  // tree.
  if (kind == 2) TheConfigImage().publicDir.Clear();
  CTree* tree = TheTree();
  if (!tree) return;
  if (kind == 2) tree->Module(TK_PUBLIC_DIRECTORY)->RemoveAll();
  if (kind == 3) tree->Module(TK_LEAST_COST_ROUTING)->RemoveAll();
}
