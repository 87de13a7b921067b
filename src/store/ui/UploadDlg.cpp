/*
 * Sends the stored items of one part to the PBX one at a time while a small modal dialog counts
 * them. DownloadToPbx writes the PBX generation, then runs the dialog, whose DoWork hands control
 * to SendStoredRecords; that walks the data memory, calls back into the dialog for the count and
 * closes it at the end. The first failure ends the walk and travels back as an UploadResult, kept
 * as the dialog's outcome for the caller.
 */
#include "store/ui/UploadDlg.h"

#include <cstdio>
#include <string>

#include "connection/LinkState.h"
#include "platform/Messages.h"
#include "kit/AppMessages.h"
#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/PbxFrames.h"
#include "store/PbxReplies.h"
#include "store/ReplyWait.h"
#include "store/ui/ReplyWaitLoop.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace store {

unsigned UploadResultTextId(UploadResult result) {
  switch (result) {
    case UploadResult::Done: return 0;
    case UploadResult::NotAcknowledged: return 574;  // Record saving failed!
    case UploadResult::Refused:
    case UploadResult::LinkLost: return 916;  // Connection to Pabx hang up!\nSaving not performed!
  }
  return 0;
}

// The tests run in this order, so combined flags act as one kind: 0x03 takes class 0x2D and turns
// down 0x31. Class 0x50 goes with no kind.
bool UploadTakesClass(unsigned kind, std::uint8_t cls) {
  if (kind & UPLOAD_PUBLIC_DIRECTORY) return cls == 0x2D;
  if (kind & UPLOAD_LEAST_COST_ROUTING) return cls == 0x31 || cls == 0x34;
  if (kind & UPLOAD_CONFIGURATION) return cls != 0x2D && cls != 0x31 && cls != 0x34 && cls != 0x50;
  return false;
}

namespace {

// Sends one item and, when the PBX acknowledges writes, waits for it.
UploadResult SendRecord(const CDataMemRec& rec) {
  const auto frame = BuildRequest(rec.Value(), rec.ValueLength(), 0, CMD_WRITE_ITEM, rec.Id(), rec.Token());
  if (!SendLocked(frame.data(), frame.size(), kUploadTimeoutMs)) return UploadResult::Refused;
  if (theApp().PbxGeneration < 2) {  // such PBXs do not acknowledge
    // No reply will come to end this exchange, so the lock taken by SendLocked is given back here;
    // kept, it would stand in the way of the next item.
    theApp().LinkLock.Release();
    return UploadResult::Done;
  }
  PbxReplyFlags& flags = ReplyFlags();
  switch (WaitForReply(flags.AckWaitEnded, flags.AckReceived)) {
    case WaitOutcome::Replied: return UploadResult::Done;
    case WaitOutcome::TimedOut: return UploadResult::NotAcknowledged;
    case WaitOutcome::LinkClosed:
    case WaitOutcome::WindowGone: break;
  }
  return UploadResult::LinkLost;
}

}  // namespace

UploadResult SendStoredRecords(unsigned kind, CDownload* dialog) {
  UploadResult result = UploadResult::Done;
  DataMemWalk walk;
  while (const CDataMemRec* rec = DataMem().Next(walk)) {
    if (!UploadTakesClass(kind, ClassOfToken(rec->Token()))) continue;
    result = SendRecord(*rec);
    // Leaves before the count, so a failed item never shows as sent.
    if (result != UploadResult::Done) break;
    if (dialog) dialog->CountRecord();
  }
  // Closed after success and failure alike, as DownloadToPbx stays in DoModal until the dialog
  // ends.
  if (dialog) dialog->Close();
  // Reported once, by the application after this upload has ended; nothing
  // stored is touched, so the save can be tried again.
  if (result != UploadResult::Done)
    platform::PostMessageTo(AppMessageTarget(), platform::WM_MESSAGE_BOX_ID, UploadResultTextId(result), 0);
  return result;
}

// ---- CDownload ----

CDownload::CDownload(unsigned kind, QWidget* parent) : CProgressDlg(parent), kind_(kind) {}

void CDownload::OnInitDialog() {
  SetTitleFromId(this, 1332);  // Save over Pabx
  unsigned textId = 0;
  switch (kind_) {
    case UPLOAD_CONFIGURATION: textId = 1205; break;       // Downloading configuration over Pabx...
    case UPLOAD_PUBLIC_DIRECTORY: textId = 1329; break;    // Downloading public directory over Pabx...
    case UPLOAD_LEAST_COST_ROUTING: textId = 1330; break;  // Downloading L.C.R. over Pabx...
  }
  if (textId) SetItemText(1184, LoadLangString(textId));
  ShowCount();
  CProgressDlg::OnInitDialog();
}

void CDownload::ShowCount() {
  SetItemText(1185, LoadLangString(1331) + ": " + std::to_string(recordsSent_));  // Records sent
}

void CDownload::CountRecord() {
  ++recordsSent_;
  ShowCount();
}

void CDownload::DoWork() {
  outcome_ = SendStoredRecords(kind_, this);
  // DownloadToPbx tests for this 1; the exact reason of a failure stays in outcome_.
  result_ = outcome_ == UploadResult::Done ? 1 : 0;
}

// When the generation write fails, no dialog opens and *result keeps the value the caller gave it.
[[nodiscard]] bool DownloadToPbx(unsigned kind, UploadResult* result) {
  if (!WriteNumberParam(TOKEN_PBX_GENERATION, ID_SYSTEM, theApp().PbxGeneration, connection::IsConnected()))
    return false;
  CDownload dialog(kind, WaitMainWindow());
  dialog.DoModal();
  if (result) *result = dialog.Outcome();
  return dialog.Result() == 1;
}

}  // namespace store
