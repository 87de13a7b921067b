#pragma once
// The application's commands that open the small shell dialogs: Language,
// User profile, and the request for a higher profile (0x8007) that the tree
// posts when the User profile may not open a table or its menu.
#include "platform/Messages.h"

// Language (32866): the language dialog.
void OnLanguage();
// User profile (32779): the profile dialog; OK rebuilds the tree with
// Extensions shown (0x8004 with 1).
void OnUserProfile();
// 0x8007 (table kind, 1 opening an item / 0 a menu): the profile dialog; after
// OK a User still may open only extensions and the public directory (else
// message 1140), every other case continues through 0x8008 to the tree.
void OnNeedProfile(platform::WPARAM kind, platform::LPARAM open);

// Registers the two commands and the 0x8007 handler.
void InstallDialogCommands();
