#pragma once
// The upload of one part of the stored configuration to the PBX during a save
// on the PBX: every item of the part is written with 0xFF02 and, from PBX
// generation 2 on, acknowledged one by one, inside a small progress dialog
// that counts the records sent.
//
// An upload stops at the first item that is refused (no link, or another
// reply awaited), loses its link or is not acknowledged: the data memory and
// the configuration image stay as they are, the failure is reported once
// (message 0x800D to the application with the text to show) and the caller
// stops the save.
#include <cstdint>

#include "store/ui/ReloadDlg.h"

namespace store {

// Kinds of upload (the part flags of a save on the PBX).
constexpr std::uint8_t UPLOAD_CONFIGURATION = 0x01;
constexpr std::uint8_t UPLOAD_PUBLIC_DIRECTORY = 0x02;
constexpr std::uint8_t UPLOAD_LEAST_COST_ROUTING = 0x04;

constexpr unsigned kUploadTimeoutMs = 8000;

enum class UploadResult {
  Done,             // every item of the part was sent (and acknowledged)
  Refused,          // a send was refused: no link, or another reply awaited
  LinkLost,         // the link went away while an acknowledge was awaited
  NotAcknowledged,  // the acknowledge did not come in time
};

// String id of the text that reports a result (0 for Done).
unsigned UploadResultTextId(UploadResult result);

// True when an item of class `cls` (token >> 8) belongs to the upload of
// `kind`: bit 0x02 the public directory alone; else bit 0x04 least-cost
// routing (carriers, dialling codes, scales of charges); else bit 0x01
// everything else but the error messages; no bit nothing.
bool UploadTakesClass(unsigned kind, std::uint8_t cls);

class CDownload;

// Walks the data memory and sends every item of the kind; closes the dialog
// (when given) at the end. A failure is posted to the application (0x800D).
UploadResult SendStoredRecords(unsigned kind, CDownload* dialog);

class CDownload : public CProgressDlg {
 public:
  explicit CDownload(unsigned kind, QWidget* parent = nullptr);

  unsigned Kind() const { return kind_; }
  UploadResult Outcome() const { return outcome_; }
  // One more record sent: "Records sent: n" in text 1185.
  void CountRecord();

 protected:
  void OnInitDialog() override;
  void DoWork() override;

 private:
  void ShowCount();

  unsigned kind_;
  int recordsSent_ = 0;
  UploadResult outcome_ = UploadResult::Done;
};

// Writes the PBX generation item first (so the PBX receives it before the
// rest), then runs the upload dialog of `kind`. False when that write or the
// upload failed; `result` (when given) says how the upload ended.
bool DownloadToPbx(unsigned kind, UploadResult* result = nullptr);

}  // namespace store
