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

// The commands that only show, touch the frame or close it.
bool RunsDuringWait(unsigned id) {
  switch (id) {
    case kCmdPrint:
    case kCmdPrintPreview:
    case kCmdPrintSetup:
    case kCmdExit:
    case kCmdToolBar:
    case kCmdStatusBar:
    case kCmdConfigOnDisconnect:
    case kCmdEquipment:
    case kCmdTables:
    case kCmdDocumentConfiguration:
    case kCmdCheckConfiguration:
    case kCmdAbout:
      return true;
    default:
      return false;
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

bool IsRefusedDuringWait(unsigned id) { return store::IsWaitingForReply() && !RunsDuringWait(id); }

bool OnCommand(unsigned id) {
  if (!IsCommandEnabled(id) || IsRefusedDuringWait(id)) return false;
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
