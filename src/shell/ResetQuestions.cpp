#include "shell/ResetQuestions.h"

#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "ip/ui/PhoneResets.h"
#include "store/ui/PbxResetDlg.h"
#include "store/ReplyWait.h"
#include "store/ui/ReplyWaitLoop.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr unsigned kResetPbxQuestionId = 1203;  // ... effective only after pabx's reset. Do you want to reset pabx?

void AskWhileConnected(UnsentLoss unsent) {
  // Off line there is no PBX to reset.
  if (!connection::IsConnected()) return;
  CNexaloApp& app = theApp();
  const bool resetPbx = app.ResetPending && YesNoBoxId(kResetPbxQuestionId, true);
  // A box closed by a lost link is no answer: with the link gone nothing
  // more is asked.
  if (!connection::IsConnected()) return;
  if (resetPbx) {
    store::CResetMode dialog(1, store::WaitMainWindow());
    if (unsent == UnsentLoss::Asked) dialog.SetUnsentLossAsked();
    dialog.DoModal();
    // A PBX reset restarts the phones too.
    app.PhoneResetList.clear();
  } else if (!app.PhoneResetList.empty()) {
    ResetIpPhones();
  }
}

}  // namespace

void AskResets(UnsentLoss unsent) {
  AskWhileConnected(unsent);
  theApp().UpdateResetToolbar();
}
