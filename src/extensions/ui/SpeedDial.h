#pragma once
// "Speed dial": the eleven system speed dials, each row its code as it is
// dialled (the numbering plan's speed-dial code and the digit 0..9, or the
// direct speed-dial code for the eleventh) and its digits. Modify, or a
// double click, opens CModSpeed for the selected row; a failed write in it
// closes the list as well. The rows keep the order of the codes. The System
// node's "Speed dial" leaf opens it.
#include <array>
#include <string>

#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "platform/ui/Dialog.h"

class CSpeedDial : public platform::Dialog, protected CRecordListOwner {
 public:
  static constexpr int kList = CRecordListBody::kList;
  static constexpr int kModifyButton = CRecordListBody::kModifyButton;

  explicit CSpeedDial(QWidget* parent = nullptr);

  platform::ReportList* List() const { return body_.List(); }

 protected:
  void OnInitDialog() override;

  // The record list's questions: a row per code, Modify alone.
  void FillRows(platform::ReportList& list) override;
  void ModifyRecord(std::int64_t key) override;

 private:
  CRecordListBody body_;
  std::array<std::string, 11> codeTexts_;  // taken from the numbering plan when the list opens
};

// The code of speed dial 0..10 as the numbering plan has it now: the
// speed-dial service's code and the digit, or for 10 the direct speed-dial
// code (an empty code when the plan has no entry for the service).
std::string SpeedDialCodeText(int code);

// What the System node's "Speed dial" leaf runs.
void OpenSpeedDials();
