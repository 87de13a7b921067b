#pragma once
// The buttons of the main toolbar (resource 128) and of the reset toolbar
// (resource 317, one button), and the icons of the commands.
#include <array>
#include <span>

class QIcon;
class QToolBar;
class CCommandActions;

// Command ids from left to right; 0 is a separator.
std::span<const unsigned> MainToolbarButtons();
std::span<const unsigned> ResetToolbarButtons();

// The icon of a command (a standard icon of the style); null when none.
QIcon CommandIcon(unsigned commandId);

// Adds the buttons (and separators) to the toolbar, sharing the commands' actions.
void FillToolbar(QToolBar* toolbar, std::span<const unsigned> buttons, CCommandActions& actions);
