/*
 * Shows, checks and saves the settings of one Ethernet port together with the system-wide network
 * settings shown beside them. OnInitDialog fills the controls from the configuration image,
 * OnCommand raises a flag for each field the user changes, and Save writes the fields whose flag
 * is up. OnKillActive has to run before Save: it resolves the time server that SaveSntp writes and
 * settles whether the secondary LAN is erased. A provisioning server chosen here is held apart
 * from the stored one until it is saved or dropped, and the vendor pages of the sheet are loaded
 * again from it.
 */
#include "ip/ui/ConfEth1.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "store/PbxLink.h"
#include "image/ConfigImage.h"
#include "ip/ProvisioningGroups.h"
#include "ip/TimeServers.h"
#include "ip/ui/ConfEthL2.h"
#include "ip/ui/ConfPh.h"
#include "kit/RecordSheet.h"
#include "ip/ui/ProvisioningLoad.h"
#include "kit/NexaloApp.h"
#include "platform/PbxText.h"
#include "platform/ui/EditCombo.h"
#include "platform/ui/IpAddressCtrl.h"
#include "store/ParamSetters.h"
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

constexpr unsigned kInvalidNumberId = 187;        // Invalid number!
constexpr unsigned kInvalidMaskId = 599;          // Invalid subnet mask!
constexpr unsigned kGatewayOutsideId = 600;       // Default gateway incompatible with the specified subnet mask!
constexpr unsigned kInvalidServerUrlId = 1259;    // Invalid URL! ... aaa.bbb.ccc.ddd/<directory>/
constexpr unsigned kRegisterIsPbxId = 1980;       // Registration server IP address is equal to Pabx IP address ...
constexpr unsigned kEraseLan2Id = 1909;           // ... erase IP and gateway in the secondary LAN configuration page?
constexpr unsigned kNeedsResetId = 1201;          // The new setting will be effective only after pabx's reset


constexpr std::uint32_t kServerModeBit = 0x1000;  // port options: the register service is the PBX itself
// Without a stored HTTP port the page shows the base port plus this: a base port of 10000 gives
// 10080. Save deletes the item when the field holds that sum.
constexpr unsigned kHttpPortOffset = 80;
// IEEE 802.1Q reserves 4095, so this is the highest usable id; the four digits the field takes
// would allow 9999.
constexpr long long kMaxVlanId = 4094;
// Counted in bytes of the PBX's text: OnKillActive refuses a longer changed text, and a row chosen
// in a list is cut to it.
constexpr std::size_t kServerTextMax = 260;

// The version items of the IP phones' model groups (id 0x0500), in token
// order: a new versions list makes every chosen version stale.
std::vector<std::uint16_t> VersionTokens() {
  std::vector<std::uint16_t> tokens;
  for (const ProvisioningGroup& group : AllProvisioningGroups()) tokens.push_back(group.versionToken);
  std::sort(tokens.begin(), tokens.end());
  return tokens;
}

// Labels and group titles (string ids), by control.
constexpr int IDC_IP_LABEL = 2001;
constexpr int IDC_MASK_LABEL = 2002;
constexpr int IDC_GATEWAY_LABEL = 2003;
constexpr int IDC_DNS_GROUP = 2004;
constexpr int IDC_PRIMARY_LABEL = 2005;
constexpr int IDC_SECONDARY_LABEL = 2006;
constexpr int IDC_REGISTER_GROUP = 2007;
constexpr int IDC_REGISTER_ADDRESS_LABEL = 2008;
constexpr int IDC_REGISTER_PORT_LABEL = 2009;
constexpr int IDC_SNTP_LABEL = 2010;
constexpr int IDC_HTTP_LABEL = 2011;
constexpr int IDC_BASE_LABEL = 2012;
constexpr int IDC_VLAN_LABEL = 2013;
constexpr int IDC_PROVISIONING_GROUP = 2014;
constexpr int IDC_VERSIONS_LABEL = 2015;

// `colon` is handed on to SetCtrlTextFromId with the text. Group titles and radio buttons go
// without it, and so do the two provisioning server labels.
struct LanLabel {
  int control;
  unsigned textId;
  bool colon;
};
constexpr LanLabel kLanLabels[] = {
    {IDC_IP_LABEL, 582, true},          {IDC_MASK_LABEL, 593, true},          {IDC_GATEWAY_LABEL, 594, true},
    {IDC_DNS_GROUP, 1390, false},       {IDC_PRIMARY_LABEL, 1391, true},      {IDC_SECONDARY_LABEL, 1392, true},
    {IDC_REGISTER_GROUP, 1371, false},  {IDC_REGISTER_ADDRESS_LABEL, 582, true},
    {IDC_REGISTER_PORT_LABEL, 1031, true}, {IDC_SNTP_LABEL, 1235, true},   {IDC_HTTP_LABEL, 1269, true},
    {IDC_BASE_LABEL, 1320, true},       {IDC_VLAN_LABEL, 1338, true},         {IDC_PROVISIONING_GROUP, 64901, false},
    {IDC_VERSIONS_LABEL, 1966, false},  {CConfEth1::IDC_LOCAL_SERVER_LABEL, 1967, false},
    {CConfEth1::IDC_SERVER_MODE, 548, false}, {CConfEth1::IDC_CLIENT_MODE, 598, false},
};

