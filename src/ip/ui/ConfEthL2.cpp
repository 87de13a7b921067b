/*
 * Lets the user edit a second IP network of the Ethernet card and writes its values to the PBX as
 * system items. OnInitDialog fills the controls from the system record, OnCommand flags each
 * edited field in changed_, OnKillActive validates, and Save writes just the flagged fields.
 * OnApply validates again before it saves, so OnKillActive must bear repeated calls. Two flags tie
 * the page to the LAN page: eraseLanGateway_ makes this page's save delete the LAN's gateway, and
 * dropped_ means that this page's own address and gateway are to go.
 */
#include "ip/ui/ConfEthL2.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <utility>

#include "store/PbxLink.h"
#include "image/ConfigImage.h"
#include "kit/RecordSheet.h"
#include "platform/ui/IpAddressCtrl.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "system/PortInfo.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "ui_helpers/ui/AddressFields.h"

namespace {

constexpr unsigned kLan2InvalidNumberId = 187;  // Invalid number!
constexpr unsigned kLan2InvalidMaskId = 599;    // Invalid subnet mask!
constexpr unsigned kLan2GatewayOutsideId = 600; // Default gateway incompatible with the specified subnet mask!
constexpr unsigned kEraseLanGatewayId = 1908;   // ... erase the gateway in the LAN configuration page?
constexpr unsigned kLan2NeedsGatewayId = 1974;  // Gateway must be configured in the secondary LAN network!

// The highest VLAN ID that 802.1Q leaves for use. The four-digit edit still accepts 4095 to 9999,
// so OnKillActive has to compare.
constexpr long long kLan2MaxVlanId = 4094;

constexpr int IDC_LAN2_IP_LABEL = 1168;
constexpr int IDC_LAN2_MASK_LABEL = 1169;
constexpr int IDC_LAN2_GATEWAY_LABEL = 1170;
constexpr int IDC_LAN2_VLAN_LABEL = 1159;

}  // namespace

// The port code becomes the page's key, which OnKillActive and Save split again to find the LAN
// port. The callback may be empty; it is tested before use.
CConfEthL2::CConfEthL2(std::uint16_t portCode, LanGatewayDrop dropLanGateway, QWidget* parent)
    : CRecordPage({portCode}, parent), dropLanGateway_(std::move(dropLanGateway)) {
  SetPageCaptionId(this, kCaptionId);
  auto* grid = new QGridLayout;
  grid->addWidget(AddLabel(IDC_LAN2_IP_LABEL), 0, 0);
  grid->addWidget(AddIpAddress(IDC_IP_ADDRESS), 0, 1);
  grid->addWidget(AddLabel(IDC_LAN2_MASK_LABEL), 1, 0);
  grid->addWidget(AddIpAddress(IDC_SUBNET_MASK), 1, 1);
  grid->addWidget(AddLabel(IDC_LAN2_GATEWAY_LABEL), 2, 0);
  grid->addWidget(AddIpAddress(IDC_GATEWAY), 2, 1);
  grid->addWidget(AddLabel(IDC_LAN2_VLAN_LABEL), 3, 0);
  platform::Edit* vlan = AddEdit(IDC_VLAN);
  vlan->SetDigitsOnly();
  vlan->SetLimitText(4);
  grid->addWidget(vlan, 3, 1);
  auto* layout = new QVBoxLayout(Body());
  layout->addLayout(grid);
  layout->addStretch(1);
}

