#pragma once
// Connects the subsystems to each other at start-up: the store's setters to
// the programming link, the link's messages to its window, the dial-up
// hang-up to the disconnection, and the request wait to the main window.
#include "shell/CommandHandlers.h"

class QWidget;

// Gives the core its Qt hosts: the INI settings store, the program starter,
// the name look-up, the wake-up of the posted messages and the reply wait's
// event loop. First thing after the QApplication exists.
void InstallQtHosts();
// Wires the program: the main window that start-up builds (and wires once it
// is built), the store's setters to the programming link, the link's
// messages to its window, the dial-up hang-up, the reload and clock dialogs
// and the link supervision. Start-up calls it before the main window exists;
// ResetProgramState() ends with it, so tests run this same wiring.
void WireProgram();
// The main window's part of the wiring: the reply wait's window and the tree
// that receives the refresh and rebuild requests (null when it is gone).
void WireMainWindow(QWidget* frame);
