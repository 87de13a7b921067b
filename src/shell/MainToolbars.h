#pragma once
// The buttons of the main toolbar (resource 128) and of the reset toolbar
// (resource 317, one button); the icons of the commands are
// shell/CommandIcons.h.
#include <array>
#include <span>

#include "shell/CommandIcons.h"

class QToolBar;
class CCommandActions;

// Command ids from left to right; 0 is a separator.
std::span<const unsigned> MainToolbarButtons();
std::span<const unsigned> ResetToolbarButtons();

// Adds the buttons (and separators) to the toolbar, sharing the commands' actions.
void FillToolbar(QToolBar* toolbar, std::span<const unsigned> buttons, CCommandActions& actions);
