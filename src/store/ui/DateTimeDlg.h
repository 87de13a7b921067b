#pragma once
// Setting the PBX's date and time while seeing its clock: the PBX's date and
// time are shown from its last status and refreshed by the frame's timer 9
// (first after 100 ms, which also presets the pickers, then every 5 s).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

class QDateEdit;
class QTimeEdit;

namespace store {

class CDateTime : public platform::Dialog {
 public:
  explicit CDateTime(QWidget* parent = nullptr);
  ~CDateTime() override;

  // Test seam: the pickers the user sets, and whether a picker still waits
  // for the PBX's clock (the next refresh with a known clock sets it).
  QDateEdit* DatePicker() const { return datePicker_; }
  QTimeEdit* TimePicker() const { return timePicker_; }
  bool FirstRefresh() const { return !dateSet_ || !timeSet_; }

  // Shows the PBX's date and time (texts 1571 and 1570) from its last status.
  // A picker neither set yet from the PBX's clock nor by the user takes it,
  // once the PBX's status has come.
  void RefreshPbxTime();
  // Both pickers := the computer's date and time.
  void OnSetFromPc();
  // Sends the pickers' date and time (0xFF0F); true when sent.
  bool SendDateTime();
  // Refreshes the open dialog while a picker waits for the PBX's clock (the
  // PBX's status has just come); false when none waits.
  static bool TakeArrivedClock();

  // The words sent for a date and time: year - 2000, month << 8 | day,
  // hour << 8 | minute, seconds.
  static std::vector<std::uint16_t> DateTimeWords(int year, int month, int day, int hour, int minute,
                                                  int second);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;
  void done(int result) override;

 private:
  class WaitingPickers;
  QDateEdit* datePicker_ = nullptr;
  QTimeEdit* timePicker_ = nullptr;
  // Each picker holds a date or time the user chose, or the PBX's: until
  // both do, OK sends nothing (an unset picker would send 1 January 2000).
  bool dateSet_ = false;
  bool timeSet_ = false;
  bool filling_ = false;  // the dialog itself sets the pickers
};

// Test seam: the open date and time dialog, or null.
CDateTime* OpenDateTimeDialog();
// The frame's timer 9: refreshes the open dialog and clears its first-refresh
// flag; false when none is open (the timer then stops).
bool RefreshOpenDateTimeDialog();

}  // namespace store
