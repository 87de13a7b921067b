#pragma once
// The commands of the menus, the main toolbar and the accelerators: their ids
// (shell/CommandIds.h), one dispatcher from command id to handler, and the
// enable rules.
//
// The handlers belong to the parts of the program that do the work (connect,
// files, reset, ...); each registers its own. A command without a handler is
// shown disabled, so the menu is complete from the start.
#include <functional>
#include <string>

#include "shell/CommandIds.h"

// ---- The dispatcher ----
using CommandHandler = std::function<void()>;

// Installs the handler of a command, replacing the one before; an empty
// handler removes it. Returns the handler it replaces.
CommandHandler RegisterCommandHandler(unsigned id, CommandHandler handler);
bool HasCommandHandler(unsigned id);

// Runs the command when it is enabled: first, for the commands that work on
// the configuration or the link, hides the live monitors (the hook below),
// then calls the handler. False when the command has no handler or its enable
// rule refuses it now (a toolbar or accelerator may lag behind the state).
// While the program is busy (IsHeldUntilIdle) the command is held instead and
// true returned: it runs once the program is idle again, after what was
// chosen before it, when its enable rule still allows it then.
bool OnCommand(unsigned id);

// Whether a command chosen now is held until the program is idle
// (platform/IdleWork.h): a reply is awaited, a modal window or question box
// is open, another command runs, or earlier choices still wait. A command run
// from inside such a wait would change what the PBX is not told of, start a
// second exchange or free records still in use: every command is held then
// but those that only show (print, the check, the about box) or touch the
// frame (tool bar, status bar). The tables' own menu commands (Add, Erase,
// Modify, ...) are held the same way (the tree). Exit asks its questions once
// the program is idle (the frame holds it).
bool IsHeldUntilIdle(unsigned id);

// Hides the port and ping monitors; installed by the monitors' owner.
void SetHidePopupsHook(std::function<void()> hook);
// True for the commands before whose handler the monitors are hidden.
bool CommandHidesPopups(unsigned id);

// ---- Enable rules ----
// The state the rules look at.
struct CommandContext {
  bool connected = false;
  int profileLevel = 0;
  int modifiedOffline = 0;
  std::string configFilePath;
  int equipmentShown = 0;
  int diagnosticMode = 0;
};
// The state now: the link and the application object.
CommandContext CurrentCommandContext();

// The enable rule of a command alone (without looking at its handler);
// commands without a rule are always enabled.
bool CommandRuleAllows(unsigned id, const CommandContext& context);
// Enabled: a handler is registered and the rule allows it now.
bool IsCommandEnabled(unsigned id);
// The check mark of a command the application owns: "Config on disconnect"
// while KeepConfigOnDisconnect is set. Marks of the frame's own switches
// (tool bar, status bar) are the frame's.
bool IsCommandChecked(unsigned id);

// Removes every handler and hook (tests, and a frame that goes away).
void ResetCommandHandlers();
