/*
 * Edits one web relay in a dialog that serves both creation and modification. OnInitDialog fills
 * the fields, either with a proposed free number or from the stored record, and keeps what it
 * showed. OnCommand turns the user's edits into changed flags, which tell whether there is
 * anything to save and which checks Validate makes. Validate leaves the accepted values in id_,
 * address_, port_ and name_; Write and ShowSummary take the relay from these members, not from the
 * fields, so Validate must succeed before either runs.
 */
#include "ip/ui/NewRelay.h"

#include <QGridLayout>
#include <QLabel>

#include "image/ConfigImage.h"
#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/WaitCursor.h"
#include "ui_helpers/DottedAddress.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/TakenIds.h"
#include "ui_helpers/ui/AddressFields.h"

namespace {

constexpr unsigned kNewRelayTitleId = 1826;     // New web relay
constexpr unsigned kModifyRelayTitleId = 1827;  // Web relay modify
constexpr unsigned kRelayCreatedId = 201;       // created
constexpr unsigned kRelayIdTextId = 129;        // Id
constexpr unsigned kRelayNameTextId = 132;      // Name
constexpr unsigned kRelayAddressTextId = 582;   // IP address
constexpr unsigned kRelayPortTextId = 1031;     // Port
constexpr unsigned kNoAddressId = 579;          // Specify an IP address!
constexpr unsigned kBadPortId = 187;            // Invalid number!
constexpr unsigned kRelayIdUsedId = 182;        // Id already used!

CWebRelayRecords& RelayRecords() { return TheConfigImage().webRelays; }

CTableModule* RelayModule() {
  return HostedModule(TK_WEB_RELAY);
}

platform::IpAddressCtrl* AddressCtrl(const CNewRelay& dialog) {
  return dialog.ControlAs<platform::IpAddressCtrl>(CNewRelay::kAddressCtrl);
}

}  // namespace

CNewRelay::CNewRelay(bool creation, std::uint16_t relayId, QWidget* parent)
    : CRecordDialog(creation, TableRefresh(RelayModule(), TreeMessageTarget()), parent), openedId_(relayId) {
  auto* grid = new QGridLayout(Body());
  grid->addWidget(AddLabel(kIdLabel), 0, 0);
  platform::Edit* id = AddEdit(kIdEdit);
  id->SetDigitsOnly();
  id->SetLimitText(3);
  grid->addWidget(id, 0, 1);
  grid->addWidget(AddLabel(kNameLabel), 1, 0);
  AddEdit(kNameEdit)->SetLimitText(static_cast<int>(CWebRelayRec::kNameMax));
  grid->addWidget(Control(kNameEdit), 1, 1);
  grid->addWidget(AddLabel(kAddressLabel), 2, 0);
  grid->addWidget(AddIpAddress(kAddressCtrl), 2, 1);
  grid->addWidget(AddLabel(kPortLabel), 3, 0);
  platform::Edit* port = AddEdit(kPortEdit);
  port->SetDigitsOnly();
  // Five digits are needed for 65535 but also let 99999 through, so Validate still checks the
  // range.
  port->SetLimitText(5);
  grid->addWidget(port, 3, 1);
}

void CNewRelay::OnInitDialog() {
  SetTitleFromId(this, IsCreation() ? kNewRelayTitleId : kModifyRelayTitleId);
  SetCtrlTextFromId(Control(kIdLabel), kRelayIdTextId, true);
  SetCtrlTextFromId(Control(kNameLabel), kRelayNameTextId, true);
  SetCtrlTextFromId(Control(kAddressLabel), kRelayAddressTextId, true);
  SetCtrlTextFromId(Control(kPortLabel), kRelayPortTextId, true);
  if (IsCreation()) {
    // ProposeNext sets the fields, the flags and the focus itself, hence the early return.
    ProposeNext();
    return;
  }
  // Filling the fields can raise the same EditChange notices as typing; while this is set,
  // OnCommand doesn't count them as edits.
  initialising_ = true;
  if (const CWebRelayRec* relay = RelayRecords().FindByKey(openedId_)) {
    SetItemText(kIdEdit, std::to_string(relay->Number()));
    SetItemPbxText(kNameEdit, relay->name);
    AddressCtrl(*this)->SetAddress(relay->address);
    SetItemText(kPortEdit, std::to_string(relay->port));
    openedAddress_ = relay->address;
    openedPort_ = relay->port;
    openedName_ = relay->name;
  }
  initialising_ = false;
  // If no record has openedId_, the fields stay as created and, with the flags down, HasChanges
  // reports nothing to save.
  SetAllChanged(false);
  FocusControl(kNameEdit);
}

