#pragma once
// The view-mode menus of the three table families that have several views:
// extensions (table kind 0), call groups (1) and trunk numbers (3). Each family
// has its command ids in menu order, a current item (the view the list shows
// for that family) and a check mark per item. The navigation tree shows these
// menus; the application moves their marks when the right-hand column switches.
#include <span>

inline constexpr int kExtensionFamily = 0;
inline constexpr int kGroupFamily = 1;
inline constexpr int kTrunkNumberFamily = 3;

// The view-mode command ids of a family; empty for any other kind.
std::span<const unsigned> ViewModeItems(int kind);
bool HasViewModeMenu(int kind);

// The family's current item (its first item until another is chosen); 0 for
// a kind without a view-mode menu.
unsigned CurrentViewModeItem(int kind);
// Makes `commandId` the family's current item; false (nothing changed) when
// it is not one of the family's items.
bool SetCurrentViewModeItem(int kind, unsigned commandId);

bool IsViewModeItemChecked(int kind, unsigned commandId);

// Removes the marks of every family that is not TableFamily, or of every
// family when `all` is set.
void UncheckTableMenus(bool all);
// Marks the current item of TableFamily's menu (and only that item of it);
// nothing for a family without a view-mode menu.
void CheckFamilyMenuItem();

// The table list now holds the rows of `kind`: while the tables are shown
// (not the diagnostic view) it is the table shown, TableFamily.
void NoteListShows(int kind);

// Every family back to its first item, no marks (a new program, tests).
void ResetViewModeMenus();