void CConfEthL2::OnInitDialog() {
  // Up while the controls are filled, so that MarkPageModified can tell these changes from the
  // user's.
  initialising_ = 1;
  SetCtrlTextFromId(Control(IDC_LAN2_IP_LABEL), 582, true);       // IP address
  SetCtrlTextFromId(Control(IDC_LAN2_MASK_LABEL), 593, true);     // Subnet mask
  SetCtrlTextFromId(Control(IDC_LAN2_GATEWAY_LABEL), 594, true);  // Default gateway
  SetCtrlTextFromId(Control(IDC_LAN2_VLAN_LABEL), 1338, true);    // VLAN ID
  const CSystemRecord& record = TheConfigImage().system.Record();
  auto address = [this](int id) { return ControlAs<platform::IpAddressCtrl>(id); };
  // An address that is not present shows as a blank control; Save does the reverse and deletes the
  // item of a blank one.
  address(IDC_IP_ADDRESS)
      ->SetOptionalAddress(record.lan2Address.present ? std::optional(record.lan2Address.value) : std::nullopt);
  address(IDC_SUBNET_MASK)->SetAddress(record.lan2Mask);
  address(IDC_GATEWAY)
      ->SetOptionalAddress(record.lan2Gateway == kNoAddress ? std::nullopt : std::optional(record.lan2Gateway));
  SetItemText(IDC_VLAN, record.lan2VlanId.present ? std::to_string(record.lan2VlanId.value) : std::string());
  // DropAddressAndGateway can run before the page is first shown. The record may still hold the
  // old values then, so they are loaded above and cleared here.
  if (dropped_) {
    // The LAN page's save erases the stored address and gateway.
    address(IDC_IP_ADDRESS)->Clear();
    address(IDC_GATEWAY)->Clear();
  }
  // Cleared after the filling, so that nothing set by it is saved as an edit.
  changed_.fill(0);
  initialising_ = 0;
}

void CConfEthL2::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::EditChange) {
    const int field = id == IDC_IP_ADDRESS    ? F_IP
                      : id == IDC_SUBNET_MASK ? F_MASK
                      : id == IDC_GATEWAY     ? F_GATEWAY
                      : id == IDC_VLAN        ? F_VLAN
                                              : -1;
    if (field >= 0) {
      MarkPageModified(this, changed_[static_cast<std::size_t>(field)], initialising_);
      return;
    }
  }
  CRecordPage::OnCommand(id, notice);
}

// Before the page is shown, dropped_ alone is enough, as OnInitDialog acts on it. Afterwards the
// controls are blanked here and their two changed flags reset, so that Save does not delete the
// items itself. An address typed later sets its flag again and is saved.
void CConfEthL2::DropAddressAndGateway() {
  dropped_ = 1;
  eraseLanGateway_ = 0;  // this page's gateway goes: the LAN keeps its own
  if (!IsInitialised()) return;  // shown later, it blanks them when it opens
  initialising_ = 1;
  ControlAs<platform::IpAddressCtrl>(IDC_IP_ADDRESS)->Clear();
  ControlAs<platform::IpAddressCtrl>(IDC_GATEWAY)->Clear();
  initialising_ = 0;
  changed_[F_IP] = changed_[F_GATEWAY] = 0;
}

// The plain checks come before the question about the LAN gateway, so the user is not asked while
// a mask, gateway or VLAN ID is still refused.
bool CConfEthL2::OnKillActive() {
  if (!RefuseIncompleteAddresses(*this)) return false;
  auto* ip = ControlAs<platform::IpAddressCtrl>(IDC_IP_ADDRESS);
  auto* gateway = ControlAs<platform::IpAddressCtrl>(IDC_GATEWAY);
  const std::uint32_t mask = ControlAs<platform::IpAddressCtrl>(IDC_SUBNET_MASK)->GetAddress();
  unsigned errorId = 0;
  const int check = CheckNetmaskAndGateway(ip->GetAddress(), mask, gateway->GetAddress(), changed_[F_IP],
                                           changed_[F_MASK], changed_[F_GATEWAY], gateway->IsBlank(), errorId);
  if (check == 1) return RefuseControl(*this, kLan2InvalidMaskId, IDC_SUBNET_MASK);
  if (check == 2) return RefuseControl(*this, kLan2GatewayOutsideId, IDC_GATEWAY);
  if (changed_[F_VLAN]) {
    // An empty VLAN ID is accepted and saved as 0; 4094 passes and 4095 is refused.
    const std::string text = GetItemText(IDC_VLAN);
    if (!text.empty() && LeadingDecimal(text) > kLan2MaxVlanId)
      return RefuseControl(*this, kLan2InvalidNumberId, IDC_VLAN);
  }
  // The key holds card and port in one number: 0x0201 is card 2, port 1. If no such port is found,
  // there is no LAN gateway to ask about.
  const CPortInfo* lan = FindPortInfo(Key() >> 8, Key() & 0xFF);
  // The question is asked once; the erase waits for the save of this page,
  // and the LAN page shows it meanwhile.
  if (!eraseLanGateway_ && !gateway->IsBlank() && lan && lan->gateway != kNoAddress && lan->gateway != 0) {
    // No keeps the user on the page, and the question comes again at the next attempt unless this
    // gateway is blanked.
    if (!YesNoBoxId(kEraseLanGatewayId, true)) {
      FocusControl(IDC_GATEWAY);
      return false;
    }
    // Remembered until Save has done the erase, so that the validation in OnApply does not ask
    // again.
    eraseLanGateway_ = 1;
    if (dropLanGateway_) dropLanGateway_(Sheet());
  }
  // A set address needs a gateway; a blank address or 0 does without one.
  if (!ip->IsBlank() && ip->GetAddress() != 0 && gateway->IsBlank())
    return RefuseControl(*this, kLan2NeedsGatewayId, IDC_GATEWAY);
  return true;
}