void CNewRelay::ProposeNext() {
  initialising_ = true;
  proposedId_ = std::to_string(RelayRecords().FreeKey());
  SetItemText(kIdEdit, proposedId_);
  SetItemText(kNameEdit, std::string());
  SetItemText(kPortEdit, std::string());
  AddressCtrl(*this)->Clear();
  initialising_ = false;
  // A creation counts as changed from the start, so Validate checks the proposed number and the
  // address even if the user never touched them.
  SetAllChanged(true);
  FocusControl(kNameEdit);
}

void CNewRelay::SetAllChanged(bool changed) { idChanged_ = nameChanged_ = addressChanged_ = relayChanged_ = changed; }

void CNewRelay::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::EditChange && !initialising_) {
    if (id == kIdEdit) idChanged_ = relayChanged_ = true;
    if (id == kNameEdit) nameChanged_ = relayChanged_ = true;
    // Address and port share one flag, so editing just the port also brings on the blank address
    // check in Validate.
    if (id == kAddressCtrl || id == kPortEdit) addressChanged_ = relayChanged_ = true;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CNewRelay::RefuseId(unsigned errorId) {
  // The free number is looked up through a callback, so it comes from the records as they stand
  // when it is called, not from the opening.
  return RefuseIdField(*this, kIdEdit, errorId, proposedId_, [] { return std::to_string(RelayRecords().FreeKey()); });
}

bool CNewRelay::Validate() {
  if (!RefuseIncompleteAddresses(*this)) return false;
  const std::string idText = GetItemText(kIdEdit);
  const unsigned number = static_cast<unsigned>(LeadingDecimal(idText));
  if (idChanged_) {
    // The relay's own number at opening is not "in use".
    std::vector<std::uint32_t> used = RelayRecords().UsedIds();  // as stored now
    // Without this, changing the number and then typing the old one back would be refused as a
    // duplicate.
    if (!IsCreation()) std::erase(used, openedId_);
    unsigned errorId = 0;
    if (!ValidateNewId(idText, used, kWebRelayIdBase, kMaxWebRelayNumber, errorId)) return RefuseId(errorId);
  }
  // In a modification that touches neither address nor port, such as a new name, a blank address
  // is not refused.
  if (addressChanged_ && AddressCtrl(*this)->IsBlank()) return RefuseControl(*this, kNoAddressId, kAddressCtrl);
  const long long port = LeadingDecimal(GetItemText(kPortEdit));
  // Tested while still a long long: 70000 is refused here, whereas the cast below would turn it
  // into 4464. Port 0 passes.
  if (port < 0 || port > 0xFFFF) return RefuseControl(*this, kBadPortId, kPortEdit);
  // Records are keyed by the number combined with the base bits; openedId_ has the same form, so
  // Write can compare the two directly.
  id_ = static_cast<std::uint16_t>(kWebRelayIdBase | number);
  address_ = AddressCtrl(*this)->GetAddress();
  port_ = static_cast<std::uint16_t>(port);
  name_ = GetItemPbxText(kNameEdit);
  return true;
}

bool CNewRelay::Write(std::vector<std::uint32_t>& keys) {
  const store::Creation written = platform::UnderWaitCursor([&] {
    if (IsCreation()) return RelayRecords().Create(id_, address_, port_, name_);
    if (id_ != openedId_) return RelayRecords().Renumber(openedId_, id_, address_, port_, name_);
    // Kept at its id: only what the user changed is written.
    const bool modified = RelayRecords().Modify(CWebRelayRec{id_, address_, port_, name_},
                                                CWebRelayRec{id_, openedAddress_, openedPort_, openedName_});
    // Modify returns a bool, mapped here because the lambda's returns must all have one type. A
    // failure becomes Stopped, which ends Write without the message about a used id.
    return modified ? store::Creation::Created : store::Creation::Stopped;
  });
  if (written == store::Creation::KeyTaken) {
    // The number can pass Validate and still turn out to be taken when the store writes it, so the
    // refusal is repeated here.
    RefuseId(kRelayIdUsedId);
    return RefuseWrite();
  }
  if (written == store::Creation::Stopped) return false;
  // Filled only after a successful write, with the new id if the relay was renumbered.
  keys = {id_};
  return true;
}

// Shows the bare number by clearing the base bits: id 0x1405 is listed as 5.
void CNewRelay::ShowSummary() {
  const std::string title = TwoIdsText(kNewRelayTitleId, kRelayCreatedId);
  // Each line is the field's label with its colon, " = " and the value.
  ShowNameValueList(title,
                    {LoadLangString(kRelayIdTextId) + ":", LoadLangString(kRelayNameTextId) + ":",
                     LoadLangString(kRelayAddressTextId) + ":"},
                    {std::to_string(id_ & ~0x1400u), name_.ToUi(), FormatIpDotted(address_)});
}
