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

  // Test seam: the pickers the user sets, and whether the next refresh is the
  // first (which also sets the pickers).
  QDateEdit* DatePicker() const { return datePicker_; }
  QTimeEdit* TimePicker() const { return timePicker_; }
  bool FirstRefresh() const { return firstRefresh_ != 0; }

  // Shows the PBX's date and time (texts 1571 and 1570) from its last status;
  // the first refresh also sets both pickers to them.
  void RefreshPbxTime();
  // Both pickers := the computer's date and time.
  void OnSetFromPc();
  // Sends the pickers' date and time (0xFF0F); true when sent.
  bool SendDateTime();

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
  QDateEdit* datePicker_ = nullptr;
  QTimeEdit* timePicker_ = nullptr;
  int firstRefresh_ = 1;
};

// Test seam: the open date and time dialog, or null.
CDateTime* OpenDateTimeDialog();
// The frame's timer 9: refreshes the open dialog and clears its first-refresh
// flag; false when none is open (the timer then stops).
bool RefreshOpenDateTimeDialog();

}  // namespace store
