// Every fixture test starts with no command handlers or hooks of the shell,
// fresh view-mode menus and no link.
#include "connection/LinkState.h"
#include "shell/AppCommands.h"
#include "shell/AppMessages.h"
#include "shell/AppStartup.h"
#include "shell/AppViews.h"
#include "shell/SplitterFrame.h"
#include "shell/ViewModeMenus.h"
#include "support/AppFixture.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {
const bool kRegistered = [] {
  testsupport::AddStateReset([] {
    ResetCommandHandlers();
    ResetAppMessageHandlers();
    ResetViewModeMenus();
    ViewHooks() = {};
    FrameHooks() = {};
    connection::ResetLinks();
    StartupHooks() = {};
  });
  return true;
}();
}  // namespace
