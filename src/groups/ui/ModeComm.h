#pragma once
// The switching time-table of one company's working modes: for each day of
// the week and for holidays, the time at which each mode from 1 up takes
// effect. Several days may be selected: each mode's picker shows the first
// selected day's time, marked when the selected days differ; a time the user
// sets goes to every selected day. Rows are per mode number, and a day item
// holds field k for mode k, "0" where mode k has no time or does not exist.
// A stored time that a picker cannot show (hour above 23, minute above 59)
// shows empty and marked and is written back as it was until the user sets
// that mode's time on that day. OK and Apply write the changed days (a
// record dialog in modification mode; Apply writes without closing); a
// failed write stops the dialog.
#include <array>
#include <cstdint>
#include <vector>

#include "groups/WorkingModes.h"
#include "kit/RecordDialog.h"

class CModeComm : public CRecordDialog {
 public:
  static constexpr int kDayList = 1090;
  static constexpr int kTimesGroup = 1095;
  static constexpr int kApplyButton = 3;
  static constexpr int kFirstLabel = 1100;   // + mode number
  static constexpr int kFirstPicker = 1120;  // + mode number
  static constexpr int kDays = kDaySlots;    // display days: Monday .. Sunday, holidays

  // `refresh` refills the mode list after a save.
  CModeComm(std::uint8_t company, RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override;
  // The company is still there (it goes only with the configuration).
  bool Validate() override;
  // Writes the changed days; false when a setter failed.
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  struct DayTime {
    std::uint16_t time = 0;
    bool none = true;  // no switching time on that day
  };
  void ShowSelection();
  void OnTimeChanged(int mode);

  std::uint8_t company_;
  // [display day][mode number]; mode 0 has no time.
  std::array<std::array<DayTime, kMaxWorkingModes>, kDays> times_{};
  // [display day][mode number]: the times the user set; the others keep
  // what is stored when the day is written.
  std::array<std::array<bool, kMaxWorkingModes>, kDays> changed_{};
};
