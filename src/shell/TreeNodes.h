#pragma once
// Roots and leaves of the navigation tree as the table modules build them.
class CTableModule;
class QTreeWidgetItem;

// Appends the module's root (text of `rootStringId`) at the end of the tree's
// top level: resets the module's selected indices, hands it the kind's root
// and leaf menus when `withMenus` is set, and with `select` makes the kind
// current. Null when there is no tree.
QTreeWidgetItem* InsertTableRoot(CTableModule& module, unsigned rootStringId, bool withMenus, bool select);
// Deletes the kind's leaves (items and records) and returns its root item, to
// which the module then adds its new leaves.
QTreeWidgetItem* ClearTableLeaves(int kind);
