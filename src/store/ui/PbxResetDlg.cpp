#include "store/ui/PbxResetDlg.h"

#include <QLabel>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "kit/ViewHooks.h"
#include "platform/ui/WaitCursor.h"
#include "store/PbxFrames.h"
#include "store/PbxReplies.h"
#include "store/ui/ReloadDlg.h"
#include "store/ReplyWait.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace store {

std::function<void()>& ResetLinkLostHook() {
  static std::function<void()> hook;
  return hook;
}

std::function<bool()>& AcceptUnsentLossHook() {
  static std::function<bool()> hook;
  return hook;
}

CResetMode::CResetMode(int disconnect, QWidget* parent) : platform::Dialog(parent), disconnect_(disconnect) {
  auto* layout = new QVBoxLayout(Body());
  layout->addWidget(AddRadio(1413));
  layout->addWidget(AddRadio(1414));
  layout->addWidget(AddRadio(1415));
  timePicker_ = new QTimeEdit(Body());
  RegisterControl(1419, timePicker_);
  layout->addWidget(timePicker_);
  layout->addWidget(AddLabel(1184));
  layout->addWidget(AddLabel(1185));
  AddOkCancel();
}

void CResetMode::OnInitDialog() {
  SetTitleFromId(this, 906);                          // Pabx reset
  SetItemText(1413, LoadLangString(907));             // Now
  SetItemText(1414, LoadLangString(908));             // Postponed
  SetItemText(1415, LoadLangString(1285));            // At time
  SetItemText(platform::IDOK, LoadLangString(909));   // Reset
  SetItemText(platform::IDCANCEL, LoadLangString(384));
  SetItemText(1184, LoadLangString(910));  // If you confirm the immediate Pabx's reset
  SetItemText(1185, LoadLangString(911));  // the user will be automatically disconnected.
  timePicker_->setDisplayFormat("HH:mm");
  EnableControl(1419, false);
  CheckButton(1413, platform::BST_CHECKED);
}

void CResetMode::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::Clicked && (id == 1413 || id == 1414 || id == 1415))
    EnableControl(1419, id == 1415);
  platform::Dialog::OnCommand(id, notice);
}

bool CResetMode::SendReset() {
  int mode = RESET_NOW;
  std::uint16_t argument = 0;
  if (IsButtonChecked(1413) == platform::BST_CHECKED) {
    mode = RESET_NOW;
  } else if (IsButtonChecked(1414) == platform::BST_CHECKED) {
    mode = RESET_POSTPONED;
  } else if (IsButtonChecked(1415) == platform::BST_CHECKED) {
    mode = RESET_AT_TIME;
    const QTime time = timePicker_->time();
    const int hour = time.isValid() ? time.hour() : 255;
    const int minute = time.isValid() ? time.minute() : 255;
    argument = MakeKey(static_cast<std::uint32_t>(hour), static_cast<std::uint32_t>(minute));
  }
  // An immediate reset ends the link, and with it the changes the PBX never
  // received: No sends nothing and keeps both.
  if (mode == RESET_NOW && disconnect_ && !unsentLossAsked_)
    if (const auto& accept = AcceptUnsentLossHook(); accept && !accept()) return false;
  const auto frame = BuildRequest(nullptr, 0, static_cast<std::uint16_t>(mode), CMD_RESET_PBX, argument, 0);
  if (!SendLocked(frame.data(), frame.size(), 0)) {
    // Nothing was sent: the pending reset and the phones to reset stay, and
    // the user is told.
    MessageBoxId(1091, false);  // Connection to Pabx hang up!
    return false;
  }
  CNexaloApp& app = theApp();
  app.ResetPending = 0;
  app.PhoneResetList.clear();
  app.UpdateResetToolbar();
  if (mode == RESET_NOW && disconnect_) {
    if (const auto& hook = ResetLinkLostHook()) {
      hook();
    } else {
      connection::Disconnect();
      MessageBoxOkId(1745);  // Pabx is being reset. You will be able to connect again later.
      PostTreeRebuildMessage(1);
    }
  }
  return true;
}

void CResetMode::OnOK() {
  sent_ = platform::UnderWaitCursor([&] { return SendReset(); });
  EndDialog(sent_ ? platform::IDOK : platform::IDCANCEL);
}

}  // namespace store