// A digits-only field read whole; an empty field reads 0.
long long FieldNumber(const std::string& text) { return text.empty() ? 0 : LeadingDecimal(text); }

// The two numbers in lowercase hexadecimal without leading zeros, separated by the byte 0x7F:
// 0x0A000001 and 0x0A000002 give "a000001", the byte, then "a000002". At most 17 characters and
// the terminator are written, well within the buffer.
std::string HexPair(std::uint32_t first, std::uint32_t second) {
  char text[32];
  std::snprintf(text, sizeof text, "%x%c%x", first, 0x7F, second);
  return text;
}

}  // namespace

// Builds the controls and their layout only; texts and values wait for OnInitDialog. The port code
// goes to the base class as the record's key, from which Port() finds the descriptor.
CConfEth1::CConfEth1(std::uint16_t portCode, QWidget* parent) : CRecordPage({portCode}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* grid = new QGridLayout;
  int row = 0;
  // `row` moves on only with the field, so the label and its field land in the same grid row.
  auto addRow = [&](int label, QWidget* field) {
    grid->addWidget(AddLabel(label), row, 0);
    grid->addWidget(field, row++, 1);
  };
  // The digit limit bounds the length and not the value: five digits still allow 99999, which is
  // why OnKillActive checks the ranges.
  auto addNumber = [&](int label, int id, int digits) {
    platform::Edit* edit = AddEdit(id);
    edit->SetDigitsOnly();
    edit->SetLimitText(digits);
    addRow(label, edit);
  };
  addRow(IDC_IP_LABEL, AddIpAddress(IDC_IP_ADDRESS));
  addRow(IDC_MASK_LABEL, AddIpAddress(IDC_SUBNET_MASK));
  addRow(IDC_GATEWAY_LABEL, AddIpAddress(IDC_GATEWAY));
  auto* sntp = new platform::EditCombo(Body());
  RegisterControl(IDC_SNTP, sntp);
  addRow(IDC_SNTP_LABEL, sntp);
  addNumber(IDC_HTTP_LABEL, IDC_HTTP_PORT, 5);
  addNumber(IDC_BASE_LABEL, IDC_BASE_PORT, 5);
  addNumber(IDC_VLAN_LABEL, IDC_VLAN, 4);

  auto* dns = new QGroupBox(Body());
  RegisterControl(IDC_DNS_GROUP, dns);
  auto* dnsGrid = new QGridLayout(dns);
  dnsGrid->addWidget(AddLabel(IDC_PRIMARY_LABEL), 0, 0);
  dnsGrid->addWidget(AddIpAddress(IDC_DNS_PRIMARY), 0, 1);
  dnsGrid->addWidget(AddLabel(IDC_SECONDARY_LABEL), 1, 0);
  dnsGrid->addWidget(AddIpAddress(IDC_DNS_SECONDARY), 1, 1);

  auto* reg = new QGroupBox(Body());
  RegisterControl(IDC_REGISTER_GROUP, reg);
  auto* regGrid = new QGridLayout(reg);
  regGrid->addWidget(AddRadio(IDC_SERVER_MODE), 0, 0);
  regGrid->addWidget(AddRadio(IDC_CLIENT_MODE), 0, 1);
  regGrid->addWidget(AddLabel(IDC_REGISTER_ADDRESS_LABEL), 1, 0);
  regGrid->addWidget(AddIpAddress(IDC_REGISTER_ADDRESS), 1, 1);
  regGrid->addWidget(AddLabel(IDC_REGISTER_PORT_LABEL), 2, 0);
  platform::Edit* registerPort = AddEdit(IDC_REGISTER_PORT);
  registerPort->SetDigitsOnly();
  registerPort->SetLimitText(5);
  regGrid->addWidget(registerPort, 2, 1);

  auto* provisioning = new QGroupBox(Body());
  RegisterControl(IDC_PROVISIONING_GROUP, provisioning);
  auto* provGrid = new QGridLayout(provisioning);
  provGrid->addWidget(AddLabel(IDC_VERSIONS_LABEL), 0, 0);
  auto* versions = new platform::EditCombo(provisioning);
  RegisterControl(IDC_VERSIONS_LIST, versions);
  provGrid->addWidget(versions, 0, 1);
  provGrid->addWidget(AddLabel(IDC_LOCAL_SERVER_LABEL), 1, 0);
  auto* local = new platform::EditCombo(provisioning);
  RegisterControl(IDC_LOCAL_SERVER, local);
  provGrid->addWidget(local, 1, 1);
  provGrid->setColumnStretch(1, 1);

  grid->setColumnStretch(1, 1);
  auto* groups = new QHBoxLayout;
  groups->addWidget(dns, 1);
  groups->addWidget(reg, 1);
  auto* layout = new QVBoxLayout(Body());
  layout->addLayout(grid);
  layout->addLayout(groups);
  layout->addWidget(provisioning);
  layout->addStretch(1);
}

// Splits the key into its high and low byte: 0x0201 looks up 2 and 1. The search is made anew at
// each call and can give null, so a pointer from it should not be kept across a write.
const CPortInfo* CConfEth1::Port() const { return FindPortInfo(Key() >> 8, Key() & 0xFF); }

