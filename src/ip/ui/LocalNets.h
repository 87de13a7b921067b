#pragma once
// "Local networks", a page of the Ethernet card sheet above the User
// profile: eight further networks that the port treats as local, each an
// address and a subnet mask (item 0x33E8 + n of the port: the network,
// address AND mask, then the mask), shown one at a time.
#include "ip/ui/AddressRowsPage.h"

class CLocalNets : public CAddressRowsPage {
 public:
  static constexpr unsigned kCaptionId = 1879;  // Local networks
  static constexpr int IDC_ADDRESS = 1171;
  static constexpr int IDC_MASK = 1173;

  // The page of the port with that code (card << 8 | port).
  explicit CLocalNets(std::uint16_t portCode, QWidget* parent = nullptr);

  bool OnKillActive() override;

 protected:
  void LoadRows() override;
  bool Save() override;
};
