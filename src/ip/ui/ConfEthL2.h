#pragma once
// "Secondary LAN configuration", a page of the Ethernet card sheet above the
// User profile: a second IP network of the card with its address, subnet
// mask, default gateway and VLAN ID (system items 0x27E4, 0x27E3, 0x27E2,
// 0x27E5). A default gateway stays on one of the two networks: setting one
// here offers to erase the LAN's.
#include <array>
#include <cstdint>
#include <functional>

#include "kit/RecordPage.h"
#include "ip/IpTokens.h"

class CConfEthL2 : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 1339;  // Secondary LAN configuration
  static constexpr int IDC_IP_ADDRESS = 1171;
  static constexpr int IDC_SUBNET_MASK = 1173;
  static constexpr int IDC_GATEWAY = 1174;
  static constexpr int IDC_VLAN = 1158;

  // A gateway set here erases the LAN's own: the sheet's page that shows
  // that one (the LAN page) is told so through this, given the sheet.
  using LanGatewayDrop = std::function<void(const platform::PropertySheet* sheet)>;

  // The page of the sheet's port, by its port code.
  CConfEthL2(std::uint16_t portCode, LanGatewayDrop dropLanGateway, QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;
  // The LAN page's save will erase the address and gateway: their controls
  // are blanked (now, or when the page is first shown), with nothing left to
  // save for them; what else the user typed here stays and is saved as usual.
  void DropAddressAndGateway();
  bool WroteResetSetting() const override { return resetNoted_ != 0; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  enum Field { F_IP, F_MASK, F_GATEWAY, F_VLAN, F_COUNT };

  bool Save();

  LanGatewayDrop dropLanGateway_;
  std::array<int, F_COUNT> changed_{};
  int initialising_ = 0;
  int resetNoted_ = 0;
  int eraseLanGateway_ = 0;  // question 1908 answered Yes: the save erases
  int dropped_ = 0;          // the LAN page's save erases address and gateway
};
