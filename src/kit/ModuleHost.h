#pragma once
// What the table modules need of the window that holds them: the navigation
// tree with its roots, leaves, selection and menus, the switch of the
// right-hand column and the main window as the parent of their dialogs. The
// tree (the application's) fills it in and registers it while it exists, so
// the kit and the modules never include the application's headers.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CTableModule;
class QMenu;
class QWidget;
namespace platform {
class MessageTarget;
}

// One leaf as a module gives it: text (UTF-8), record key and picture.
struct CLeafRow {
  std::string text;
  std::uint32_t key = 0;
  int image = 0;
};

// What a patch of a kind's leaves did, in the order it did it: the places
// taken out (the old places, last first), then the places filled (the new
// places, first first), and the places whose leaf changed where it stands.
struct CLeafPatch {
  std::vector<int> removed;
  std::vector<int> inserted;
  std::vector<int> updated;
};

// The tree's answers, as functions the tree fills in when it is made. They
// are functions rather than virtual members so that the kit calls nothing the
// application defines: the layers meet only through what the kit declares.
struct CModuleHost {
  // The module of the kind; null outside the kinds.
  std::function<CTableModule*(int kind)> module;
  // Keys of the kind's selected leaves, in leaf order.
  std::function<std::vector<std::uint32_t>(int kind)> selectedLeafKeys;
  // Puts the kind's root at the end of the tree (replacing an old one with
  // its leaves); with `select` the kind becomes the highlighted one.
  std::function<void(int kind, unsigned rootStringId, bool select)> insertTableRoot;
  // The kind's two popup menus, owned by the tree.
  std::function<QMenu*(int kind)> rootMenu;
  std::function<QMenu*(int kind)> leafMenu;
  // Replaces the kind's leaves; a leaf whose key is in `selectKeys` is
  // selected (and the last such one becomes the anchor).
  std::function<void(int kind, const std::vector<CLeafRow>& leaves, const std::vector<std::uint32_t>& selectKeys)>
      setLeaves;
  // Puts the kind's leaves in the order of `keys` as they are (texts and
  // pictures untouched), selecting those in `selectKeys`. False, with
  // nothing changed, unless `keys` names each leaf exactly once.
  std::function<bool(int kind, const std::vector<std::uint32_t>& keys, const std::vector<std::uint32_t>& selectKeys)>
      orderLeaves;
  // Brings the kind's leaves to the order of `keys` touching only the leaves
  // of the `changed` keys: each changed leaf still wanted takes `rowAt` of its
  // new place, and keeps its item and selection; one no longer in `keys`
  // goes; a new one comes at its place. Nothing happens, and no patch comes
  // back, unless the other leaves stand in the order of `keys` already.
  std::function<std::optional<CLeafPatch>(int kind, const std::vector<std::uint32_t>& keys,
                                          const std::vector<std::uint32_t>& changed,
                                          const std::function<CLeafRow(int place)>& rowAt)>
      patchLeaves;
  // The tree itself as the target of its posted messages (refresh, rebuild,
  // sort); the kit posts through TreeMessageTarget() (kit/ViewHooks.h).
  std::function<platform::MessageTarget*()> treeTarget;
  // A command chosen in a module's popup menu takes the tree's command path.
  std::function<void(unsigned command)> runMenuCommand;
  // Shows the kind's list in the right-hand column (the "Show" command).
  std::function<void(int kind)> showTableFamily;
  // The parent of the modules' dialogs.
  std::function<QWidget*()> mainWindow;
};

// The program's tree from the moment it is made to the moment it goes; null
// only before start-up has built the main window and after it is destroyed.
CModuleHost* TheModuleHost();
// The tree registers its answers as it is made and clears them as it goes.
void SetModuleHost(CModuleHost* host);

// The module of the kind in the program's tree; null without a tree.
CTableModule* HostedModule(int kind);
// The kind's selected leaves; none without a tree.
std::vector<std::uint32_t> HostedSelection(int kind);
// The main window as the parent of a dialog; null without a tree.
QWidget* HostWindow();
