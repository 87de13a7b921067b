/*
 * Puts the program's shared state back to its starting condition within the running process. Data,
 * links, hooks and handler tables are emptied first, then WireProgram connects the parts again.
 * The wiring has to come last, because the resets would wipe hooks and handlers registered before
 * them.
 */
#include "shell/ProgramState.h"

#include "connection/LinkState.h"
#include "rules/ExtensionDelete.h"
#include "rules/ExtensionLinks.h"
#include "platform/IdleWork.h"
#include "platform/Texts.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "kit/AppMessages.h"
#include "shell/AppStartup.h"
#include "shell/AppWiring.h"
#include "shell/AppViews.h"
#include "shell/ConfigFileChooser.h"
#include "shell/LinkSupervision.h"
#include "kit/NexaloApp.h"
#include "rules/PhoneReminders.h"
#include "shell/SplitterFrame.h"
#include "kit/ViewModeMenus.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/PbxLinkWindow.h"
#include "store/PbxReplies.h"
#include "store/PbxRequests.h"
#include "store/PbxStatus.h"
#include "store/ProgrammingLink.h"
#include "store/ReplyWait.h"
#include "store/ui/PbxResetDlg.h"
#include "store/ui/ReplyWaitLoop.h"
#include "store/ui/SaveSelDlg.h"
#include "ui_helpers/ui/PageHelpers.h"

void ResetProgramState() {
  // The application, the configuration state and the image.
  theApp().ResetState();
  DataMem().Clear();
  TheConfigImage().phoneBoxes.ResetSort();
  platform::SetExtraTexts({});
  platform::ResetIdleWork();

  // The links, the requests and replies, the reply wait.
  connection::ResetLinks();
  store::ResetPbxReplies();
  store::ResetPbxRequests();
  store::ResetReplyWait();
  store::ResetWaitWindows();
  // While this hook is null, a poll step that finds the link lost just stops polling, since
  // EndLostLink tests the hook before calling it.
  store::LinkLostHook() = nullptr;
  store::ResetLinkLostHook() = nullptr;
  store::AcceptUnsentLossHook() = nullptr;
  // The start of a half-received frame would otherwise be joined to the next link's first reply.
  store::PbxLinkWindow().ResetAssembler();
  store::ThePbxStatusBlock().Clear();
  // Drops the check and problem-text callbacks that InstallPbxCommands sets.
  store::SaveSelHooks() = {};
  ResetLinkSupervision();

  // The main window's commands, messages, menus and views.
  ResetCommandHandlers();
  ResetAppMessageHandlers();
  ResetViewModeMenus();
  FrameHooks() = {};
  // An emptied hook is skipped, not called, where the caller tests it first, as OnDiagnostic does
  // with setEquipmentDrawingHeight.
  ViewHooks() = {};
  StartupHooks() = {};
  SetResetToolbarUpdater(nullptr);
  SetConfigFileDialogHook(nullptr);
  platform::Dialog::ClearModalHooks();

  // Wired again as start-up wires the program.
  WireProgram();
}
