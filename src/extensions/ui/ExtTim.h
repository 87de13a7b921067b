#pragma once
// The timeouts page of the extension property sheet, for one or several
// extensions: the automatic phone lock time in milliseconds. The edit shows
// the common time, or the mixed mark when the extensions differ; a time the
// user typed is written to every selected extension, an emptied edit
// deletes it.
#include <cstdint>
#include <vector>

#include "extensions/ui/ExtensionPage.h"

class CExtTim : public CExtensionPage {
 public:
  static constexpr unsigned kCaptionId = 1262;  // Timeouts
  static constexpr int IDC_LOCK_LABEL = 1021;
  static constexpr int IDC_LOCK_TIME = 1025;
  static constexpr int IDC_UNIT_LABEL = 1022;
  // The longest time the PBX keeps (a signed 32-bit number).
  static constexpr long long kMaxLockTime = 2147483647;

  // The page for the extensions of these keys, in selection order.
  explicit CExtTim(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  [[nodiscard]] bool SaveTiming();

  int changed_ = 0;
  int initialising_ = 0;
};
