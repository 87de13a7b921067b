/*
 * Keeps one process-wide set of view pointers and callbacks, and sends the tree and equipment
 * messages through it.
 */
#include "kit/ViewHooks.h"

#include "kit/ModuleHost.h"
#include "kit/NexaloApp.h"
#include "platform/Messages.h"

ShellViewHooks& ViewHooks() {
  static ShellViewHooks hooks;
  return hooks;
}

platform::MessageTarget* TreeMessageTarget() {
  if (ViewHooks().tree) return ViewHooks().tree;
  return TheModuleHost() ? TheModuleHost()->treeTarget() : nullptr;
}

void PostTreeRebuildMessage(unsigned wParam) {
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REBUILD_TREE, wParam, 0);
}

void PostEquipmentRedraw() { platform::PostMessageTo(ViewHooks().equipmentView, platform::WM_REDRAW_EQUIPMENT, 0, 0); }

void SetEquipmentCabinet(int cabinet) {
  if (ViewHooks().setEquipmentCabinet) ViewHooks().setEquipmentCabinet(cabinet);
}

bool IsTablesPaneVisible() {
  // Without the equipment view the column's width is not looked at; with it shown, a null Frame
  // still counts as visible.
  if (!theApp().EquipmentShown) return true;
  return !(theApp().Frame && theApp().Frame->isTableColumnCollapsed());
}
