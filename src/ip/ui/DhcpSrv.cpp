/*
 * Shows the DHCP values of the system record on a page and writes the edited ones back to the
 * stored system items. OnInitDialog fills the controls and takes a copy of the MAC rows and the
 * enabling box. OnCommand then sets a changed flag for each value the user touches. OnApply goes
 * through the checks of OnKillActive before Save, which writes by those flags and returns at the
 * first write that fails. The opening copies let Save work out what really differs, so they must
 * be renewed after a successful save.
 */
#include "ip/ui/DhcpSrv.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "connection/LinkState.h"
#include "image/ConfigImage.h"
#include "ip/ui/NetworkValues.h"
#include "platform/Prompts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/ListBox.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "system/PortInfo.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ValueLists.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/ListRows.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "ui_helpers/ui/ValueListLayout.h"
#include "ip/IpTokens.h"
#include "ui_helpers/ui/AddressFields.h"

namespace {

constexpr std::uint32_t kDhcpServerBit = 0x08;  // options word B
constexpr int IDC_DHCP_START_LABEL = 1212;
constexpr int IDC_DHCP_END_LABEL = 1214;
constexpr int IDC_DHCP_MASK_LABEL = 1169;
constexpr int IDC_DHCP_GATEWAY_LABEL = 1170;
constexpr int IDC_DHCP_MAC_GROUP = 1729;
constexpr ValueListIds kMacIds{CDhcpSrv::IDC_MAC, CDhcpSrv::IDC_ADD_MAC, CDhcpSrv::IDC_DELETE_MAC,
                               CDhcpSrv::IDC_MAC_LIST};
constexpr unsigned kEnablingId = 692;         // Enabling
constexpr unsigned kMacGroupId = 1755;        // MAC-address list
constexpr unsigned kBadPoolEndId = 1754;      // Invalid end pool address!
constexpr unsigned kDhcpResetQuestionId = 1201;   // ... effective only after pabx's reset ...
// The limit applies to the last byte of the pool's end: 254 passes, 255 is refused.
constexpr std::uint8_t kLastHostByte = 254;   // the end of a pool stays below the broadcast

// Ties an address control to its label and caption text, so that building the page, captioning it
// and switching the fields on or off all run over one table.
struct DhcpAddressField {
  int label;
  unsigned textId;
  int control;
};
// The order here is the order of the rows in the grid.
constexpr std::array<DhcpAddressField, 4> kAddressFields{{
    {IDC_DHCP_START_LABEL, 640, CDhcpSrv::IDC_POOL_START},  // Start pool address
    {IDC_DHCP_END_LABEL, 641, CDhcpSrv::IDC_POOL_END},      // End pool address
    {IDC_DHCP_MASK_LABEL, 593, CDhcpSrv::IDC_MASK},              // Subnet mask
    {IDC_DHCP_GATEWAY_LABEL, 594, CDhcpSrv::IDC_GATEWAY},        // Default gateway
}};

// Changes only a to z, whatever the locale; digits and '?' pass through. It is used for comparing
// rows, and works on its own copy of the text.
std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

// Creates the controls without texts or values; OnInitDialog supplies both, so the controls must
// be registered here first.
CDhcpSrv::CDhcpSrv(QWidget* parent)
    : CRecordPage({}, parent),
      buttons_(ValueListButtons(kMacIds)) {
  SetPageCaptionId(this, kCaptionId);
  auto* layout = new QVBoxLayout(Body());
  layout->addWidget(AddCheck(IDC_ENABLING));
  auto* grid = new QGridLayout;
  int row = 0;
  for (const DhcpAddressField& field : kAddressFields) {
    grid->addWidget(AddLabel(field.label), row, 0);
    // The row number advances only here, after the label was placed, which keeps label and field
    // on the same row.
    grid->addWidget(AddIpAddress(field.control), row++, 1);
  }
  layout->addLayout(grid);
  auto* group = new QGroupBox(Body());
  RegisterControl(IDC_DHCP_MAC_GROUP, group);
  // Twelve characters are a whole MAC address written without separators.
  LayOutValueList(*this, group, kMacIds).entry->SetLimitText(12);
  layout->addWidget(group);
  layout->addStretch(1);
}

void CDhcpSrv::OnInitDialog() {
  // Setting the controls can raise the same notifications as typing. MarkPageModified is handed
  // this flag to tell the two apart, so it must stay set until the last control is filled.
  initialising_ = 1;
  SetCtrlTextFromId(Control(IDC_ENABLING), kEnablingId, false);
  SetCtrlTextFromId(Control(IDC_DHCP_MAC_GROUP), kMacGroupId, false);
  for (const DhcpAddressField& field : kAddressFields) SetCtrlTextFromId(Control(field.label), field.textId, true);
  const CSystemRecord& record = TheConfigImage().system.Record();
  auto address = [this](int id) { return ControlAs<platform::IpAddressCtrl>(id); };
  for (int i = 0; i < 2; ++i) {
    const FlaggedValue& end = record.dhcpPool[static_cast<std::size_t>(i)];
    // An end that is not present is passed as no address rather than as address 0, so that Save
    // can later recognise a blank field.
    address(i == 0 ? IDC_POOL_START : IDC_POOL_END)->SetOptionalAddress(
        end.present ? std::optional<std::uint32_t>(end.value) : std::nullopt);
  }
  address(IDC_MASK)->SetAddress(record.dhcpMask);
  address(IDC_GATEWAY)->SetOptionalAddress(record.dhcpGateway == kNoAddress ? std::nullopt
                                                                            : std::optional(record.dhcpGateway));
  const bool enabled = (record.options1 & kDhcpServerBit) != 0;
  enabledOpened_ = enabled;
  CheckButton(IDC_ENABLING, enabled ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  CreateBitmapButtons(buttons_, *this);
  FillListBoxFromList(*ControlAs<platform::ListBox>(IDC_MAC_LIST), record.dhcpMacList);
  // The entry is emptied before UpdateMacButtons reads it, so the Add button starts disabled.
  SetItemText(IDC_MAC, "");
  UpdateMacButtons();
  // Must follow UpdateMacButtons, which looks at selection and entry but not at the enabling box
  // and could switch a button on again.
  if (!enabled) {
    for (const DhcpAddressField& field : kAddressFields) EnableControl(field.control, false);
    EnableControl(IDC_DELETE_MAC, false);
    EnableControl(IDC_MAC, false);
  }
  // The baseline for Save, which passes these rows together with the current ones to find what was
  // added or removed.
  openedMacs_ = record.dhcpMacList;
  ClearChangedFlags();
  initialising_ = 0;
}

// Leaves resetNoted_ alone: a reset that was noted once stays noted across later saves.
void CDhcpSrv::ClearChangedFlags() {
  startChanged_ = endChanged_ = maskChanged_ = gatewayChanged_ = enablingChanged_ = macListChanged_ = 0;
}

// Delete needs a selected row and Add needs some text in the entry. The enabling box is not
// considered, so a caller must use this only while the server is on or disable the buttons
// afterwards.
void CDhcpSrv::UpdateMacButtons() {
  EnableControl(IDC_DELETE_MAC, ControlAs<platform::ListBox>(IDC_MAC_LIST)->GetSelCount() > 0);
  EnableControl(IDC_ADD_MAC, !GetItemText(IDC_MAC).empty());
}

void CDhcpSrv::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::EditChange) {
    // Maps the four address fields to their flags; any other control gives null and falls through
    // to the tests below.
    int* flag = id == IDC_POOL_START ? &startChanged_
                : id == IDC_POOL_END ? &endChanged_
                : id == IDC_MASK     ? &maskChanged_
                : id == IDC_GATEWAY  ? &gatewayChanged_
                                     : nullptr;
    if (flag) {
      MarkPageModified(this, *flag, initialising_);
      return;
    }
    // Typing a MAC address changes no setting yet; the list counts as changed only through the Add
    // and Delete handlers.
    if (id == IDC_MAC) {
      EnableControl(IDC_ADD_MAC, !GetItemText(IDC_MAC).empty());
      return;
    }
  }
  if (notice == platform::Notice::Clicked) {
    switch (id) {
      case IDC_ENABLING:
        OnClickedEnabling();
        return;
      case IDC_ADD_MAC:
        OnAddMac();
        return;
      case IDC_DELETE_MAC:
        OnDeleteMac();
        return;
      default:
        break;
    }
  }
  if (id == IDC_MAC_LIST && notice == platform::Notice::SelChange) {
    EnableControl(IDC_DELETE_MAC, ControlAs<platform::ListBox>(IDC_MAC_LIST)->GetSelCount() > 0);
    return;
  }
  CRecordPage::OnCommand(id, notice);
}

