#pragma once
// "Test ISDN", a page of the "Various options" sheet above the Installer
// profile: eight ISDN protocol switches, the bits of item 0x2728. Only the
// boxes the user changed touch their bits; the bits without a box stay.
#include <array>

#include "kit/RecordPage.h"

class CDisables : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 652;  // Test ISDN
  static constexpr int kBoxCount = 8;

  explicit CDisables(QWidget* parent = nullptr);

  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  bool Save();

  std::array<int, kBoxCount> changed_{};
  int initialising_ = 0;
};
