#include "LinkStateReset.h"

#include "connection/LinkState.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "shell/AppMessages.h"
#include "shell/AppViews.h"
#include "shell/FileCommands.h"
#include "shell/LinkSupervision.h"
#include "shell/SplitterFrame.h"
#include "store/DataMem.h"
#include "store/PbxLinkWindow.h"
#include "store/PbxReplies.h"
#include "store/PbxRequests.h"
#include "store/ui/PbxResetDlg.h"
#include "store/ProgrammingLink.h"
#include "store/ui/ReloadDlg.h"
#include "store/ReplyWait.h"
#include "store/ui/SaveSelDlg.h"

namespace testsupport {

void ResetLinkState() {
  connection::ResetLinks();
  store::ResetPbxReplies();
  store::ResetPbxRequests();
  store::ResetReplyWait();
  store::ResetLinkDialogHooks();
  store::LinkLostHook() = nullptr;
  store::ResetLinkLostHook() = nullptr;
  store::SaveSelHooks() = {};
  store::PbxLinkWindow().ResetAssembler();
  ResetFileCommandHooks();
  ResetCommandHandlers();
  ResetAppMessageHandlers();
  ResetLinkSupervision();
  FrameHooks() = {};
  ViewHooks() = {};
  platform::Dialog::ClearModalHooks();
  DataMem().Clear();
}

}  // namespace testsupport
