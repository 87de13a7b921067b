#pragma once
// The main menu as tables: menu 128 (English) and menu 315 (Italian) carry the
// same command ids in the same places, each with its own texts; the
// accelerators; and the prompt text (a string id) of every command, shown in
// the status bar while a menu item or toolbar button is pointed at and used as
// the button's tool tip.
#include <cstddef>
#include <span>
#include <string>

inline constexpr unsigned kEnglishMenuId = 128;
inline constexpr unsigned kItalianMenuId = 315;

// One item of a popup; command id 0 is a separator.
struct MenuItemDef {
  unsigned commandId;
  const char* english;
  const char* italian;
};

struct MenuPopupDef {
  const char* english;
  const char* italian;
  std::span<const MenuItemDef> items;
};

// The popups of the menu bar, left to right.
std::span<const MenuPopupDef> MainMenuDefs();

// Keyboard accelerators (table 128), in Qt's portable key notation.
struct AcceleratorDef {
  unsigned commandId;
  const char* keys;
};
std::span<const AcceleratorDef> MainAccelerators();

// The command's menu item as the user reads it, in the language in use: no
// mnemonic mark, no accelerator. Empty for a command not in the menus.
std::string CommandMenuText(unsigned commandId);

// The string id of a command's prompt; 0 for a command without one.
unsigned CommandPromptId(unsigned commandId);
// The prompt shown when nothing is pointed at.
inline constexpr unsigned kIdlePromptId = 57345;
// A tool tip holds at most this many characters of the prompt.
inline constexpr std::size_t kToolTipMaxChars = 79;
