#pragma once
// "Speed dial": the eleven system speed dials, each row its code as it is
// dialled (the numbering plan's speed-dial code and the digit 0..9, or the
// direct speed-dial code for the eleventh) and its digits. Modify, or a
// double click, opens CModSpeed for the selected row. The System node's
// "Speed dial" leaf opens it.
#include <array>
#include <string>

#include "kit/BitmapButtons.h"
#include "platform/ui/Dialog.h"

namespace platform {
class ReportList;
}

class CSpeedDial : public platform::Dialog {
  Q_OBJECT
 public:
  static constexpr int kList = 1020;
  static constexpr int kModifyButton = 1556;

  explicit CSpeedDial(QWidget* parent = nullptr);

  platform::ReportList* List() const { return list_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  void FillRow(int code);
  void UpdateButton();
  void OnModify();

  platform::ReportList* list_;
  std::array<BitmapButtonSpec, 1> buttons_;
  std::array<std::string, 11> codeTexts_;  // taken from the numbering plan when the list opens
};

// The code of speed dial 0..10 as the numbering plan has it now: the
// speed-dial service's code and the digit, or for 10 the direct speed-dial
// code (an empty code when the plan has no entry for the service).
std::string SpeedDialCodeText(int code);

// What the System node's "Speed dial" leaf runs.
void OpenSpeedDials();
