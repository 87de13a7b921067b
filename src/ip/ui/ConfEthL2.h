#pragma once
// "Secondary LAN configuration", a page of the Ethernet card sheet above the
// User profile: a second IP network of the card with its address, subnet
// mask, default gateway and VLAN ID (system items 0x27E4, 0x27E3, 0x27E2,
// 0x27E5). A default gateway stays on one of the two networks: setting one
// here offers to erase the LAN's.
#include <array>
#include <cstdint>

#include "kit/RecordPage.h"
#include "ip/IpTokens.h"

// The sheet's page that shows the LAN's own gateway (the LAN page, which
// includes this header): a gateway set here erases that one, and the page is
// told so through this, found among the sheet's pages.
class CLanGatewayPage {
 public:
  // The gateway was erased from the secondary LAN page: the gateway control
  // is blanked, with nothing left to save for it; what else the user typed
  // there stays and is saved as usual.
  virtual void DropGateway() = 0;

 protected:
  ~CLanGatewayPage() = default;
};

class CConfEthL2 : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 1339;  // Secondary LAN configuration
  static constexpr int IDC_IP_ADDRESS = 1171;
  static constexpr int IDC_SUBNET_MASK = 1173;
  static constexpr int IDC_GATEWAY = 1174;
  static constexpr int IDC_VLAN = 1158;

  // The page of the sheet's port, by its port code.
  explicit CConfEthL2(std::uint16_t portCode, QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;
  // The address and gateway were erased from the LAN page: their controls
  // are blanked, with nothing left to save for them; what else the user typed
  // here stays and is saved as usual.
  void DropAddressAndGateway();
  bool WroteResetSetting() const override { return resetNoted_ != 0; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  enum Field { F_IP, F_MASK, F_GATEWAY, F_VLAN, F_COUNT };

  bool Save();

  std::array<int, F_COUNT> changed_{};
  int initialising_ = 0;
  int resetNoted_ = 0;
};
