#pragma once
// "Remote access", a page of the "System parameters" sheet: the service
// centre's number (item 0x2711) and the route it is called over (0x2712),
// and the PBX's IPv4 address for remote access with the first and last
// address of its pool (0x2707, three fields). The addresses are greyed for a
// profile not above Installer.
#include "kit/RecordPage.h"

class CRemAcc : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 636;  // Remote access
  static constexpr int IDC_NUMBER = 1205;
  static constexpr int IDC_ROUTE = 1207;
  static constexpr int IDC_PBX_ADDRESS = 1209;
  static constexpr int IDC_POOL_START = 1211;
  static constexpr int IDC_POOL_END = 1213;

  explicit CRemAcc(QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  bool Save();

  int numberChanged_ = 0;
  int routeChanged_ = 0;
  int addressChanged_[3] = {0, 0, 0};
  int initialising_ = 0;
  // Fixed when the page is made: the profile is not above Installer.
  bool addressesLocked_;
};
