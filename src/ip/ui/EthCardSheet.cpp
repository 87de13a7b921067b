#include "ip/ui/EthCardSheet.h"

#include <array>

#include "image/ConfigImage.h"
#include "ip/IpPhoneModels.h"
#include "ip/ui/ConfEth1.h"
#include "ip/ui/ConfEth2.h"
#include "ip/ui/ConfEthL2.h"
#include "ip/ui/ConfEthS.h"
#include "ip/ui/DhcpSrv.h"
#include "ip/ui/LocalNets.h"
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
// The DHCP server's settings are system-wide: its page takes no port.
platform::PropertyPage* MakeDhcpPage(const PageContext&) { return new CDhcpSrv; }

// The pages in sheet order; each row's command is the page's own number (the
// sheet always opens on its first page). The network page comes first,
// before the LAN page; the vendor pages come last, each with
// UsesVendorPhones<its vendor block>. A page that notes a needed PBX reset
// asks for it once more when the sheet closes.
constexpr std::array<RecordPageRow, 7> kPages{{
    {250, MakePortPage<CConfEth1>, nullptr, true},
    {251, MakePortPage<CConfEth2>, IsAboveUser, true},
    {324, MakePortPage<CConfEthL2>, IsAboveUser, true},
    {347, MakePortPage<CStcRoute>, IsAboveUser, false},
    {348, MakePortPage<CLocalNets>, IsAboveUser, false},
    {176, MakePortPage<CConfEthS>, nullptr, true},
    {336, MakeDhcpPage, IsAboveUser, true},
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
  RunRecordSheet(EthCardSheetTitle(position), EthCardPages(), CurrentPageContext({code}), 0);
}

void OpenNetworkSheet() { OpenEthCardSheet(GetEthernetSlot()); }
