#include "ip/ui/EthCardSheet.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "image/ConfigImage.h"
#include "ip/IpPhoneModels.h"
#include "ip/ui/ConfEth1.h"
#include "ip/ui/ConfEth2.h"
#include "ip/ui/ConfEthL2.h"
#include "ip/ui/ConfEthS.h"
#include "ip/ui/ConfPh.h"
#include "ip/ui/DhcpSrv.h"
#include "ip/ui/LocalNets.h"
#include "ip/ui/Network.h"
#include "ip/ui/StcRoute.h"
#include "kit/RecordSheet.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "system/PortLabel.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr unsigned kPortConfigurationId = 592;  // Port configuration
constexpr unsigned kEthId = 175;                // ETH
constexpr unsigned kNoEthernetPortId = 64900;   // The Ethernet port of this card is not configured ...

// Each page is made for the port code of the sheet (its only key).
template <class Page>
platform::PropertyPage* MakePortPage(const PageContext& context) {
  return new Page(EthPortCode(context));
}
// The secondary LAN page erases the LAN's gateway when it sets its own: the
// LAN page of the sheet then blanks it.
platform::PropertyPage* MakeSecondaryLanPage(const PageContext& context) {
  return new CConfEthL2(EthPortCode(context), [](const platform::PropertySheet* sheet) {
    if (CConfEth1* lan = FindSheetPage<CConfEth1>(sheet)) lan->DropGateway();
  });
}
// The network, DHCP server and vendor firmware settings are system-wide:
// their pages take no port.
template <class Page>
platform::PropertyPage* MakeSystemPage(const PageContext&) {
  return new Page;
}

// A vendor page loads from the servers the sheet's LAN page has in use.
std::optional<std::pair<PbxText, PbxText>> LanServersInUse(const platform::PropertySheet* sheet) {
  if (const CConfEth1* lan = FindSheetPage<CConfEth1>(sheet))
    return std::pair{lan->VersionsListInUse(), lan->LocalServerInUse()};
  return std::nullopt;
}
template <class Page>
platform::PropertyPage* MakeVendorPage(const PageContext&) {
  return new Page(LanServersInUse);
}

// The pages in sheet order; each row's command is the page's own number (the
// sheet always opens on its first page, the network page). The vendor pages
// come last, each offered while an extension has an IP phone of its vendor.
// A page that notes a needed PBX reset asks for it once more when the sheet
// closes.
constexpr std::array<RecordPageRow, 15> kPages{{
    {211, MakeSystemPage<CNetwork>, nullptr, true},
    {250, MakePortPage<CConfEth1>, nullptr, true},
    {251, MakePortPage<CConfEth2>, IsAboveUser, true},
    {324, MakeSecondaryLanPage, IsAboveUser, true},
    {347, MakePortPage<CStcRoute>, IsAboveUser, false},
    {348, MakePortPage<CLocalNets>, IsAboveUser, false},
    {176, MakePortPage<CConfEthS>, nullptr, true},
    {336, MakeSystemPage<CDhcpSrv>, IsAboveUser, true},
    {329, MakeVendorPage<CConfPhTh>, UsesVendorPhones<VENDOR_THOMSON>, false},
    {330, MakeVendorPage<CConfPhGs>, UsesVendorPhones<VENDOR_GRANDSTREAM>, false},
    {328, MakeVendorPage<CConfPhLk>, UsesVendorPhones<VENDOR_CISCO_LINKSYS>, false},
    {331, MakeVendorPage<CConfPhSn>, UsesVendorPhones<VENDOR_SNOM>, false},
    {332, MakeVendorPage<CConfPhYe>, UsesVendorPhones<VENDOR_YEALINK>, false},
    {334, MakeVendorPage<CConfPhPo>, UsesVendorPhones<VENDOR_POLYCOM>, false},
    {335, MakeVendorPage<CConfPhAs>, UsesVendorPhones<VENDOR_AASTRA>, false},
}};

}  // namespace

RecordPageTable EthCardPages() { return kPages; }

std::uint16_t EthPortCode(const PageContext& context) { return context.keys.empty() ? 0 : context.keys.front(); }

bool IsAboveUser(const PageContext& context) { return context.profileLevel > 0; }

bool HasIpPhonesOfVendor(int vendorBlock) {
  for (const auto& ext : TheConfigImage().extensions.Records())
    if (ext->HasIpPhone() && IsModelOfVendor(ext->model, vendorBlock)) return true;
  return false;
}

std::string EthCardSheetTitle(int position) {
  return LoadLangString(kPortConfigurationId) + " " + FormatPortLabel(static_cast<unsigned>(position), 0) + " (" +
         LoadLangString(kEthId) + ")";
}

void OpenEthCardSheet(int position) {
  const CPortInfo* port = FindPortInfo(static_cast<unsigned>(position), 0);
  if (!port) {
    MessageBoxId(kNoEthernetPortId, false);
    return;
  }
  const auto code = static_cast<std::uint16_t>(port->code);
  // Making the pages reads the configuration's phones and ports: the user
  // sees the wait cursor until the sheet shows.
  RunRecordSheet(EthCardSheetTitle(position), EthCardPages(), CurrentPageContext({code}), 0,
                 SheetBuild::UnderWaitCursor);
}

void OpenNetworkSheet() { OpenEthCardSheet(GetEthernetSlot()); }