// Marks the change on every click, even one that returns the box to its opening state; Save sorts
// that case out by comparing with enabledOpened_.
void CDhcpSrv::OnClickedEnabling() {
  MarkPageModified(this, enablingChanged_, initialising_);
  const bool enabled = IsButtonChecked(IDC_ENABLING) == platform::BST_CHECKED;
  for (const DhcpAddressField& field : kAddressFields) EnableControl(field.control, enabled);
  EnableControl(IDC_MAC, enabled);
  EnableControl(IDC_MAC_LIST, enabled);
  if (enabled) {
    // The buttons depend on the current selection and entry, so they are worked out anew instead
    // of simply being enabled.
    UpdateMacButtons();
  } else {
    EnableControl(IDC_ADD_MAC, false);
    EnableControl(IDC_DELETE_MAC, false);
  }
}

// Appends the typed MAC address unless it is empty or already listed. Its form is not examined
// here but in CheckMacRows, when the page is left or applied.
void CDhcpSrv::OnAddMac() {
  const std::string mac = GetItemText(IDC_MAC);
  auto* list = ControlAs<platform::ListBox>(IDC_MAC_LIST);
  // Rows are stored in upper case: a row that differs only in case is the same MAC.
  bool listed = false;
  for (int row = 0; row < list->GetCount() && !listed; ++row) listed = UpperAscii(list->GetText(row)) == UpperAscii(mac);
  if (!mac.empty() && !listed) {
    const std::optional<PbxText> typed = CheckedItemPbxText(IDC_MAC);
    // Returning before the entry is cleared keeps the refused text in place for the user to
    // correct.
    if (!typed) return;
    AddAndSelectLast(*list, *typed);
  }
  SetItemText(IDC_MAC, "");
  UpdateMacButtons();
  FocusControl(IDC_MAC);
  MarkPageModified(this, macListChanged_, initialising_);
}

