#pragma once
// "Max duration incoming call": per working mode, the system timeout (user
// timers 116 to 135 that exist) that limits an incoming call on the selected
// numbers, or "None". Each row carries its timer's number, so a missing
// timer shifts no other row. Where the numbers differ nothing is chosen,
// and a mode left alone is written to none of them.
#include <cstdint>
#include <vector>

#include "trunks/ui/TkNModePage.h"
#include "rules/TrunkDestinations.h"

class CTkNTim : public CTkNModePage {
 public:
  static constexpr int kTimeoutCombo = 1308;
  static constexpr int kModeBox = 1095;

  explicit CTkNTim(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  bool OnKillActive() override;
  bool OnApply() override;
  void ShowMode(int m) override;

 private:
  PerMode<int> changed_{};
  PerMode<int> differs_{};
  PerMode<int> timer_{};  // the timer's number; 0 for none
  int modified_ = 0;
};
