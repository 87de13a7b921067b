#pragma once
// What the table modules need of the window that holds them: the navigation
// tree with its roots, leaves, selection and menus, the switch of the
// right-hand column and the main window as the parent of their dialogs. The
// tree (the application's) implements it and registers itself while it
// exists, so the kit and the modules never include the application's headers.
#include <cstdint>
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

class CModuleHost {
 public:
  virtual ~CModuleHost() = default;
  // The module of the kind; null outside the kinds.
  virtual CTableModule* Module(int kind) const = 0;
  // Keys of the kind's selected leaves, in leaf order.
  virtual std::vector<std::uint32_t> SelectedLeafKeys(int kind) const = 0;
  // Puts the kind's root at the end of the tree (replacing an old one with
  // its leaves); with `select` the kind becomes the highlighted one.
  virtual void InsertTableRoot(int kind, unsigned rootStringId, bool select) = 0;
  // The kind's two popup menus, owned by the tree.
  virtual QMenu* RootMenu(int kind) const = 0;
  virtual QMenu* LeafMenu(int kind) const = 0;
  // Replaces the kind's leaves; a leaf whose key is in `selectKeys` is
  // selected (and the last such one becomes the anchor).
  virtual void SetLeaves(int kind, const std::vector<CLeafRow>& leaves,
                         const std::vector<std::uint32_t>& selectKeys) = 0;
  // Puts the kind's leaves in the order of `keys` as they are (texts and
  // pictures untouched), selecting those in `selectKeys`. False, with
  // nothing changed, unless `keys` names each leaf exactly once.
  virtual bool OrderLeaves(int kind, const std::vector<std::uint32_t>& keys,
                           const std::vector<std::uint32_t>& selectKeys) = 0;
  // The tree itself as the target of its posted messages (refresh, rebuild,
  // sort); the kit posts through TreeMessageTarget() (kit/ViewHooks.h).
  virtual platform::MessageTarget* TreeTarget() = 0;
  // A command chosen in a module's popup menu takes the tree's command path.
  virtual void RunMenuCommand(unsigned command) = 0;
  // Shows the kind's list in the right-hand column (the "Show" command).
  virtual void ShowTableFamily(int kind) = 0;
  // The parent of the modules' dialogs.
  virtual QWidget* MainWindow() const = 0;
};

// The program's tree from the moment it is made to the moment it goes; null
// only before start-up has built the main window and after it is destroyed.
CModuleHost* TheModuleHost();
// The tree registers itself as it is made and clears it as it goes.
void SetModuleHost(CModuleHost* host);
