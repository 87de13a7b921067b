#pragma once
// Popup menus described by tables of rows: the root and leaf menus of the
// table modules, and the view-mode submenus with a check mark on the current
// view.
#include <cstddef>
#include <span>

class QMenu;

// One row of a popup menu: a separator, or a command with its text.
struct PopupMenuItem {
  int separator = 0;  // non-zero: a separator whatever the other fields
  unsigned command = 0;
  unsigned stringId = 0;
};

// One row of a menu with a check mark.
struct MenuCommandItem {
  unsigned command = 0;
  unsigned stringId = 0;
};

// The string id of the view-mode submenu's title.
constexpr unsigned IDS_VIEW_MODE = 106;

// Empties the menu, then appends the rows in order (texts in the current
// language).
void RebuildPopupMenu(QMenu* menu, std::span<const PopupMenuItem> rows);
// Empties the menu, appends every row as a checkable command and puts the
// check mark on the row at `marked`; returns that row's command (0 when the
// index is out of range, and no mark).
unsigned BuildCheckedPopupMenu(QMenu* menu, std::span<const MenuCommandItem> rows, int marked);
// Appends the submenu as the entry "View mode".
void AppendViewModeMenu(QMenu* menu, QMenu* submenu);
// The action of a command in the menu (its submenus included), or null.
class QAction* FindMenuCommand(QMenu* menu, unsigned command);
