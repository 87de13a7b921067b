/*
 * Small helpers for a keyed list: they turn the tree's selected leaves into record keys, keys into
 * list positions, and grey or query menu items by command.
 */
#include "trunks/ui/KeyedListModule.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "kit/NexaloApp.h"
#include "kit/PopupMenus.h"
#include "shell/Tree.h"

namespace trunksui {

std::vector<std::uint16_t> SelectedLeafKeys(int kind) {
  std::vector<std::uint16_t> keys;
  // Without a tree the result is simply empty.
  if (CTree* tree = TheTree())
    for (std::uint32_t key : tree->GetSelectedKeys(kind)) keys.push_back(static_cast<std::uint16_t>(key));
  return keys;
}

std::vector<int> IndicesOfKeys(const std::vector<std::uint16_t>& keys, const std::vector<std::uint16_t>& selected) {
  std::vector<int> indices;
  for (std::uint16_t key : selected) {
    // With keys 5, 9, 7 and a selection of 7 and 8, only index 2 comes back.
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it != keys.end()) indices.push_back(static_cast<int>(it - keys.begin()));
  }
  return indices;
}

void SetMenuCommandEnabled(QMenu* rootMenu, QMenu* leafMenu, unsigned command, bool enabled) {
  if (QAction* action = FindMenuCommand(rootMenu, command)) action->setEnabled(enabled);
  if (QAction* action = FindMenuCommand(leafMenu, command)) action->setEnabled(enabled);
}

bool IsMenuCommandEnabled(const QMenu* rootMenu, const QMenu* leafMenu, unsigned command) {
  // The leaf menu is asked first, so its item decides when both menus hold the command.
  QAction* action = FindMenuCommand(const_cast<QMenu*>(leafMenu), command);
  if (!action) action = FindMenuCommand(const_cast<QMenu*>(rootMenu), command);
  return action && action->isEnabled();
}

bool ListShowsKind(int kind) { return !theApp().EquipmentShown && theApp().TableFamily == kind; }

}  // namespace trunksui
