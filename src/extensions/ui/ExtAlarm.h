#pragma once
// The alarm page of the extension property sheet: the temporary and the
// daily wake-up alarm of one extension (the first selected), each a box with
// a time picker. A checked box writes its time, a cleared box deletes the
// alarm; only the alarms the user touched are written. A stored time the PBX
// could not ring at shows blank and is kept until the user sets a time; a
// checked alarm left at such a time is refused.
#include <array>
#include <cstdint>
#include <vector>

#include "extensions/ui/ExtensionPage.h"

namespace platform {
class TimePicker;
}

class CExtAlarm : public CExtensionPage {
 public:
  static constexpr unsigned kCaptionId = 542;  // Alarms
  static constexpr int IDC_TEMPORARY = 1103;   // 0x10E
  static constexpr int IDC_TEMPORARY_TIME = 1145;
  static constexpr int IDC_DAILY = 1143;       // 0x10F
  static constexpr int IDC_DAILY_TIME = 1148;

  // The page for the first of these keys.
  explicit CExtAlarm(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

  // Test seam: the time picker of an alarm, as the user sets it.
  platform::TimePicker* Picker(int alarm) const { return pickers_[static_cast<std::size_t>(alarm)]; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  // A changed alarm whose time is no time of day is refused.
  bool OnKillActive() override;
  bool OnApply() override;

 private:
  [[nodiscard]] bool SaveAlarms();

  std::array<platform::TimePicker*, 2> pickers_{};
  std::array<int, 2> changed_{};
  int filling_ = 0;
};
