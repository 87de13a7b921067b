#include "shell/AppWiring.h"
#include "store/ConfigImage.h"

#include "connection/ui/ConnMode.h"
#include "platform/ui/QtMessagePump.h"
#include "platform/ui/QtSettingsStore.h"
#include "connection/LinkState.h"
#include "connection/ui/RasDial.h"
#include "shell/AppViews.h"
#include "shell/ConsistencyCheck.h"
#include "shell/DialogCommands.h"
#include "shell/LinkSupervision.h"
#include "shell/PbxCommands.h"
#include "shell/FileCommands.h"
#include "shell/Tree.h"
#include "store/ui/DateTimeDlg.h"
#include "store/PbxLinkWindow.h"
#include "store/ui/ReloadDlg.h"
#include "store/ProgrammingLink.h"
#include "store/ReplyWait.h"
#include "store/ui/ReplyWaitLoop.h"

// The file commands reach the configuration image owned by the tree.
static void WireFileCommandsToTree() {
  FileCommandHookTable& hooks = FileCommandHooks();
  hooks.destroyTables = [] {
    if (CTree* tree = TheTree()) tree->DestroyTables();
  };
  hooks.resetConfiguration = [] {
    if (CTree* tree = TheTree()) tree->ResetConfiguration();
  };
  hooks.resetBeforeLoad = [] {
    if (CTree* tree = TheTree()) tree->ResetBeforeLoad();
  };
  hooks.clearImagePart = [](int kind) {
    CTree* tree = TheTree();
    if (!tree) return;
    if (kind == 2) tree->Module(TK_PUBLIC_DIRECTORY)->RemoveAll();
    if (kind == 3) tree->Module(TK_LEAST_COST_ROUTING)->RemoveAll();
  };
  hooks.systemName = []() -> std::string {
    if (CTree* tree = TheTree()) return TheConfigImage().system.record.name;
    return {};
  };
}

// The link dialogs (reload, upload, reset) reach the same image.
static void WireLinkDialogsToTree() {
  store::ConfigImageHooks& hooks = store::LinkDialogImageHooks();
  hooks.destroyTables = [] {
    if (CTree* tree = TheTree()) tree->DestroyTables();
  };
  hooks.resetBeforeLoad = [] {
    if (CTree* tree = TheTree()) tree->ResetBeforeLoad();
  };
  hooks.resetConfiguration = [] {
    if (CTree* tree = TheTree()) tree->ResetConfiguration();
  };
  hooks.removePublicDirectory = [] {
    if (CTree* tree = TheTree()) tree->Module(TK_PUBLIC_DIRECTORY)->RemoveAll();
  };
  hooks.treeTarget = []() -> platform::MessageTarget* { return TheTree(); };
}

void InstallQtHosts() {
  static platform::QtSettingsStore settings;
  platform::SetSettingsStore(&settings);
  platform::InstallQtMessagePump();
  store::InstallQtWaitHost();
}

void WireSubsystems() {
  store::InstallProgrammingLink();
  connection::SetProgrammingLinkTarget(&store::PbxLinkWindow());
  connection::SetDialUpHangUp([] { RasHangUpConnection(); });
  WireFileCommandsToTree();
  store::InstallReloadHooks();
  store::InstallDateTimeHooks();
  WireLinkDialogsToTree();
  InstallLinkSupervision();
}

void WireMainWindow(QWidget* frame) {
  store::SetWaitMainWindow(frame);
  // The tree of the main window receives the refresh and rebuild requests.
  ViewHooks().tree = frame ? TheTree() : nullptr;
}

void InstallCommandHandlers() {
  InstallViewCommands();
  InstallFileCommands();
  InstallCheckCommands();
  InstallDialogCommands();
  InstallPbxCommands();
}
