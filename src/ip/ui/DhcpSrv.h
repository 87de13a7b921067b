#pragma once
// "DHCP server", a page of the Ethernet card sheet above the User profile:
// whether the PBX's DHCP server runs (bit 0x08 of options word B, item
// 0x2709, written whole even when it becomes 0), the address pool it hands
// out (0x2777: start and end), the subnet mask (0x2779) and default gateway
// (0x2778) it announces, and the MAC addresses it serves (0x277A, twelve
// hexadecimal digits or '?' each, upper case; an empty list is written as
// an empty text). All are system items. While the server is off, the
// addresses are neither checked nor the mask and gateway saved; a pool
// changed before the server was turned off is saved as it stands.
#include <array>
#include <string>
#include <vector>

#include "kit/BitmapButtons.h"
#include "kit/RecordPage.h"

class CDhcpSrv : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 1753;  // DHCP server
  static constexpr int IDC_ENABLING = 1237;
  static constexpr int IDC_POOL_START = 1211;
  static constexpr int IDC_POOL_END = 1213;
  static constexpr int IDC_MASK = 1173;
  static constexpr int IDC_GATEWAY = 1174;
  static constexpr int IDC_MAC = 1595;
  static constexpr int IDC_ADD_MAC = 1558;
  static constexpr int IDC_DELETE_MAC = 1033;
  static constexpr int IDC_MAC_LIST = 1020;

  explicit CDhcpSrv(QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;
  bool WroteResetSetting() const override { return resetNoted_ != 0; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  void OnClickedEnabling();
  void OnAddMac();
  void OnDeleteMac();
  void UpdateMacButtons();
  bool CheckAddresses();
  bool CheckMacRows();
  bool Save();
  void ClearChangedFlags();

  std::array<BitmapButtonSpec, 2> buttons_;
  std::vector<std::string> openedMacs_;  // the MAC rows shown at opening (or at the last save)
  int startChanged_ = 0;
  int endChanged_ = 0;
  int maskChanged_ = 0;
  int gatewayChanged_ = 0;
  int enablingChanged_ = 0;
  bool enabledOpened_ = false;  // the server's box as it stood at opening
  int macListChanged_ = 0;
  int initialising_ = 0;
  int resetNoted_ = 0;
};
