#pragma once
// "Presetted announces", a page of the "System parameters" sheet: the
// recorded notice played for each of eight call events (items 0x2781 +
// event, 0 for none, always written).
#include <array>
#include <cstdint>

#include "kit/RecordPage.h"

class CAnnPred : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 1346;  // Presetted announces
  static constexpr int IDC_EVENTS = 1050;
  static constexpr int IDC_NOTICE = 1051;
  static constexpr int kEvents = 8;

  explicit CAnnPred(QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  void ShowNotice();
  int SelectedEvent() const;

  std::array<int, kEvents> notices_{};  // the row of the notice combo, -1 for none
  std::array<int, kEvents> changed_{};
  int initialising_ = 0;
};
