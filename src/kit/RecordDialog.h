#pragma once
// The base of the dialogs that create or modify one record at a time.
//
// Creation mode ("Create" and "Exit"): Create checks the fields, writes the
// record, refreshes the view that lists it with the new record selected,
// shows the dialog's summary of what it created and stays open with the
// next record proposed. Exit closes.
// Modification mode ("OK" and "Cancel"): OK checks the fields, writes,
// refreshes and closes with IDOK; OK with nothing changed closes at once
// and writes nothing. Cancel closes and writes nothing.
// A write whose setter failed stops the dialog: it touches nothing more and
// closes with IDCANCEL (StopAfterFailedSetter), with no refresh and no
// summary.
//
// The derived dialog builds its fields in its constructor, fills them in
// OnInitDialog (proposing the first record in creation mode) and answers the
// virtual functions below.
#include <cstdint>
#include <vector>

#include "kit/TableRefresh.h"
#include "platform/ui/Dialog.h"

class CRecordDialog : public platform::Dialog {
 public:
  bool IsCreation() const { return creation_; }
  // Whether a write's setter failed and the dialog stopped (the link is
  // gone): an opener that is itself a window closes too, without OK.
  bool WriteFailed() const { return writeFailed_; }
  // Runs the dialog over the list dialog or page that opened it; when a
  // setter failed, the opener stops as well (StopAfterFailedSetter).
  int DoModalOver(platform::Dialog& opener);

 protected:
  // Adds OK and Cancel with the texts of the mode. `refresh` shows the
  // written records after each write (none: nothing is refreshed).
  CRecordDialog(bool creation, RecordRefresh refresh, QWidget* parent = nullptr);

  // ---- What the derived dialog answers ----
  // Modification mode: whether the user changed anything.
  virtual bool HasChanges() const { return true; }
  // Checks the fields in their order; after the first refusal (its message
  // shown, the focus on its field) false, and the dialog stays as it is.
  virtual bool Validate() = 0;
  // Writes the record; `keys` gets the keys of the records written, which
  // the refresh selects. False when a setter failed, or after RefuseWrite.
  [[nodiscard]] virtual bool Write(std::vector<std::uint32_t>& keys) = 0;
  // For Write to answer when what the PBX changed while a setter waited
  // forbids the rest, after telling the user: false, and the dialog stays
  // open with its edits (so does the window that opened it).
  bool RefuseWrite() {
    writeRefused_ = true;
    return false;
  }
  // Creation mode, after a write: tells the user what was created.
  virtual void ShowSummary() {}
  // Creation mode, after the summary: the fields preset for the next record.
  virtual void ProposeNext() {}

  // OK / Create as described above.
  void OnOK() final;
  // Checks, writes and refreshes as OK does, without closing (an Apply
  // button): false after a refusal, or after a failed setter, which stops
  // the dialog as it stops OK.
  [[nodiscard]] bool ApplyChanges();

 private:
  bool creation_;
  bool writeFailed_ = false;
  bool writeRefused_ = false;
  RecordRefresh refresh_;
};
