#pragma once
// Delivers the program's posted messages from Qt's event loop: every post
// wakes the loop, which drains the queue on the user-interface thread.
namespace platform {

// Installs the wake-up (the QApplication must exist).
void InstallQtMessagePump();

}  // namespace platform