bool CConfEth1::ServerMode() const { return IsButtonChecked(IDC_SERVER_MODE) == platform::BST_CHECKED; }

void CConfEth1::OnInitDialog() {
  TakeServerFieldAsTyped(*this, IDC_SNTP);
  // Filling the controls raises the same notices as typing. While this is up, the handlers take
  // them as part of the opening and not as changes by the user.
  initialising_ = 1;
  const bool service = IsProfileAboveAdministrator();
  // Both combos are filled whatever the profile: OnKillActive and Save read the local server's
  // text even when its control is hidden.
  ShowControl(IDC_LOCAL_SERVER_LABEL, service);
  ShowControl(IDC_LOCAL_SERVER, service);
  for (const LanLabel& label : kLanLabels) SetCtrlTextFromId(Control(label.control), label.textId, label.colon);

  const ProvisioningBlock& provisioning = TheConfigImage().provisioning.Records();
  savedVersionsList_ = provisioning.versionsListAddress;
  savedLocalServer_ = provisioning.localServerAddress;
  FillProvisioningCombo(IDC_VERSIONS_LIST, savedVersionsList_);
  FillProvisioningCombo(IDC_LOCAL_SERVER, savedLocalServer_);

  const CSystemRecord& record = TheConfigImage().system.Record();
  // The register port and the HTTP port have defaults counted from this base port; a port without
  // a stored value is shown as that sum and not as 0.
  const unsigned basePort = GetEthernetBasePort();
  if (const CPortInfo* port = Port()) {
    auto address = [this](int id) { return ControlAs<platform::IpAddressCtrl>(id); };
    address(IDC_IP_ADDRESS)->SetAddress(port->ipAddress);
    address(IDC_SUBNET_MASK)->SetAddress(port->subnetMask);
    // Setting the gateway enables the register address; the mode below may
    // disable it again.
    address(IDC_GATEWAY)->SetOptionalAddress(port->gateway == kNoAddress ? std::nullopt
                                                                         : std::optional(port->gateway));
    address(IDC_REGISTER_ADDRESS)
        ->SetOptionalAddress(port->registerServer == kNoAddress ? std::nullopt : std::optional(port->registerServer));
    // One option bit decides between the two radio buttons; in server mode the register address is
    // shown but cannot be edited.
    const bool server = (port->options & kServerModeBit) != 0;
    CheckButton(IDC_SERVER_MODE, server ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    CheckButton(IDC_CLIENT_MODE, server ? platform::BST_UNCHECKED : platform::BST_CHECKED);
    if (server) EnableControl(IDC_REGISTER_ADDRESS, false);
    SetItemText(IDC_REGISTER_PORT,
                std::to_string(port->registerPortSet ? port->registerPort : basePort + kRegisterPortOffset));
    SetItemText(IDC_BASE_PORT, std::to_string(port->basePort));
    address(IDC_DNS_PRIMARY)->SetAddress(port->dnsPrimary);
    address(IDC_DNS_SECONDARY)->SetAddress(port->dnsSecondary);
  }
  if (gatewayDropped_) {
    // The secondary LAN page's save erases the stored gateway.
    ControlAs<platform::IpAddressCtrl>(IDC_GATEWAY)->Clear();
    // Clearing the gateway raised its change notice, which enables the register address; server
    // mode needs it disabled again.
    if (ServerMode()) EnableControl(IDC_REGISTER_ADDRESS, false);
  }
  FillSntpCombo();
  SetItemText(IDC_HTTP_PORT,
              std::to_string(record.httpPort.present ? record.httpPort.value : basePort + kHttpPortOffset));
  // No stored VLAN shows as an empty field and not as 0.
  SetItemText(IDC_VLAN, record.vlanId.present ? std::to_string(record.vlanId.value) : std::string());
  // Comes after the last control is filled, so that no flag raised on the way makes Save write a
  // field the user never touched.
  ClearChangeFlags();
  initialising_ = 0;
}

// Lists a blank row and then the servers remembered in the program's settings. The stored server
// is selected when it is among them and otherwise shown as the combo's own text, so an address
// unknown to this computer is still visible and kept.
void CConfEth1::FillProvisioningCombo(int id, const PbxText& stored) {
  auto* combo = ControlAs<platform::EditCombo>(id);
  combo->ResetContent();
  combo->AddString("");
  for (const std::string& url : theApp().ProvisioningUrls) combo->AddString(url);
  const std::string shown = stored.ToUi();
  // The case has to match as well: the directory part of a URL can depend on it, and a near match
  // would show a server other than the stored one.
  const int row = combo->findText(QString::fromStdString(shown), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (row >= 0) {
    combo->SetCurSel(row);
  } else if (!stored.empty()) {
    combo->SetOwnText(shown);
  } else {
    combo->SetCurSel(0);
  }
}

// A stored address goes before a stored name. The name alone is shown only when no address is
// stored, and with neither the combo stays on its "None" row.
void CConfEth1::FillSntpCombo() {
  auto* combo = ControlAs<platform::EditCombo>(IDC_SNTP);
  combo->ResetContent();
  AddComboStringId(combo, 138);  // None
  for (const DefaultTimeServer& server : kDefaultTimeServers) combo->AddString(server.name);
  const CSystemRecord& record = TheConfigImage().system.Record();
  if (record.sntpAddress.present) {
    // Either the address or the name is enough to recognise a default server, so one stored with
    // another address is still found by its name.
    for (std::size_t i = 0; i < kDefaultTimeServers.size(); ++i) {
      if (kDefaultTimeServers[i].address == record.sntpAddress.value ||
          kDefaultTimeServers[i].name == record.sntpName.Bytes()) {
        // One row below its index, because row 0 is "None": the server at index 2 is row 3.
        combo->SetCurSel(static_cast<int>(i) + 1);
        return;
      }
    }
    // An address that belongs to none of the default servers is shown as the combo's own text.
    combo->SetOwnText(FormatIpZeroPadded(record.sntpAddress.value));
    return;
  }
  combo->SetCurSel(0);
  if (!record.sntpName.empty()) combo->SetOwnText(record.sntpName.ToUi());
}

// Turns the controls' notices into one flag per field, which OnKillActive and Save go by. Notices
// of the address and number fields other than a text change go on to the base class.
void CConfEth1::OnCommand(int id, platform::Notice notice) {
  using platform::Notice;
  auto mark = [this](Field field) { MarkPageModified(this, changed_[field], initialising_); };
  switch (id) {
    case IDC_IP_ADDRESS:
    case IDC_SUBNET_MASK:
    case IDC_GATEWAY:
    case IDC_REGISTER_ADDRESS:
    case IDC_REGISTER_PORT:
    case IDC_HTTP_PORT:
    case IDC_BASE_PORT:
    case IDC_VLAN:
      if (notice != Notice::EditChange) break;
      mark(id == IDC_IP_ADDRESS          ? F_IP
           : id == IDC_SUBNET_MASK       ? F_MASK
           : id == IDC_GATEWAY           ? F_GATEWAY
           : id == IDC_REGISTER_ADDRESS  ? F_REGISTER_ADDRESS
           : id == IDC_REGISTER_PORT     ? F_REGISTER_PORT
           : id == IDC_HTTP_PORT         ? F_HTTP_PORT
           : id == IDC_BASE_PORT         ? F_BASE_PORT
                                         : F_VLAN);
      // Happens for a change made by code as well as for a typed one. OnInitDialog and DropGateway
      // therefore put the register address back into its proper state after they clear the
      // gateway.
      if (id == IDC_GATEWAY) EnableControl(IDC_REGISTER_ADDRESS, true);
      return;
    case IDC_DNS_PRIMARY:
    case IDC_DNS_SECONDARY:
      // The two DNS addresses share a flag because they are stored together in one item: changing
      // either writes the pair.
      if (notice == Notice::EditChange) mark(F_DNS);
      return;
    case IDC_SNTP:
      if (notice == Notice::EditChange || notice == Notice::SelChange) mark(F_SNTP);
      return;
    // Typing marks the page as modified, while picking a row goes through its own handler, which
    // raises the flag without doing so.
    case IDC_VERSIONS_LIST:
      if (notice == Notice::EditChange) mark(F_VERSIONS);
      if (notice == Notice::SelChange) OnSelChangeVersionsList();
      return;
    case IDC_LOCAL_SERVER:
      if (notice == Notice::EditChange) mark(F_LOCAL_SERVER);
      if (notice == Notice::SelChange) OnSelChangeLocalServer();
      return;
    case IDC_SERVER_MODE:
      if (notice == Notice::Clicked) OnServerMode();
      return;
    case IDC_CLIENT_MODE:
      if (notice == Notice::Clicked) OnClientMode();
      return;
    default:
      break;
  }
  CRecordPage::OnCommand(id, notice);
}

void CConfEth1::OnServerMode() {
  EnableControl(IDC_REGISTER_ADDRESS, false);
  // While the page opens, the register address stays as it was stored and is not replaced by the
  // port's own address.
  if (initialising_) return;
  // The register service is then the PBX itself.
  SetItemText(IDC_REGISTER_ADDRESS, GetItemText(IDC_IP_ADDRESS));
  MarkPageModified(this, changed_[F_MODE], initialising_);
}

void CConfEth1::OnClientMode() {
  EnableControl(IDC_REGISTER_ADDRESS, true);
  if (initialising_) return;
  // In server mode the field held the PBX's own address, which is of no use as an outside server.
  // The clearing raises the field's change notice, so a field left blank makes Save delete the
  // stored address.
  ControlAs<platform::IpAddressCtrl>(IDC_REGISTER_ADDRESS)->Clear();
  MarkPageModified(this, changed_[F_MODE], initialising_);
}

// The chosen server is the one the vendor pages load from until OK writes
// it or the sheet closes; the page is not marked modified by the choice.
// The rows are the servers remembered in the program's settings, which may
// hold a letter the PBX's code page lacks: a chosen row is checked before it
// is used, and a refused one is used for nothing.
void CConfEth1::OnSelChangeVersionsList() {
  // Raised before the row is looked at, so that picking the blank row counts as a change too and
  // reaches Save.
  if (!initialising_) changed_[F_VERSIONS] = 1;
  const int row = ComboGetCurSel(IDC_VERSIONS_LIST);
  // The blank row and a typed text load nothing here; a typed server is taken up in OnKillActive
  // once it has been checked.
  if (row <= 0) return;
  const std::optional<PbxText> versionsList = CheckedItemPbxText(IDC_VERSIONS_LIST);
  if (!versionsList) return;
  // A local server chosen before, still shown, loads with it.
  const std::optional<PbxText> localServer =
      ComboGetCurSel(IDC_LOCAL_SERVER) > 0 ? CheckedItemPbxText(IDC_LOCAL_SERVER) : PbxText();
  // Only a refused row stops the load. With no remembered local server selected the value is an
  // empty text, and the load goes on without one. The choice is recorded after both checks, so a
  // refusal leaves the servers in use as they were.
  if (!localServer) return;
  chosenVersionsList_ = versionsList->Cut(kServerTextMax);
  RefreshVendorPages(*chosenVersionsList_, *localServer);
}

// A pending choice goes before the stored address until DropServerChoices clears it. OnKillActive
// compares with this to tell whether the vendor pages must be loaded again.
PbxText CConfEth1::VersionsListInUse() const {
  return chosenVersionsList_.value_or(TheConfigImage().provisioning.Records().versionsListAddress);
}

// An empty text set as the choice also counts as one, and means that no local server is in use
// even while one is still stored.
PbxText CConfEth1::LocalServerInUse() const {
  return chosenLocalServer_.value_or(TheConfigImage().provisioning.Records().localServerAddress);
}

// The load comes first because the vendor pages are then initialised again to take up what it
// brought.
void CConfEth1::RefreshVendorPages(const PbxText& versionsList, const PbxText& localServer) {
  LoadIpPhoneProvisioning(versionsList, localServer);
  const platform::PropertySheet* sheet = Sheet();
  // The casts give the list a single element type. A page missing from the sheet stays null
  // through its cast and is skipped.
  for (CConfPhPage* page : {static_cast<CConfPhPage*>(FindSheetPage<CConfPhTh>(sheet)),
                            static_cast<CConfPhPage*>(FindSheetPage<CConfPhGs>(sheet)),
                            static_cast<CConfPhPage*>(FindSheetPage<CConfPhLk>(sheet)),
                            static_cast<CConfPhPage*>(FindSheetPage<CConfPhSn>(sheet)),
                            static_cast<CConfPhPage*>(FindSheetPage<CConfPhYe>(sheet)),
                            static_cast<CConfPhPage*>(FindSheetPage<CConfPhPo>(sheet)),
                            static_cast<CConfPhPage*>(FindSheetPage<CConfPhAs>(sheet))})
    if (page) page->Reinitialise();
}

// Records the choice for LocalServerInUse and does not load the vendor pages again, unlike the
// choice of a versions list.
void CConfEth1::OnSelChangeLocalServer() {
  if (!initialising_) changed_[F_LOCAL_SERVER] = 1;
  const int row = ComboGetCurSel(IDC_LOCAL_SERVER);
  if (row <= 0) return;
  if (const std::optional<PbxText> localServer = CheckedItemPbxText(IDC_LOCAL_SERVER))
    chosenLocalServer_ = localServer->Cut(kServerTextMax);
}

// The counterpart of the DropAddressAndGateway call in OnKillActive: each of the two LAN pages can
// blank the other's gateway when its own is to be kept. A page not yet opened just remembers this,
// and OnInitDialog acts on it.
void CConfEth1::DropGateway() {
  gatewayDropped_ = 1;
  eraseSecondaryLan_ = 0;  // this page's gateway goes: the other network keeps its own
  if (!IsInitialised()) return;  // shown later, it blanks the gateway when it opens
  // Blanking the gateway would enable the register address: keep its state.
  const bool registerEnabled = IsControlEnabled(IDC_REGISTER_ADDRESS);
  // Keeps the change notice of the clearing from counting as an edit by the user.
  initialising_ = 1;
  ControlAs<platform::IpAddressCtrl>(IDC_GATEWAY)->Clear();
  initialising_ = 0;
  EnableControl(IDC_REGISTER_ADDRESS, registerEnabled);
  // The stored gateway is erased by the secondary LAN page's save, so this page must not write the
  // item as well, not even for a gateway typed before.
  changed_[F_GATEWAY] = 0;
}

// Checks the fields in turn and stops at the first refusal with the focus on the field concerned.
// Ranges are checked for changed fields only, so a stored value does not hold up a user who never
// touched it. OnApply runs this again after the page was left, which is why answers already given
// are remembered in flags.
bool CConfEth1::OnKillActive() {
  // Goes first because the checks below read whole addresses.
  if (!RefuseIncompleteAddresses(*this)) return false;
  auto address = [this](int id) { return ControlAs<platform::IpAddressCtrl>(id)->GetAddress(); };
  const std::uint32_t ip = address(IDC_IP_ADDRESS);
  const std::uint32_t mask = address(IDC_SUBNET_MASK);
  // From here on 0 stands for no gateway: the netmask check is told so, and the secondary LAN
  // question is not asked.
  const std::uint32_t gateway = address(IDC_GATEWAY);
  // A changed mask is checked even without a gateway; the gateway only when
  // there is one.
  unsigned errorId = 0;
  const int check = CheckNetmaskAndGateway(ip, mask, gateway, changed_[F_IP], changed_[F_MASK], changed_[F_GATEWAY],
                                           gateway == 0, errorId);
  if (check == 1) return RefuseControl(*this, kInvalidMaskId, IDC_SUBNET_MASK);
  if (check == 2) return RefuseControl(*this, kGatewayOutsideId, IDC_GATEWAY);
  // Only the upper end is checked: an empty field reads as 0 and passes, which is how a VLAN is
  // taken away.
  if (changed_[F_VLAN] && FieldNumber(GetItemText(IDC_VLAN)) > kMaxVlanId)
    return RefuseControl(*this, kInvalidNumberId, IDC_VLAN);
  if (changed_[F_REGISTER_PORT] && !IsNumberInRange(GetItemText(IDC_REGISTER_PORT), false))
    return RefuseControl(*this, kInvalidNumberId, IDC_REGISTER_PORT);

  auto* registerAddress = ControlAs<platform::IpAddressCtrl>(IDC_REGISTER_ADDRESS);
  // Asked in client mode only, where registering at the PBX's own address is unusual but allowed.
  // A No goes back to the field; a Yes lets the remaining checks run.
  if (!ServerMode() && !registerAddress->IsBlank() && registerAddress->GetAddress() == ip &&
      registerQuestionPending_) {
    if (!YesNoBoxId(kRegisterIsPbxId, false)) {
      FocusControl(IDC_REGISTER_ADDRESS);
      return false;
    }
  }
  // A server text must be a provisioning address with its final "/", and no
  // longer than the system record keeps.
  for (const auto& [field, id] : {std::pair{F_VERSIONS, IDC_VERSIONS_LIST}, std::pair{F_LOCAL_SERVER, IDC_LOCAL_SERVER}}) {
    // Measured on the text as converted for the PBX, the form in which it is stored, and not on
    // what the control holds. An empty text passes and stands for no server.
    const std::string text = GetItemPbxText(id).Bytes();
    if (changed_[field] && !text.empty() && (text.size() > kServerTextMax || !IsValidUrlText(text, false)))
      return RefuseControl(*this, kInvalidServerUrlId, id);
  }
  if (changed_[F_HTTP_PORT] && !IsNumberInRange(GetItemText(IDC_HTTP_PORT), false))
    return RefuseControl(*this, kInvalidNumberId, IDC_HTTP_PORT);
  if (changed_[F_BASE_PORT] && !IsNumberInRange(GetItemText(IDC_BASE_PORT), false))
    return RefuseControl(*this, kInvalidNumberId, IDC_BASE_PORT);
  if (changed_[F_SNTP]) {
    // Row 0 is "None", a higher row is a default server and a negative one a typed text; a typed
    // but empty field counts as "None".
    const int row = ComboGetCurSel(IDC_SNTP);
    // Emptied first, so that a server resolved on an earlier pass does not outlive a change to
    // "None". SaveSntp takes the empty value as an order to delete.
    sntpServer_.reset();
    if (row > 0 || (row < 0 && !GetItemText(IDC_SNTP).empty())) {
      // A typed or chosen name follows the host rule: resolved below generation 4.
      sntpServer_ = ResolveServerField(*this, IDC_SNTP);
      if (!sntpServer_) return false;
    }
  }

  // The servers the save will store, typed or chosen, are the ones the vendor
  // pages load from and point their firmware at from now on.
  if ((changed_[F_VERSIONS] || changed_[F_LOCAL_SERVER]) && !GetItemText(IDC_VERSIONS_LIST).empty()) {
    const PbxText versionsList = GetItemPbxText(IDC_VERSIONS_LIST).Cut(kServerTextMax);
    const PbxText localServer = GetItemPbxText(IDC_LOCAL_SERVER).Cut(kServerTextMax);
    // The change flags stay up until the save, so without this comparison each further pass
    // through here would load the same servers again and reinitialise the vendor pages.
    if (!(versionsList == VersionsListInUse()) || !(localServer == LocalServerInUse())) {
      chosenVersionsList_ = versionsList;
      chosenLocalServer_ = localServer;
      RefreshVendorPages(versionsList, localServer);
    }
  }

  // The question is asked once; the erase waits for the save of this page,
  // and the secondary LAN page shows it meanwhile.
  const CSystemRecord& record = TheConfigImage().system.Record();
  // Both kNoAddress and 0 count as no secondary gateway. After a No the user stays on this page,
  // and the question returns until it is agreed to or this gateway is blank.
  if (gateway != 0 && !eraseSecondaryLan_ && record.lan2Gateway != kNoAddress && record.lan2Gateway != 0) {
    if (!YesNoBoxId(kEraseLan2Id, true)) {
      FocusControl(IDC_GATEWAY);
      return false;
    }
    // Only notes the agreement. The stored items go in EraseSecondaryLan during Save, so leaving
    // the sheet without saving keeps them.
    eraseSecondaryLan_ = 1;
    if (CConfEthL2* lan2 = FindSheetPage<CConfEthL2>(Sheet())) lan2->DropAddressAndGateway();
  }
  // Lowered only when all checks have passed: if a later one refuses, the register question is
  // asked again on the next pass.
  registerQuestionPending_ = 0;
  return true;
}

// Runs in the save that stores another server, before the vendor pages of the
// sheet write what was chosen from it (each delete takes its version label
// out of the selections; the firmware files stored stay).
bool CConfEth1::DiscardVersions() {
  for (std::uint16_t token : VersionTokens())
    if (!Write(DeleteParam(token, ID_SYSTEM))) return false;
  return true;
}

bool CConfEth1::EraseSecondaryLan() {
  if (!Write(DeleteParam(TOKEN_ETH_L2_GATEWAY, ID_SYSTEM))) return false;
  if (!Write(DeleteParam(TOKEN_ETH_L2_ADDRESS, ID_SYSTEM))) return false;
  // Lowered after both deletes, so that a failure at either one leaves the erase due at the next
  // save.
  eraseSecondaryLan_ = 0;
  return true;
}

bool CConfEth1::OnApply() {
  if (!OnKillActive()) return false;
  // A failed save leaves the flags up, so the next attempt writes the changed fields again,
  // including those that had already gone through.
  if (!Save()) return false;
  ClearChangeFlags();
  DropServerChoices();  // the saved texts are the items' now
  const ProvisioningBlock& provisioning = TheConfigImage().provisioning.Records();
  // Read back from the image and not from the controls, because an erased versions list comes back
  // as the default address.
  savedVersionsList_ = provisioning.versionsListAddress;
  savedLocalServer_ = provisioning.localServerAddress;
  return true;
}

// Leaving without saving: the servers in use are the stored ones again.
void CConfEth1::OnReset() { DropServerChoices(); }

void CConfEth1::DropServerChoices() {
  chosenVersionsList_.reset();
  chosenLocalServer_.reset();
}

// Writes one item per changed field and stops at the first failure, with the earlier writes left
// in place. Several fields are deleted instead of stored when they hold their default. The order
// matters: the base port goes first because the register and HTTP defaults are counted from it,
// the secondary LAN goes before the gateway, and the chosen versions go before the server texts.
bool CConfEth1::Save() {
  const CPortInfo* opened = Port();
  // With the port no longer listed nothing is written, and the save counts as done.
  if (!opened) return true;
  // Each write can wait while the PBX changes the image: the port is found
  // again by card and port after each, and takes what it holds from the
  // items written (their apply sets it).
  const auto code = static_cast<std::uint16_t>(opened->code);
  // Kept for the mode change below, in case the port is gone from the list by then.
  const std::uint32_t openedOptions = opened->options;
  auto changed = [this](Field field) { return changed_[field] != 0; };
  auto address = [this](int id) { return ControlAs<platform::IpAddressCtrl>(id); };

  if (changed(F_BASE_PORT)) {
    const auto base = static_cast<std::uint32_t>(FieldNumber(GetItemText(IDC_BASE_PORT)));
    // An emptied field reads as 0 and, like the default itself, removes the item.
    if (!Write(base == 0 || base == kDefaultBasePort ? DeleteParam(TOKEN_PORT_BASE_PORT, code)
                                                    : SetNumberParam(TOKEN_PORT_BASE_PORT, code, base)))
      return false;
  }
  if (changed(F_IP)) {
    const std::uint32_t ip = address(IDC_IP_ADDRESS)->GetAddress();
    if (!Write(SetNumberParam(TOKEN_PORT_IP_ADDRESS, code, ip))) return false;
  }
  if (changed(F_MASK)) {
    const std::uint32_t mask = address(IDC_SUBNET_MASK)->GetAddress();
    if (!Write(mask == kDefaultSubnetMask ? DeleteParam(TOKEN_PORT_SUBNET_MASK, code)
                                          : SetNumberParam(TOKEN_PORT_SUBNET_MASK, code, mask)))
      return false;
  }
  // Before this page's gateway is written: if the erase fails, the new gateway is not stored
  // beside the secondary one.
  if (eraseSecondaryLan_ && !EraseSecondaryLan()) return false;
  if (changed(F_GATEWAY)) {
    // Address() tells a blank field from an entered address, so a blank gateway deletes the item
    // and is not stored as a number.
    const std::optional<std::uint32_t> gateway = address(IDC_GATEWAY)->Address();
    if (!Write(gateway ? SetNumberParam(TOKEN_PORT_GATEWAY, code, *gateway) : DeleteParam(TOKEN_PORT_GATEWAY, code)))
      return false;
  }
  if (changed(F_DNS)) {
    const std::uint32_t primary = address(IDC_DNS_PRIMARY)->GetAddress();
    const std::uint32_t secondary = address(IDC_DNS_SECONDARY)->GetAddress();
    // The item goes only when both fields are blank or both hold their defaults. A pair with just
    // one default address is stored whole.
    const bool bothBlank = address(IDC_DNS_PRIMARY)->IsBlank() && address(IDC_DNS_SECONDARY)->IsBlank();
    if (!Write(bothBlank || (primary == kDefaultDnsPrimary && secondary == kDefaultDnsSecondary)
                   ? DeleteParam(TOKEN_SYSTEM_DNS, ID_SYSTEM)
                   : SetTextParam(TOKEN_SYSTEM_DNS, ID_SYSTEM, PbxText::Stored(HexPair(primary, secondary)))))
      return false;
  }
  if (changed(F_REGISTER_ADDRESS)) {
    const std::optional<std::uint32_t> server = address(IDC_REGISTER_ADDRESS)->Address();
    if (!Write(server ? SetNumberParam(TOKEN_PORT_REGISTER_SERVER, code, *server)
                      : DeleteParam(TOKEN_PORT_REGISTER_SERVER, code)))
      return false;
  }
  if (changed(F_MODE)) {
    // Read again at this point because the writes above may have waited while other option bits
    // changed. Only the mode bit is replaced: options 0x1003 become 0x0003 for client mode, and
    // the bits in 0x0003 are kept.
    const CPortInfo* port = Port();
    std::uint32_t options = port ? port->options : openedOptions;
    SetOrClearFlag(options, kServerModeBit, ServerMode() ? 1 : 0);
    if (!Write(SetNumberParam(TOKEN_PORT_OPTIONS, code, options))) return false;
  }
  if (changed(F_REGISTER_PORT)) {
    const std::string text = GetItemText(IDC_REGISTER_PORT);
    const auto number = static_cast<std::uint32_t>(FieldNumber(text));
    // The default is left out of the store in server mode only. For an outside register server the
    // number is stored even when it equals the default, so it does not move with this PBX's base
    // port.
    if (!Write(ServerMode() && (text.empty() || number == GetEthernetBasePort() + kRegisterPortOffset)
                   ? DeleteParam(TOKEN_PORT_REGISTER_PORT, code)
                   : SetNumberParam(TOKEN_PORT_REGISTER_PORT, code, number)))
      return false;
  }
  if (changed(F_SNTP) && !SaveSntp()) return false;

  if (changed(F_HTTP_PORT)) {
    const std::string text = GetItemText(IDC_HTTP_PORT);
    const auto number = static_cast<std::uint32_t>(FieldNumber(text));
    // Found again so that a base port written above already counts: with a new base port of 10000,
    // an HTTP port of 10080 is the default and its item is deleted.
    const CPortInfo* port = Port();
    const unsigned basePort = port ? port->basePort : kDefaultBasePort;
    if (!Write(text.empty() || number == basePort + kHttpPortOffset ? DeleteParam(TOKEN_HTTP_PORT, ID_SYSTEM)
                                                                          : SetNumberParam(TOKEN_HTTP_PORT, ID_SYSTEM, number)))
      return false;
  }
  if (changed(F_VLAN)) {
    const auto vlan = static_cast<std::uint32_t>(FieldNumber(GetItemText(IDC_VLAN)));
    if (!Write(SetNumberParamOrDelete(TOKEN_ETH1_VLAN, ID_SYSTEM, vlan))) return false;
  }
  // A server text is written when the user changed it: one another user set
  // meanwhile stays. The provisioning block takes what is stored (a deleted
  // versions list is the default address). Another server makes every
  // chosen version stale: they go before the texts are written.
  const bool versionsChanged = changed(F_VERSIONS);
  const bool localServerChanged = changed(F_LOCAL_SERVER);
  // Both texts are read once, before deletes that may wait, so that the comparison and the writes
  // below work on the same values.
  const PbxText versionsList = GetItemPbxText(IDC_VERSIONS_LIST);
  const PbxText localServer = GetItemPbxText(IDC_LOCAL_SERVER);
  if ((versionsChanged || localServerChanged) && !versionsList.empty()) {
    // Compared with what is stored and not with the flags: a text changed and then typed back is
    // no other server, and the chosen versions stay.
    const ProvisioningBlock& stored = TheConfigImage().provisioning.Records();
    if (!(versionsList == stored.versionsListAddress) || !(localServer == stored.localServerAddress))
      if (!DiscardVersions()) return false;
  }
  if (versionsChanged && !Write(SetTextParamOrDelete(TOKEN_VERSIONS_LIST_ADDRESS, ID_SYSTEM, versionsList)))
    return false;
  if (localServerChanged && !Write(SetTextParamOrDelete(TOKEN_LOCAL_SERVER_ADDRESS, ID_SYSTEM, localServer)))
    return false;

  // The DNS pair, the SNTP server and the local server take effect without a restart.
  const bool needsReset = changed(F_IP) || changed(F_MASK) || changed(F_GATEWAY) || changed(F_HTTP_PORT) ||
                          changed(F_BASE_PORT) || changed(F_VLAN) || versionsChanged || changed(F_MODE) ||
                          changed(F_REGISTER_ADDRESS) || changed(F_REGISTER_PORT);
  // Noted only while connected to a PBX, and not again by this page once resetNoted_ is up.
  if (needsReset && PbxLink().IsConnected() && !resetNoted_) NoteResetRequired(kNeedsResetId, resetNoted_);
  return true;
}

bool CConfEth1::SaveSntp() {
  // No resolved server means "None" was chosen. A server may be stored by address, by name or
  // both, so both items have to go, or OnInitDialog would show the one left over.
  if (!sntpServer_) return Write(DeleteParam(TOKEN_SNTP_ADDRESS, ID_SYSTEM)) && Write(DeleteParam(TOKEN_SNTP_NAME, ID_SYSTEM));
  std::uint32_t address = 0;  // the writer's copies: the loader sets the record
  std::string name;
  return Write(WriteServerParam(ID_SYSTEM, *sntpServer_, address, name, TOKEN_SNTP_ADDRESS, TOKEN_SNTP_NAME));
}
