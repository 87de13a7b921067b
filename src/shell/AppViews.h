#pragma once
// Switching the right-hand column of the main frame between the table list
// and the equipment view, and the application's commands that do it
// (Equipment, Tables) together with the "Config on disconnect" switch.
#include "kit/ViewHooks.h"


// Removes the marks of every view-mode menu, shows the equipment view in the
// right-hand column (EquipmentShown = 1) and sets the program's name as title.
void ShowEquipment();
// Shows the table list of SelectedTableKind: asks for the company first when
// the chosen view of extensions or trunk numbers is a per-company one and
// there are several companies; EquipmentShown and DiagnosticMode = 0; the
// title is TitleText; TableFamily = SelectedTableKind with its view-mode mark;
// asks the tree to refresh that table (0x8003).
void ShowTables();
// TableFamily = kind; removes the marks of the other families; ShowTables.
void ShowTableFamily(int kind);

// The commands handled here.
void OnConfigOnDisconnect();
void OnEquipment();
void OnTables();

// Registers the handlers of "Config on disconnect", "Equipment" and "Tables".
void InstallViewCommands();

// The logical drawing height the equipment view gets from Equipment and Diagnostic.
inline constexpr int kEquipmentDrawingHeight = 650;
