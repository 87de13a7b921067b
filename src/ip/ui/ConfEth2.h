#pragma once
// "WAN configuration", a page of the Ethernet card sheet above the User
// profile: the PBX's address as seen from outside: the WAN IP address, a
// public address or host name with its port, "Server VPN enable" and
// "Address rewrite disabling" (bits of options word A), the VPN service port
// and the public domain name. An Installer sees only the domain name.
#include <array>
#include <cstdint>
#include <optional>

#include "kit/RecordPage.h"
#include "ui_helpers/ParamWriters.h"

class CConfEth2 : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 591;  // WAN configuration
  static constexpr int IDC_WAN_IP = 1178;
  static constexpr int IDC_ENABLING = 1584;
  static constexpr int IDC_PUBLIC_ADDRESS = 1399;
  static constexpr int IDC_PUBLIC_PORT = 1004;
  static constexpr int IDC_SERVER_VPN = 1588;
  static constexpr int IDC_ADDRESS_REWRITE = 1585;
  static constexpr int IDC_VPN_SERVICE_PORT = 1330;
  static constexpr int IDC_DOMAIN_NAME = 1155;
  static constexpr int IDC_DOMAIN_LABEL = 1154;

  // The page of the sheet's port, by its port code.
  explicit CConfEth2(std::uint16_t portCode, QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;
  bool WroteResetSetting() const override { return resetNoted_ != 0; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  // F_PUBLIC: the public address or its port; F_PUBLIC_ADDRESS and
  // F_PUBLIC_PORT tell which of the item's two fields the user changed.
  enum Field { F_REWRITE, F_DOMAIN, F_WAN_IP, F_PUBLIC, F_VPN, F_VPN_PORT, F_PUBLIC_ADDRESS, F_PUBLIC_PORT, F_COUNT };

  void ApplyWanIpRule();
  void OnClickedPublicAddress();
  void OnClickedServerVpn();
  void OnClickedAddressRewrite();
  // The port of the VPN service when none is stored: the Ethernet base port + 61.
  std::uint32_t StoredVpnServicePort() const;
  bool Save();
  [[nodiscard]] bool SavePublicAddress();

  std::array<int, F_COUNT> changed_{};
  std::uint32_t openedBits_ = 0;  // the two boxes' bits of options word A as shown at opening
  int initialising_ = 0;
  int resetNoted_ = 0;
  // The public address or host name that validation read, for the save.
  std::optional<ServerAddress> publicServer_;
};
