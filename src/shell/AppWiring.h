#pragma once
// Connects the subsystems to each other at start-up: the store's setters to
// the programming link, the link's messages to its window, the dial-up
// hang-up to the disconnection, and the request wait to the main window.
class QWidget;

// Gives the core its Qt hosts: the INI settings store, the program starter,
// the name look-up, the wake-up of the posted messages and the reply wait's
// event loop. First thing after the QApplication exists.
void InstallQtHosts();
// Before the main window exists.
void WireSubsystems();
// Once the main window exists (null when it is gone).
void WireMainWindow(QWidget* frame);
// Registers the handlers of the application's commands (the frame calls it
// when it builds its menus).
void InstallCommandHandlers();
