#pragma once
// The user interface's side of the nested reply wait (store/ReplyWait.h): a
// Qt event loop to wait in, and the holding back of user input and timers of
// the windows that were open before the wait (other than the main window), of
// the main window's views and of the equipment view, delivered after the
// outermost wait. Windows opened during the wait (message boxes) work
// normally.
#include <functional>

class QWidget;

namespace store {

// Installs the Qt wait host (the QApplication must exist).
void InstallQtWaitHost();

// The main window, set by the frame while it exists (null: no window
// restriction). Its own input (menus, tool bars, accelerators) and timers are
// served during a wait; the input of its views (the central widget) is held.
void SetWaitMainWindow(QWidget* window);
QWidget* WaitMainWindow();

// The equipment view and its click action (point relative to the view), for
// waits that forward left clicks on the view.
using ClickAtHook = std::function<void(int x, int y)>;
void SetWaitEquipmentView(QWidget* view, ClickAtHook clickAt);

// Back to no main window, no equipment view and nothing held.
void ResetWaitWindows();

}  // namespace store
