#pragma once
// "Expansion configuration", a page of the "System parameters" sheet for a
// system that is itself an expansion unit (system types 10, 11 and 12): its
// own expansion number (item 0x27E9, 1 to 15), its master's IPv4 address
// (0x27E7) and port (0x27E8).
#include "kit/RecordPage.h"

class CExpConf : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 1788;  // Expansion configuration
  static constexpr int IDC_NUMBER = 1743;
  static constexpr int IDC_MASTER_ADDRESS = 1748;
  static constexpr int IDC_MASTER_PORT = 1746;

  explicit CExpConf(QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  bool Save();

  int numberChanged_ = 0;
  int addressChanged_ = 0;
  int portChanged_ = 0;
  int initialising_ = 0;
};
