/*
 * Gathers the registrations of the command groups into one call and adds the document command,
 * whose handler is registered here directly.
 */
#include "shell/CommandHandlers.h"

#include "document/ui/DocumentCommand.h"
#include "shell/AppCommands.h"
#include "shell/AppViews.h"
#include "shell/ConsistencyCheck.h"
#include "shell/DialogCommands.h"
#include "shell/FileCommands.h"
#include "shell/PbxCommands.h"

void InstallCommandHandlers() {
  InstallViewCommands();
  InstallFileCommands();
  InstallCheckCommands();
  InstallDialogCommands();
  InstallPbxCommands();
  RegisterCommandHandler(kCmdDocumentConfiguration, OnDocumentConfiguration);
}
