/*
 * Shows and saves the WAN side of an Ethernet port: WAN address, public address and port, VPN
 * server with its service port, address rewrite and domain name. OnInitDialog loads the controls
 * from the system record, and OnCommand turns clicks and edits into flags in changed_, which
 * decide what a save writes. OnKillActive checks the fields and leaves the resolved public server
 * in publicServer_, where SavePublicAddress picks it up. OnApply therefore runs OnKillActive
 * before Save, and clears the flags only after both succeed.
 */
#include "ip/ui/ConfEth2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <cstdio>

#include "store/PbxLink.h"
#include "image/ConfigImage.h"
#include "platform/ui/IpAddressCtrl.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/AddressFields.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "ip/IpTokens.h"

namespace {

constexpr unsigned kWanInvalidNumberId = 187;  // Invalid number!
constexpr unsigned kWanNoAddressId = 579;      // Specify an IP address!
constexpr unsigned kInvalidDomainId = 1358;    // Invalid URL! ... www.<sitename>.<ext>/<directory>


constexpr std::uint32_t kServerVpnBit = 0x100000;      // options word A
constexpr std::uint32_t kAddressRewriteBit = 0x80000;  // options word A
// Added to the Ethernet base port when no service port is stored: a base port of 5000 gives 5061.
constexpr unsigned kVpnServicePortOffset = 61;

constexpr int IDC_WAN_IP_LABEL = 1175;
constexpr int IDC_DETECT_GROUP = 1391;
constexpr int IDC_PUBLIC_ADDRESS_LABEL = 1400;
constexpr int IDC_PUBLIC_PORT_LABEL = 1401;
constexpr int IDC_VPN_PORT_LABEL = 1169;

// The controls an Installer does not see (all but the domain name).
constexpr int kAdministratorControls[] = {
    IDC_WAN_IP_LABEL,        CConfEth2::IDC_WAN_IP,        IDC_DETECT_GROUP,
    CConfEth2::IDC_ENABLING, IDC_PUBLIC_ADDRESS_LABEL,     CConfEth2::IDC_PUBLIC_ADDRESS,
    IDC_PUBLIC_PORT_LABEL,   CConfEth2::IDC_PUBLIC_PORT,   CConfEth2::IDC_SERVER_VPN,
    CConfEth2::IDC_ADDRESS_REWRITE, IDC_VPN_PORT_LABEL,    CConfEth2::IDC_VPN_SERVICE_PORT,
};

// A blank field counts as 0. Callers that must tell blank from a typed 0 test the text itself.
long long WanFieldNumber(const std::string& text) { return text.empty() ? 0 : LeadingDecimal(text); }

}  // namespace

// Only creates and lays out the controls; texts and values come in OnInitDialog. The port code
// becomes the page key, which Save later splits to find the port.
CConfEth2::CConfEth2(std::uint16_t portCode, QWidget* parent) : CRecordPage({portCode}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* grid = new QGridLayout;
  grid->addWidget(AddLabel(IDC_WAN_IP_LABEL), 0, 0);
  grid->addWidget(AddIpAddress(IDC_WAN_IP), 0, 1);

  auto* detect = new QGroupBox(Body());
  RegisterControl(IDC_DETECT_GROUP, detect);
  auto* detectGrid = new QGridLayout(detect);
  detectGrid->addWidget(AddCheck(IDC_ENABLING), 0, 0, 1, 2);
  detectGrid->addWidget(AddLabel(IDC_PUBLIC_ADDRESS_LABEL), 1, 0);
  platform::Edit* address = AddEdit(IDC_PUBLIC_ADDRESS);
  // The same limit is applied again with Cut when a host name is saved.
  address->SetLimitText(static_cast<int>(CSystemRecord::kHostMax));
  detectGrid->addWidget(address, 1, 1);
  detectGrid->addWidget(AddLabel(IDC_PUBLIC_PORT_LABEL), 2, 0);
  platform::Edit* port = AddEdit(IDC_PUBLIC_PORT);
  port->SetDigitsOnly();
  // Five digits still admit numbers up to 99999, so this limit does not replace the number check
  // in OnKillActive.
  port->SetLimitText(5);
  detectGrid->addWidget(port, 2, 1);
  grid->addWidget(detect, 1, 0, 1, 2);

  grid->addWidget(AddCheck(IDC_SERVER_VPN), 2, 0, 1, 2);
  grid->addWidget(AddCheck(IDC_ADDRESS_REWRITE), 3, 0, 1, 2);
  grid->addWidget(AddLabel(IDC_VPN_PORT_LABEL), 4, 0);
  platform::Edit* vpnPort = AddEdit(IDC_VPN_SERVICE_PORT);
  vpnPort->SetDigitsOnly();
  vpnPort->SetLimitText(5);
  grid->addWidget(vpnPort, 4, 1);
  grid->addWidget(AddLabel(IDC_DOMAIN_LABEL), 5, 0);
  platform::Edit* domain = AddEdit(IDC_DOMAIN_NAME);
  domain->SetLimitText(static_cast<int>(CSystemRecord::kDomainMax));
  grid->addWidget(domain, 5, 1);
  auto* layout = new QVBoxLayout(Body());
  layout->addLayout(grid);
  layout->addStretch(1);
}

