#pragma once
// "Static routes", a page of the Ethernet card sheet above the User
// profile: sixteen routes of the port, each a destination network, a subnet
// mask, a gateway in the port's LAN or in the secondary LAN, and an optional
// WAN address (item 0x33F0 + n of the port: destination, gateway, mask and,
// when the route has one, the WAN address), shown one at a time. "Erase"
// clears the shown route.
//
// A route without a stored WAN address shows the system's WAN IP address
// (or 192.168.0.128); that default stays in the page and is written only
// once the user edits it. A stored WAN address is written again with every
// change of its route.
#include <array>

#include "ip/ui/AddressRowsPage.h"
#include "system/PortInfo.h"

class CStcRoute : public CAddressRowsPage {
 public:
  static constexpr unsigned kCaptionId = 1868;  // Static routes
  static constexpr int IDC_DESTINATION = 1171;
  static constexpr int IDC_MASK = 1173;
  static constexpr int IDC_GATEWAY = 1174;
  static constexpr int IDC_WAN_ADDRESS = 1175;
  static constexpr int IDC_ERASE = 1384;

  // The page of the port with that code (card << 8 | port).
  explicit CStcRoute(std::uint16_t portCode, QWidget* parent = nullptr);

  bool OnKillActive() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void LoadRows() override;
  bool Save() override;

 private:
  // Whether the route's destination, mask and gateway are blank and its WAN
  // address is blank or as the page showed it.
  bool IsEmptyRoute(int row) const;
  bool GatewayFits(int row) const;

  // Whether the stored item of each route holds a WAN address.
  std::array<bool, kStaticRouteCount> wanStored_{};
};