// If a write fails the flags stay set, and the next Apply writes the flagged fields again.
bool CConfEthL2::OnApply() {
  if (!OnKillActive() || !Save()) return false;
  changed_.fill(0);
  return true;
}

bool CConfEthL2::Save() {
  // The LAN's gateway is deleted before this page's own is written. A failed delete returns with
  // the flag still up, so the next save tries again.
  if (eraseLanGateway_) {
    // The delete's forget takes the gateway off the port.
    if (const CPortInfo* lan = FindPortInfo(Key() >> 8, Key() & 0xFF))
      if (!Write(DeleteParam(TOKEN_PORT_GATEWAY, static_cast<std::uint16_t>(lan->code)))) return false;
    eraseLanGateway_ = 0;
  }
  // Each value is written; its loader sets the record once the PBX took it.
  auto address = [this](int id) { return ControlAs<platform::IpAddressCtrl>(id)->Address(); };
  if (changed_[F_IP]) {
    const std::optional<std::uint32_t> ip = address(IDC_IP_ADDRESS);
    if (!Write(ip ? SetNumberParam(TOKEN_ETH_L2_ADDRESS, ID_SYSTEM, *ip) : DeleteParam(TOKEN_ETH_L2_ADDRESS, ID_SYSTEM)))
      return false;
  }
  if (changed_[F_MASK]) {
    // A blank mask is the default mask, which the PBX takes when the item is absent.
    const std::uint32_t mask = address(IDC_SUBNET_MASK).value_or(kDefaultSubnetMask);
    // Choosing the default mask removes an item stored earlier instead of writing the same value
    // out.
    if (!Write(mask == kDefaultSubnetMask ? DeleteParam(TOKEN_ETH_L2_MASK, ID_SYSTEM)
                                          : SetNumberParam(TOKEN_ETH_L2_MASK, ID_SYSTEM, mask)))
      return false;
  }
  if (changed_[F_GATEWAY]) {
    const std::optional<std::uint32_t> gateway = address(IDC_GATEWAY);
    if (!Write(gateway ? SetNumberParam(TOKEN_ETH_L2_GATEWAY, ID_SYSTEM, *gateway)
                       : DeleteParam(TOKEN_ETH_L2_GATEWAY, ID_SYSTEM)))
      return false;
  }
  if (changed_[F_VLAN]) {
    const std::string text = GetItemText(IDC_VLAN);
    // The cast loses nothing, as OnKillActive has refused edited values above 4094.
    const auto vlan = static_cast<std::uint32_t>(text.empty() ? 0 : LeadingDecimal(text));
    if (!Write(SetNumberParamOrDelete(TOKEN_ETH_L2_VLAN, ID_SYSTEM, vlan))) return false;
  }
  // Reads the same flags as the writes above, which is why OnApply clears them after Save and not
  // before.
  const bool anyChanged = changed_[F_IP] || changed_[F_MASK] || changed_[F_GATEWAY] || changed_[F_VLAN];
  if (anyChanged && PbxLink().IsConnected() && !resetNoted_)
    NoteResetRequired(1201, resetNoted_);  // The new setting will be effective only after pabx's reset
  return true;
}
