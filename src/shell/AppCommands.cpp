#include "shell/AppCommands.h"

#include <map>

#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "store/ReplyWait.h"

namespace {

std::map<unsigned, CommandHandler>& Handlers() {
  static std::map<unsigned, CommandHandler> handlers;
  return handlers;
}

std::function<void()>& HidePopupsHook() {
  static std::function<void()> hook;
  return hook;
}

// The commands that only show (print, the check, the about box), touch the
// frame (tool bar, status bar) or close it (Exit, which ends the wait).
// Equipment and Tables change the view mode and with it what the replies
// awaited are for; Config on disconnect changes what a disconnection keeps;
// Document configuration reorders the tables: they all wait.
bool RunsDuringWait(unsigned id) {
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

// A command chosen while a reply is awaited, held with the wait's other
// posted messages and run after it (its enable rule looked at again then).
// lParam: 1 when the main window was open as it was chosen.
constexpr unsigned kHeldCommand = 0x0111;

class CHeldCommands : public store::CWaitHeldTarget {
 protected:
  void OnTargetMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override {
    // A main window closed since means the program is ending: nothing more runs.
    if (message != kHeldCommand || (lParam && !theApp().Frame)) return;
    OnCommand(static_cast<unsigned>(wParam));
  }
};

CHeldCommands& HeldCommands() {
  // Never destroyed: it must not go before the wait's list of held messages.
  static CHeldCommands* const target = new CHeldCommands;
  return *target;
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

bool IsRefusedDuringWait(unsigned id) { return store::IsWaitingForReply() && !RunsDuringWait(id); }

bool OnCommand(unsigned id) {
  if (!IsCommandEnabled(id)) return false;
  if (IsRefusedDuringWait(id)) {
    HeldCommands().OnMessage(kHeldCommand, id, theApp().Frame ? 1 : 0);  // held: the wait runs
    return true;
  }
  // A copy: the handler may replace itself (or every handler) while it runs.
  CommandHandler handler = Handlers().at(id);
  if (CommandHidesPopups(id) && HidePopupsHook()) HidePopupsHook()();
  handler();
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