void CDhcpSrv::OnDeleteMac() {
  DeleteSelectedRows(*ControlAs<platform::ListBox>(IDC_MAC_LIST));
  UpdateMacButtons();
  FocusControl(IDC_MAC);
  MarkPageModified(this, macListChanged_, initialising_);
}

// Checks the pool, mask and gateway together, and is called only while the enabling box is
// checked. On the last byte, a pool from 20 to 20 passes as a single address, while 20 to 10 is
// refused, as is an end in another /24 network.
bool CDhcpSrv::CheckAddresses() {
  auto* startCtrl = ControlAs<platform::IpAddressCtrl>(IDC_POOL_START);
  const std::uint32_t start = startCtrl->GetAddress();
  const std::uint32_t end = ControlAs<platform::IpAddressCtrl>(IDC_POOL_END)->GetAddress();
  const std::uint32_t mask = ControlAs<platform::IpAddressCtrl>(IDC_MASK)->GetAddress();
  auto* gatewayCtrl = ControlAs<platform::IpAddressCtrl>(IDC_GATEWAY);
  const std::uint32_t gateway = gatewayCtrl->GetAddress();
  // Both pool ends must fit the mask and gateway. Each is passed with its own changed flag, and
  // the result selects the control that is refused: 1 the mask, 2 the gateway.
  for (const auto& [address, changed] : {std::pair{start, startChanged_}, std::pair{end, endChanged_}}) {
    unsigned errorId = 0;
    switch (CheckNetmaskAndGateway(address, mask, gateway, changed != 0, maskChanged_ != 0, gatewayChanged_ != 0,
                                   gatewayCtrl->IsBlank(), errorId)) {
      case 1:
        return RefuseControl(*this, errorId, IDC_MASK);
      case 2:
        return RefuseControl(*this, errorId, IDC_GATEWAY);
      default:
        break;
    }
  }
  // The pool lies within one /24 network and ends below its broadcast address.
  if ((end & 0xFFFFFF00u) != (start & 0xFFFFFF00u) || (end & 0xFFu) < (start & 0xFFu) ||
      (end & 0xFFu) > kLastHostByte)
    return RefuseControl(*this, kBadPoolEndId, IDC_POOL_END);
  return true;
}

bool CDhcpSrv::CheckMacRows() {
  auto* list = ControlAs<platform::ListBox>(IDC_MAC_LIST);
  for (int row = 0; row < list->GetCount(); ++row) {
    // Keeps the row as displayed, because IsValidMacText may rewrite its argument and the message
    // should quote what the user sees.
    const std::string shown = list->GetText(row);
    std::string mac = shown;
    unsigned errorId = 0;
    if (!IsValidMacText(mac, true, errorId)) {
      platform::ShowPrompt(shown + "\n" + LoadLangString(errorId), kAppCaption, platform::MB_OK);
      FocusControl(IDC_MAC_LIST);
      return false;
    }
    // The validator's normalised form goes back into the row, so Save reads that form from the
    // list.
    if (mac != shown) list->SetRowText(row, PbxText::Stored(mac));  // hexadecimal digits
  }
  return true;
}

// Incomplete addresses are refused first, since CheckAddresses reads whole ones. That test and the
// MAC check apply even while the server is off.
bool CDhcpSrv::OnKillActive() {
  if (!RefuseIncompleteAddresses(*this)) return false;
  if (IsButtonChecked(IDC_ENABLING) == platform::BST_CHECKED && !CheckAddresses()) return false;
  return CheckMacRows();
}