// Gives the number to show in the service port field: the stored one, or base port plus offset
// when the record has none. It reads the record, not the control, so a number typed but not saved
// is not seen here.
std::uint32_t CConfEth2::StoredVpnServicePort() const {
  const CSystemRecord& record = TheConfigImage().system.Record();
  return record.vpnServicePort.present ? record.vpnServicePort.value : GetEthernetBasePort() + kVpnServicePortOffset;
}

void CConfEth2::OnInitDialog() {
  TakeServerFieldAsTyped(*this, IDC_PUBLIC_ADDRESS);
  // Keeps OnClickedPublicAddress, called below to set the enabled states, from marking the page as
  // modified while it is being filled.
  initialising_ = 1;
  SetCtrlTextFromId(Control(IDC_SERVER_VPN), 606, false);       // Server VPN enable
  SetCtrlTextFromId(Control(IDC_ENABLING), 692, false);         // Enabling
  SetCtrlTextFromId(Control(IDC_ADDRESS_REWRITE), 1842, false); // Address rewrite disabling
  SetCtrlTextFromId(Control(IDC_WAN_IP_LABEL), 866, true);      // IP WAN address
  SetCtrlTextFromId(Control(IDC_PUBLIC_ADDRESS_LABEL), 582, true);
  SetCtrlTextFromId(Control(IDC_PUBLIC_PORT_LABEL), 1031, true);
  SetCtrlTextFromId(Control(IDC_VPN_PORT_LABEL), 1860, true);
  SetCtrlTextFromId(Control(IDC_DOMAIN_LABEL), 1764, true);
  SetCtrlTextFromId(Control(IDC_DETECT_GROUP), 1202, false);    // Automatic detect

  const CSystemRecord& record = TheConfigImage().system.Record();
  // Without a stored WAN address the default port address is shown; Save treats that same address
  // as "none" and deletes the item, so showing it and saving it agree.
  ControlAs<platform::IpAddressCtrl>(IDC_WAN_IP)
      ->SetAddress(record.wanAddress.present ? record.wanAddress.value : kDefaultPortIp);
  SetItemText(IDC_PUBLIC_PORT, record.publicPort ? std::to_string(record.publicPort) : std::string());
  // The box has no item of its own: it is ticked when a public address or a host name is stored.
  // Saving it unticked deletes both items, so the page opens unticked next time.
  const bool enabled = record.publicAddress.present || !record.publicHostName.empty();
  CheckButton(IDC_ENABLING, enabled ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  if (record.publicAddress.present) SetItemText(IDC_PUBLIC_ADDRESS, FormatIpZeroPadded(record.publicAddress.value));
  else SetItemPbxText(IDC_PUBLIC_ADDRESS, record.publicHostName);
  SetItemPbxText(IDC_DOMAIN_NAME, record.publicDomain);
  CheckButton(IDC_SERVER_VPN, (record.options2 & kServerVpnBit) ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  CheckButton(IDC_ADDRESS_REWRITE,
              (record.options2 & kAddressRewriteBit) ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  // Baseline for Save, which compares the boxes with these two bits to find the ones that changed.
  openedBits_ = record.options2 & (kServerVpnBit | kAddressRewriteBit);
  // Must follow the filling of the address, as this call clears address and port when the box is
  // unticked but restores only the port when it is ticked.
  OnClickedPublicAddress();
  SetItemText(IDC_VPN_SERVICE_PORT, std::to_string(StoredVpnServicePort()));
  // Hidden controls still hold their loaded values, and need to: OnKillActive reads the public and
  // WAN address fields even when nothing was changed.
  if (!IsProfileAboveInstaller())
    for (int id : kAdministratorControls) ShowControl(id, false);
  changed_.fill(0);
  initialising_ = 0;
}

// The WAN address is locked only while a public address is enabled and the rewrite box is
// unticked; any other combination leaves it editable. Both boxes feed this rule, so both click
// handlers call it.
void CConfEth2::ApplyWanIpRule() {
  const bool enabling = IsButtonChecked(IDC_ENABLING) == platform::BST_CHECKED;
  const bool rewriteOff = IsButtonChecked(IDC_ADDRESS_REWRITE) == platform::BST_CHECKED;
  EnableControl(IDC_WAN_IP, !enabling || rewriteOff);
}

// Serves both as click handler and as the last step of loading; initialising_ tells the two apart.
void CConfEth2::OnClickedPublicAddress() {
  if (!initialising_) {
    // Switching the box affects all of these: both fields of the public address item have to be
    // written, and whether the WAN field is locked takes part in Save's choice between writing and
    // deleting it.
    for (Field field : {F_PUBLIC, F_PUBLIC_ADDRESS, F_PUBLIC_PORT, F_WAN_IP})
      MarkPageModified(this, changed_[field], initialising_);
  }
  const bool enabling = IsButtonChecked(IDC_ENABLING) == platform::BST_CHECKED;
  if (enabling) {
    // Ticking brings back the stored port, with 0 shown as blank. An address cleared by an earlier
    // untick is not brought back, so OnKillActive refuses the page until one is entered.
    const std::uint16_t port = TheConfigImage().system.Record().publicPort;
    SetItemText(IDC_PUBLIC_PORT, port ? std::to_string(port) : std::string());
  } else {
    SetItemText(IDC_PUBLIC_PORT, "");
    SetItemText(IDC_PUBLIC_ADDRESS, "");
  }
  EnableControl(IDC_PUBLIC_PORT, enabling);
  EnableControl(IDC_PUBLIC_ADDRESS, enabling);
  ApplyWanIpRule();
}

void CConfEth2::OnClickedServerVpn() {
  MarkPageModified(this, changed_[F_VPN], initialising_);
  // Either state of the box puts the stored or default port back, dropping a number typed but not
  // yet saved.
  SetItemText(IDC_VPN_SERVICE_PORT, std::to_string(StoredVpnServicePort()));
}

void CConfEth2::OnClickedAddressRewrite() {
  MarkPageModified(this, changed_[F_REWRITE], initialising_);
  ApplyWanIpRule();
}

void CConfEth2::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::Clicked) {
    if (id == IDC_ENABLING) return OnClickedPublicAddress();
    if (id == IDC_SERVER_VPN) return OnClickedServerVpn();
    if (id == IDC_ADDRESS_REWRITE) return OnClickedAddressRewrite();
  }
  if (notice == platform::Notice::EditChange) {
    // Address and port share F_PUBLIC because they are saved together; -1 passes the notice on to
    // the base class.
    const int field = id == IDC_WAN_IP                                    ? F_WAN_IP
                      : id == IDC_PUBLIC_ADDRESS || id == IDC_PUBLIC_PORT ? F_PUBLIC
                      : id == IDC_VPN_SERVICE_PORT                        ? F_VPN_PORT
                      : id == IDC_DOMAIN_NAME                             ? F_DOMAIN
                                                                          : -1;
    if (field >= 0) {
      // A second flag records which of the two was edited, so that SavePublicAddress can leave the
      // other as stored.
      if (id == IDC_PUBLIC_ADDRESS || id == IDC_PUBLIC_PORT)
        MarkPageModified(this, changed_[id == IDC_PUBLIC_PORT ? F_PUBLIC_PORT : F_PUBLIC_ADDRESS], initialising_);
      MarkPageModified(this, changed_[static_cast<std::size_t>(field)], initialising_);
      return;
    }
  }
  CRecordPage::OnCommand(id, notice);
}

// Returns false to keep the user on the page, at the first field refused. It also prepares
// publicServer_ for the save, so it is more than a check.
bool CConfEth2::OnKillActive() {
  if (!RefuseIncompleteAddresses(*this)) return false;
  const std::string domain = GetItemText(IDC_DOMAIN_NAME);
  // An empty domain name passes, since saving it deletes the item.
  if (changed_[F_DOMAIN] && !domain.empty() && !IsValidUrlText(domain, true))
    return RefuseControl(*this, kInvalidDomainId, IDC_DOMAIN_NAME);
  const bool enabling = IsButtonChecked(IDC_ENABLING) == platform::BST_CHECKED;
  // Drops the result of an earlier pass. Left empty because the box is unticked, it tells
  // SavePublicAddress to delete the public address.
  publicServer_.reset();
  if (changed_[F_PUBLIC] && enabling) {
    if (!IsNumberInRange(GetItemText(IDC_PUBLIC_PORT), false))
      return RefuseControl(*this, kWanInvalidNumberId, IDC_PUBLIC_PORT);
    // A host name that an older PBX cannot take is resolved here; one that
    // cannot be resolved is refused before anything is written.
    if (!GetItemText(IDC_PUBLIC_ADDRESS).empty()) {
      publicServer_ = ResolveServerField(*this, IDC_PUBLIC_ADDRESS);
      if (!publicServer_) return false;
    }
  }
  // An enabled public address left empty is refused as a blank WAN address
  // is: saved, it would delete the stored WAN address.
  if (enabling && GetItemText(IDC_PUBLIC_ADDRESS).empty())
    return RefuseControl(*this, kWanNoAddressId, IDC_PUBLIC_ADDRESS);
  auto* wanIp = ControlAs<platform::IpAddressCtrl>(IDC_WAN_IP);
  // A locked WAN field may be blank; only one the user can edit must hold an address.
  if (wanIp->isEnabled() && wanIp->IsBlank()) return RefuseControl(*this, kWanNoAddressId, IDC_WAN_IP);
  if (changed_[F_VPN_PORT] && !IsNumberInRange(GetItemText(IDC_VPN_SERVICE_PORT), false))
    return RefuseControl(*this, kWanInvalidNumberId, IDC_VPN_SERVICE_PORT);
  return true;
}

// On failure the flags and openedBits_ stay as they were, so the next attempt writes the same
// changes again, including those that had already gone through.
bool CConfEth2::OnApply() {
  if (!OnKillActive() || !Save()) return false;
  // The saved boxes become the new baseline; otherwise a later save would compare with the state
  // at opening.
  openedBits_ = 0;
  FlagFromCheck(openedBits_, kServerVpnBit, ControlAs<QAbstractButton>(IDC_SERVER_VPN));
  FlagFromCheck(openedBits_, kAddressRewriteBit, ControlAs<QAbstractButton>(IDC_ADDRESS_REWRITE));
  changed_.fill(0);
  return true;
}

// Stops at the first write that fails; values written before it are not rolled back.
bool CConfEth2::Save() {
  // Each value is written; its loader sets the record once the PBX took it.
  if (changed_[F_DOMAIN] &&
      !Write(SetTextParamOrDelete(TOKEN_DOMAIN_NAME, ID_SYSTEM, GetItemPbxText(IDC_DOMAIN_NAME).Cut(CSystemRecord::kDomainMax))))
    return false;
  if (changed_[F_WAN_IP]) {
    auto* wanIp = ControlAs<platform::IpAddressCtrl>(IDC_WAN_IP);
    const std::optional<std::uint32_t> address = wanIp->Address();
    // A locked field with no public address also counts as none. Testing for a missing address
    // first keeps the dereference below valid, as it is reached only when none is false.
    const bool none = !address || *address == kDefaultPortIp || (!wanIp->isEnabled() && GetItemText(IDC_PUBLIC_ADDRESS).empty());
    if (!Write(none ? DeleteParam(TOKEN_WAN_IP, ID_SYSTEM) : SetNumberParam(TOKEN_WAN_IP, ID_SYSTEM, *address))) return false;
  }
  if (changed_[F_PUBLIC] && !SavePublicAddress()) return false;
  if (changed_[F_VPN] || changed_[F_REWRITE]) {
    // Only the boxes the user changed: every other bit keeps what is stored.
    std::uint32_t shown = 0;
    FlagFromCheck(shown, kServerVpnBit, ControlAs<QAbstractButton>(IDC_SERVER_VPN));
    FlagFromCheck(shown, kAddressRewriteBit, ControlAs<QAbstractButton>(IDC_ADDRESS_REWRITE));
    // The XOR is the mask of changed bits. Opened with only VPN ticked (0x100000), then rewrite
    // ticked too: shown is 0x180000, the mask 0x80000, and only the rewrite bit is written.
    if (!Write(store::SetBitsOnStoredOrDelete(TOKEN_SYSTEM_OPTIONS2, ID_SYSTEM, shown ^ openedBits_, shown)))
      return false;
  }
  if (changed_[F_VPN_PORT]) {
    const std::string text = GetItemText(IDC_VPN_SERVICE_PORT);
    const auto number = static_cast<std::uint32_t>(WanFieldNumber(text));
    // The key holds two bytes of the port code: 0x0102 looks up 1 and 2. The port may be unknown,
    // hence the null test below.
    const CPortInfo* port = FindPortInfo(Key() >> 8, Key() & 0xFF);
    const std::uint32_t sipPort =
        port && port->sipPortSet ? port->sipPort : GetEthernetBasePort() + kSipPortOffset;
    if (!Write(text.empty() || number == sipPort + 1 ? DeleteParam(TOKEN_VPN_SERVICE_PORT, ID_SYSTEM)
                                                     : SetNumberParam(TOKEN_VPN_SERVICE_PORT, ID_SYSTEM, number)))
      return false;
  }
  // Only the VPN server waits for a restart.
  if (changed_[F_VPN] && PbxLink().IsConnected() && !resetNoted_)
    NoteResetRequired(1201, resetNoted_);  // The new setting will be effective only after pabx's reset
  return true;
}

bool CConfEth2::SavePublicAddress() {
  // Address and host name are separate items and both must go, as either one alone would tick the
  // box again at the next opening.
  if (!publicServer_)
    return Write(DeleteParam(TOKEN_PUBLIC_ADDRESS, ID_SYSTEM)) && Write(DeleteParam(TOKEN_PUBLIC_HOST, ID_SYSTEM));
  const auto port = static_cast<std::uint16_t>(WanFieldNumber(GetItemText(IDC_PUBLIC_PORT)));
  // A name is kept for the PBX to resolve (address 0); an address, typed or
  // resolved here, goes without a name. Of the two fields only those the
  // user changed are written; the other keeps what is stored.
  const std::uint32_t address = publicServer_->isName ? 0 : publicServer_->address;
  const bool addressChanged = changed_[F_PUBLIC_ADDRESS] != 0;
  // One item holds address and port as hexadecimal text, in that order; port 5060 is hex 13C4.
  if (!Write(store::SetChangedFieldsOnStored(TOKEN_PUBLIC_ADDRESS, ID_SYSTEM,
                                             {{PbxText::Stored(FormatHex(address)), addressChanged},
                                              {PbxText::Stored(FormatHex(port)), changed_[F_PUBLIC_PORT] != 0}})))
    return false;
  // With only the port edited, the host name item must stay untouched, or a stored name would be
  // lost.
  if (!addressChanged) return true;
  // A new address removes the old host name, so a name from an earlier setting cannot remain
  // beside it.
  if (publicServer_->isName)
    return Write(SetTextParam(TOKEN_PUBLIC_HOST, ID_SYSTEM, publicServer_->name.Cut(CSystemRecord::kHostMax)));
  return Write(DeleteParam(TOKEN_PUBLIC_HOST, ID_SYSTEM));
}
