#include "shell/AppCommands.h"

#include <map>
#include <optional>

#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "platform/IdleWork.h"
#include "shell/MainMenus.h"

namespace {

std::map<unsigned, CommandHandler>& Handlers() {
  static std::map<unsigned, CommandHandler> handlers;
  return handlers;
}

std::function<void()>& HidePopupsHook() {
  static std::function<void()> hook;
  return hook;
}

// The commands that only show (print, the check, the about box) or touch the
// frame (tool bar, status bar); Exit holds itself until the program is idle
// (the frame), so that its questions see the outcome of what was running.
// Equipment and Tables change the view mode and with it what the replies
// awaited are for; Config on disconnect changes what a disconnection keeps;
// Document configuration reorders the tables: they all wait.
bool RunsWhileBusy(unsigned id) {
  switch (id) {
    case kCmdPrint:
    case kCmdPrintPreview:
    case kCmdPrintSetup:
    case kCmdExit:
    case kCmdToolBar:
    case kCmdStatusBar:
    case kCmdCheckConfiguration:
    case kCmdAbout:
      return true;
    default:
      return false;
  }
}

void RunNow(unsigned id) {
  // A copy: the handler may replace itself (or every handler) while it runs.
  CommandHandler handler = Handlers().at(id);
  const unsigned configuration = platform::ConfigurationGeneration();
  {
    std::optional<platform::BusyScope> busy;
    if (!RunsWhileBusy(id)) busy.emplace(platform::BusyKind::Operation);
    if (CommandHidesPopups(id) && HidePopupsHook()) HidePopupsHook()();
    handler();
  }
  // A command that freed the configuration (New, Disconnect, a read, Save on
  // Pabx's read back, ...) was chosen before what the user chose during its
  // waits: those choices follow it onto the configuration it leaves.
  if (platform::ConfigurationGeneration() != configuration) platform::CarryHeldChoicesOver(configuration);
}

// A held command, once the program is idle: its enable rule is looked at
// again. A main window closed since means the program is ending: nothing
// more runs. A command the lost link has disabled is not carried out, and
// the end of the configuration tells the user so.
void RunHeld(unsigned id, bool hadFrame) {
  if (hadFrame && !theApp().Frame) return;
  if (IsCommandEnabled(id)) {
    RunNow(id);
  } else if (platform::ConfigurationEndHeld()) {
    platform::NoteChoiceDropped(CommandMenuText(id));
  }
}

}  // namespace

CommandHandler RegisterCommandHandler(unsigned id, CommandHandler handler) {
  auto& handlers = Handlers();
  CommandHandler previous;
  auto it = handlers.find(id);
  if (it != handlers.end()) {
    previous = std::move(it->second);
    handlers.erase(it);
  }
  if (handler) handlers.emplace(id, std::move(handler));
  return previous;
}

bool HasCommandHandler(unsigned id) { return Handlers().count(id) != 0; }

void SetHidePopupsHook(std::function<void()> hook) { HidePopupsHook() = std::move(hook); }

bool CommandHidesPopups(unsigned id) {
  switch (id) {
    case kCmdReadFile:
    case kCmdSaveFile:
    case kCmdNewConfiguration:
    case kCmdDisconnect:
    case kCmdRefresh:
    case kCmdReset:
    case kCmdSaveOnPbx:
    case kCmdUserProfile:
    case kCmdCheckConfiguration:
    case kCmdTableReset:
    case kCmdDateTime:
    case kCmdEquipment:
    case kCmdTables:
    case kCmdDiagnostic:
      return true;
    default:
      return false;
  }
}

bool IsHeldUntilIdle(unsigned id) { return !RunsWhileBusy(id) && platform::MustHoldNow(); }

bool OnCommand(unsigned id) {
  if (!IsCommandEnabled(id)) return false;
  if (IsHeldUntilIdle(id)) {
    const bool hadFrame = theApp().Frame != nullptr;
    platform::HoldUntilIdle([id, hadFrame] { RunHeld(id, hadFrame); }, CommandMenuText(id));
    return true;
  }
  RunNow(id);
  return true;
}

CommandContext CurrentCommandContext() {
  const CNexaloApp& app = theApp();
  CommandContext c;
  c.connected = connection::IsConnected();
  c.profileLevel = app.ProfileLevel;
  c.modifiedOffline = app.ModifiedOffline;
  c.configFilePath = app.ConfigFilePath;
  c.equipmentShown = app.EquipmentShown;
  c.diagnosticMode = app.DiagnosticMode;
  return c;
}

bool CommandRuleAllows(unsigned id, const CommandContext& c) {
  switch (id) {
    case kCmdConnect:
      return !c.connected;
    case kCmdDisconnect:
    case kCmdRefresh:
      return c.connected;
    case kCmdReset:
    case kCmdTableReset:
    case kCmdDateTime:
      return c.connected && c.profileLevel > 0;
    case kCmdSaveOnPbx:
      return !c.connected && c.profileLevel > 0 && (c.modifiedOffline != 0 || !c.configFilePath.empty());
    case kCmdEquipment:
      return !(c.equipmentShown != 0 && c.diagnosticMode == 0);
    case kCmdTables:
      return c.equipmentShown != 0;
    case kCmdDiagnostic:
      return c.connected && c.diagnosticMode == 0;
    default:
      return true;
  }
}

bool IsCommandEnabled(unsigned id) {
  return HasCommandHandler(id) && CommandRuleAllows(id, CurrentCommandContext());
}

bool IsCommandChecked(unsigned id) {
  return id == kCmdConfigOnDisconnect && theApp().KeepConfigOnDisconnect != 0;
}

void ResetCommandHandlers() {
  Handlers().clear();
  HidePopupsHook() = nullptr;
}
