#pragma once
// The Ethernet card sheet: the network settings of port 0 of a card position
// holding a CPU card (its Ethernet port) and the firmware pages of the
// IP-phone vendors whose phones the extensions use. It is a record sheet over
// one page table; the port's pages are made for the port code of that port
// (the context's only key), the system-wide pages take none.
#include <cstdint>
#include <string>

#include "kit/PageTable.h"
#include "kit/RecordSheet.h"
#include "platform/ui/PropertySheet.h"

// The pages in the order the sheet shows them: network, LAN, WAN, secondary
// LAN, static routes, local networks, SIP, DHCP server (the User profile sees
// network, LAN and SIP), then the vendor pages in use.
RecordPageTable EthCardPages();

// The port code the sheet's pages edit: the context's key.
std::uint16_t EthPortCode(const PageContext& context);

// The conditions of the pages.
bool IsAboveUser(const PageContext& context);
// Whether some extension with an IP phone has a phone of that vendor block
// (ip/IpPhoneModels.h); a vendor page is shown only then.
bool HasIpPhonesOfVendor(int vendorBlock);
template <int VendorBlock>
bool UsesVendorPhones(const PageContext&) {
  return HasIpPhonesOfVendor(VendorBlock);
}

// "Port configuration <label of port 0> (ETH)".
std::string EthCardSheetTitle(int position);
// Runs the sheet for port 0 of the card at `position`. When that port has no
// descriptor nothing opens and a message says why.
void OpenEthCardSheet(int position);
// The sheet of the first Ethernet slot of the system type (the System node's
// "Network").
void OpenNetworkSheet();
