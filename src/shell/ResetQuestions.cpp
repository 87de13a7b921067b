#include "shell/ResetQuestions.h"

#include "kit/NexaloApp.h"
#include "ip/ui/PhoneResets.h"
#include "store/ui/PbxResetDlg.h"
#include "store/ReplyWait.h"
#include "store/ui/ReplyWaitLoop.h"
#include "ui_helpers/LangTexts.h"

namespace {
constexpr unsigned kResetPbxQuestionId = 1203;  // ... effective only after pabx's reset. Do you want to reset pabx?
}  // namespace

void AskResets() {
  CNexaloApp& app = theApp();
  if (app.ResetPending && YesNoBoxId(kResetPbxQuestionId, true)) {
    store::CResetMode dialog(1, store::WaitMainWindow());
    dialog.DoModal();
    // A PBX reset restarts the phones too.
    app.PhoneResetList.clear();
  } else if (!app.PhoneResetList.empty()) {
    ResetIpPhones();
  }
  app.UpdateResetToolbar();
}