bool CDhcpSrv::OnApply() {
  if (!OnKillActive()) return false;
  const bool saved = Save();
  // The baselines move on only when the save succeeded, so the next one compares with what was
  // written last.
  if (saved) {
    openedMacs_ = StoredTextsOfListBox(*ControlAs<platform::ListBox>(IDC_MAC_LIST));
    enabledOpened_ = IsButtonChecked(IDC_ENABLING) == platform::BST_CHECKED;
  }
  ClearChangedFlags();
  return saved;
}

bool CDhcpSrv::Save() {
  // Each value is written; its loader sets the record once the PBX took it.
  auto address = [this](int id) { return ControlAs<platform::IpAddressCtrl>(id); };
  // Unlike mask and gateway, the pool is written even if its fields are disabled.
  if (startChanged_ || endChanged_) {
    platform::IpAddressCtrl* start = address(IDC_POOL_START);
    platform::IpAddressCtrl* end = address(IDC_POOL_END);
    // Only two blank ends remove the pool item.
    if (start->IsBlank() && end->IsBlank()) {
      if (!Write(DeleteParam(TOKEN_DHCP_POOL, ID_SYSTEM))) return false;
    } else {
      // Of the pool's two ends only those the user changed: the other keeps
      // what is stored.
      if (!Write(store::SetChangedFieldsOnStored(TOKEN_DHCP_POOL, ID_SYSTEM,
                                                 {{PbxText::Stored(FormatHex(start->GetAddress())), startChanged_ != 0},
                                                  {PbxText::Stored(FormatHex(end->GetAddress())), endChanged_ != 0}})))
        return false;
    }
  }
  // The field is enabled only while the server box is checked, so a mask edited before switching
  // the server off is not written.
  if (maskChanged_ && IsControlEnabled(IDC_MASK)) {
    platform::IpAddressCtrl* mask = address(IDC_MASK);
    // An absent mask is the default one, which the loader then gives too.
    const std::uint32_t value = mask->IsBlank() ? kDefaultSubnetMask : mask->GetAddress();
    // Typing the default mask and leaving the field blank have the same result: the item is
    // deleted.
    if (!Write(value == kDefaultSubnetMask ? DeleteParam(TOKEN_DHCP_MASK, ID_SYSTEM)
                                           : SetNumberParam(TOKEN_DHCP_MASK, ID_SYSTEM, value)))
      return false;
  }
  if (gatewayChanged_ && IsControlEnabled(IDC_GATEWAY)) {
    platform::IpAddressCtrl* gateway = address(IDC_GATEWAY);
    const std::uint32_t value = gateway->IsBlank() ? kNoAddress : gateway->GetAddress();
    // A blank gateway is stored as no item, matching OnInitDialog, which shows kNoAddress as a
    // blank field.
    if (!Write(gateway->IsBlank() ? DeleteParam(TOKEN_DHCP_GATEWAY, ID_SYSTEM)
                                  : SetNumberParam(TOKEN_DHCP_GATEWAY, ID_SYSTEM, value)))
      return false;
  }
  // The box clicked back to what it showed at opening changes nothing.
  // Otherwise only its bit goes onto the word as stored, written even when
  // the word becomes 0.
  const bool enabled = IsButtonChecked(IDC_ENABLING) == platform::BST_CHECKED;
  // Two clicks leave enablingChanged_ set but enabled equal to enabledOpened_, so nothing is
  // written and no reset is asked for on that account.
  const bool enablingChanged = enablingChanged_ && enabled != enabledOpened_;
  // Only bit 0x08 is touched: a stored 0x21 becomes 0x29 when switching on, and 0x29 becomes 0x21
  // when switching off.
  if (enablingChanged &&
      !Write(store::SetBitsOnStored(TOKEN_SYSTEM_OPTIONS1, ID_SYSTEM, kDhcpServerBit, enabled ? kDhcpServerBit : 0)))
    return false;
  if (macListChanged_) {
    // The rows the user added or took out, onto the list as stored.
    const std::vector<std::string> rows = StoredTextsOfListBox(*ControlAs<platform::ListBox>(IDC_MAC_LIST));
    // With rows A and B at opening and B and C now, the difference is A removed and C added.
    if (!Write(store::SetRowsOnStored(TOKEN_DHCP_MACS, ID_SYSTEM, openedMacs_, rows))) return false;
  }
  const bool changed =
      startChanged_ || endChanged_ || maskChanged_ || gatewayChanged_ || enablingChanged || macListChanged_;
  // The reset question comes up only while connected and only until resetNoted_ is set, so
  // repeated saves do not ask again.
  if (changed && connection::IsConnected() && !resetNoted_) NoteResetRequired(kDhcpResetQuestionId, resetNoted_);
  return true;
}
