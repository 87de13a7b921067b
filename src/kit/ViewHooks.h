#pragma once
// The panes that own the work, as the kit and the modules reach them: the
// navigation tree and the equipment view register themselves here when they
// exist, and the messages to them are posted through these.
#include <functional>

namespace platform {
class MessageTarget;
}

struct ShellViewHooks {
  platform::MessageTarget* tree = nullptr;            // receives 0x8003, 0x8004
  platform::MessageTarget* equipmentView = nullptr;   // receives 0x8006
  std::function<void(int)> setEquipmentCabinet;       // the cabinet the view shows
  std::function<void(int)> setEquipmentDrawingHeight; // its logical drawing height
};
ShellViewHooks& ViewHooks();
// Where the tree's messages go: the registered tree, else the tree that hosts
// the modules (null when there is none).
platform::MessageTarget* TreeMessageTarget();

// Posts 0x8004 (wParam) to the tree and 0x8006 to the equipment view.
void PostTreeRebuildMessage(unsigned wParam);
void PostEquipmentRedraw();
// Shows the cabinet in the equipment view, when one is registered.
void SetEquipmentCabinet(int cabinet);

// False only while the equipment view is shown and the table column has no width.
bool IsTablesPaneVisible();
