/*
 * Runs the check, write and refresh cycle shared by the create and modify dialogs. OK passes
 * through ApplyChanges, then either closes or proposes the next record; a failed setter is
 * remembered so that DoModalOver can stop the opener too.
 */
#include "kit/RecordDialog.h"

#include <QAbstractButton>

#include "kit/SetterStop.h"
#include "ui_helpers/ui/LangTextCtrls.h"

CRecordDialog::CRecordDialog(bool creation, RecordRefresh refresh, QWidget* parent)
    : platform::Dialog(parent), creation_(creation), refresh_(std::move(refresh)) {
  AddOkCancel();
  SetOkCancelTexts(ControlAs<QAbstractButton>(platform::IDOK), ControlAs<QAbstractButton>(platform::IDCANCEL),
                   creation_);
}

void CRecordDialog::OnOK() {
  if (!creation_ && !HasChanges()) {
    EndDialog(platform::IDOK);
    return;
  }
  if (!ApplyChanges()) return;
  if (!creation_) {
    EndDialog(platform::IDOK);
    return;
  }
  ShowSummary();
  ProposeNext();
}

bool CRecordDialog::ApplyChanges() {
  if (!AcceptsTypedTexts() || !Validate()) return false;
  std::vector<std::uint32_t> keys;
  // Cleared before each write, since the dialog may still be open after an earlier refusal.
  writeRefused_ = false;
  if (!Write(keys)) {
    if (writeRefused_) return false;  // the dialog stays open with its edits
    writeFailed_ = true;
    StopAfterFailedSetter(*this);
    return false;
  }
  if (refresh_) refresh_(keys);
  return true;
}

int CRecordDialog::DoModalOver(platform::Dialog& opener) {
  const int result = DoModal();
  // Read only after the modal loop has ended, when the flag is final.
  if (writeFailed_) StopAfterFailedSetter(opener);
  return result;
}
