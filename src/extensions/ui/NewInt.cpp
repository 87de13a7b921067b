/*
 * Runs the dialog that creates extensions one after another. Choosing a card/port rebuilds the
 * node list, and a new node list leads to a new proposal of id and number. Two flags, idProposed_
 * and numberProposed_, tell a proposed value, which may be replaced, from a typed one, which is
 * kept. Validate leaves the key and the port's state in members for Write, and Write leaves its
 * results there for ShowSummary. ShowSummary also reads the fields, so it has to run before
 * ProposeNext clears the name and proposes new values.
 */
#include "extensions/ui/NewInt.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <cstdlib>

#include "connection/LinkState.h"
#include "rules/ExtensionCreate.h"
#include "extensions/ExtensionNumbers.h"
#include "extensions/ui/ExtensionCreation.h"
#include "extensions/ui/ExtensionPage.h"
#include "kit/ViewHooks.h"
#include "platform/PbxText.h"
#include "platform/Messages.h"
#include "platform/Texts.h"
#include "kit/NexaloApp.h"
#include "rules/PhoneReminders.h"
#include "kit/TableModule.h"
#include "image/ConfigImage.h"
#include "system/PortInfo.h"
#include "system/PortLabel.h"
#include "ui_helpers/LangTexts.h"
#include "rules/NumberingConflictsModel.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kNewIntTitleId = 200;   // New extension
constexpr unsigned kCreatedId = 201;       // created
constexpr unsigned kNodeTextId = 127;      // Node
constexpr unsigned kIdTextId = 129;        // Id
constexpr unsigned kPortTextId = 130;      // Card/Port
constexpr unsigned kNumberTextId = 131;    // Number
constexpr unsigned kNameTextId = 132;      // Name
constexpr unsigned kChannelTextId = 1122;  // Ch.
constexpr unsigned kIpPhoneTextId = 137;   // IP Phone
constexpr unsigned kPreRegisteredTextId = 1028;  // IP phones pre-registered
constexpr int kNumberMaxChars = 5;
constexpr int kNameMaxChars = 15;
// The largest value ten bits can hold, which is the room the id has in the key built by Validate;
// a larger id would spill into the node bits.
constexpr unsigned kMaxId = 1023;

long long Decimal(const std::string& text) { return LeadingDecimal(text); }

}  // namespace

// The refresh callback reads groupCreated_ when it is called, not when it is built, so it sees
// what the last Write set. It is handed to the base class before this class's members are
// initialised and must not run until construction is over.
CNewInt::CNewInt(QWidget* parent)
    : CRecordDialog(true,
                    [this](const std::vector<std::uint32_t>& keys) {
                      ExtensionRefresh()(keys);
                      if (!keys.empty() && groupCreated_)
                        platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_GROUPS, 0);
                    },
                    parent),
      highProfile_(IsProfileAboveInstaller()) {
  auto* grid = new QGridLayout(Body());
  int row = 0;
  // Puts a label and its field on one grid row; row moves on only with the second addWidget, so
  // the two calls must keep this order.
  auto pair = [&](int label, QWidget* field) {
    grid->addWidget(AddLabel(label), row, 0);
    grid->addWidget(field, row++, 1);
  };
  pair(kNodeLabel, AddCombo(kNodeCombo));
  platform::Edit* id = AddEdit(kIdEdit);
  id->SetDigitsOnly();
  // Five digits leave room for ids above kMaxId; the range itself is checked in Validate.
  id->SetLimitText(5);
  pair(kIdLabel, id);
  pair(kPortLabel, AddCombo(kPortCombo));
  platform::Edit* channel = AddEdit(kChannelEdit);
  channel->SetDigitsOnly();
  channel->SetLimitText(5);
  pair(kChannelLabel, channel);
  platform::Edit* number = AddEdit(kNumberEdit);
  // Not restricted to digits, unlike the id and the channel, because an IP device's number may
  // contain wildcards.
  number->SetLimitText(kNumberMaxChars);
  pair(kNumberLabel, number);
  platform::Edit* name = AddEdit(kNameEdit);
  name->SetLimitText(kNameMaxChars);
  pair(kNameLabel, name);
  grid->addWidget(AddCheck(kIpPhoneCheck), row++, 0, 1, 2);
  grid->addWidget(AddCheck(kPreRegisteredCheck), row++, 0, 1, 2);
}

CNewInt::~CNewInt() {
  // A reset noted during the dialog's life is noted once more as it closes.
  if (resetNotedInDialog_) NoteResetRequired(1201, resetNoted_);
}

// The order matters: the port rows must exist before the IP phones' row can be looked up, and that
// row must be known before ApplyIpPhoneMode may select it. Refresh comes last because it derives
// the node list and the proposals from the chosen port.
void CNewInt::OnInitDialog() {
  SetCtrlTextFromId(Control(kNodeLabel), kNodeTextId, true);
  SetCtrlTextFromId(Control(kIdLabel), kIdTextId, true);
  SetCtrlTextFromId(Control(kPortLabel), kPortTextId, true);
  SetCtrlTextFromId(Control(kNumberLabel), kNumberTextId, true);
  SetCtrlTextFromId(Control(kNameLabel), kNameTextId, true);
  SetCtrlTextFromId(Control(kChannelLabel), kChannelTextId, true);
  SetTitleFromId(this, kNewIntTitleId);
  SetCtrlTextFromId(Control(kIpPhoneCheck), kIpPhoneTextId, false);
  SetCtrlTextFromId(Control(kPreRegisteredCheck), kPreRegisteredTextId, false);
  // Hidden until UpdateForPort finds the Intercall port chosen; Validate checks the channel only
  // while its field is shown.
  ShowControl(kChannelLabel, false);
  ShowControl(kChannelEdit, false);

  // Each card/port row carries its port code.
  ports_ = ExtensionPortChoices(highProfile_, true);
  std::vector<KeyedRow> rows;
  for (const PortChoice& port : ports_) rows.push_back({port.code, FormatPortLabel(port.code)});
  auto* portCombo = ControlAs<QComboBox>(kPortCombo);
  // The first port is preselected; with no ports nothing is, and UpdateForPort then takes its
  // branch for a missing row.
  FillKeyedRows(*portCombo, rows, rows.empty() ? std::nullopt : std::optional<std::int64_t>(rows.front().key));
  // The row of the first port of type 9 (the IP phones' port).
  const std::optional<std::uint16_t> ipPort = FirstIpPortRowCode();
  // With no such port the row is -1 and both boxes are disabled, so a click cannot make
  // ApplyIpPhoneMode select a row that does not exist.
  ipPhoneRow_ = ipPort ? FindKeyRow(*portCombo, *ipPort) : -1;
  EnableControl(kIpPhoneCheck, ipPhoneRow_ >= 0);
  EnableControl(kPreRegisteredCheck, ipPhoneRow_ >= 0);
  ApplyIpPhoneMode(IsChecked(kIpPhoneCheck) || IsChecked(kPreRegisteredCheck));
  Refresh(false);
}

// Prepares the fields for the next extension. After a creation the port and node stay as chosen
// and the number proposal continues from the one in the field; on opening, everything is rebuilt
// from the port.
void CNewInt::Refresh(bool afterCreation) {
  int notService = 0;
  for (const auto& ext : TheConfigImage().extensions.Records())
    if (!ext->onServicePort) ++notService;
  // Extensions on neither a service port nor a virtual one. With 5 records off the service ports
  // and 5 on virtual ports the count is 0, and Write then flags the next extension as the first
  // ordinary one unless its port is of type PORT_S0.
  ordinaryCount_ = notService - TheConfigImage().extensions.CountOnVirtualPorts();
  SetItemText(kNameEdit, "");
  if (afterCreation)
    ProposeIdAndNumber(false, Decimal(GetItemText(kNumberEdit)));
  else
    UpdateForPort();
  FocusControl(kNumberEdit);
}

std::optional<std::uint16_t> CNewInt::SelectedPortCode() const {
  const std::optional<std::int64_t> code = ChosenKey(*ControlAs<QComboBox>(kPortCombo));
  if (!code) return std::nullopt;
  return static_cast<std::uint16_t>(*code);
}

// Looks the chosen code up in ports_, the list the combo was filled from; a code not found there
// gives -1, as a missing row does.
int CNewInt::SelectedPortType() const {
  const std::optional<std::uint16_t> code = SelectedPortCode();
  if (!code) return -1;
  const auto it = std::find_if(ports_.begin(), ports_.end(), [&](const PortChoice& p) { return p.code == *code; });
  return it == ports_.end() ? -1 : it->type;
}

// isHidden() tells whether the field itself was hidden, whereas isVisible() would also be false
// while the dialog is not on screen.
bool CNewInt::ChannelShown() const { return !ControlAs<QWidget>(kChannelEdit)->isHidden(); }

void CNewInt::UpdateForPort() {
  previousPort_ = currentPort_;
  currentPort_ = ComboGetCurSel(kPortCombo);
  if (currentPort_ < 0) {
    FillNodeCombo(false, false);
    return;
  }
  const int type = SelectedPortType();
  // Without a chosen row the optional is empty and compares unequal to the code, so no value has
  // to be unwrapped first.
  const bool intercall = SelectedPortCode() == PORT_CODE_INTERCALL && theApp().IntercallEnabled;
  ShowControl(kChannelLabel, intercall);
  ShowControl(kChannelEdit, intercall);
  // An IP port offers the local entries and the other nodes, a PORT_POPC port the other nodes
  // alone, and any other port the local entries alone.
  FillNodeCombo(type == PORT_IP || type == PORT_POPC, type == PORT_POPC);
  ComboSetCurSel(kPortCombo, currentPort_);
}

// Rebuilding the list selects its first row again, so a node chosen earlier is lost at each port
// change. On a nodesOnly port with no other nodes the list stays empty and Validate refuses the
// missing node.
void CNewInt::FillNodeCombo(bool withNodes, bool nodesOnly) {
  std::vector<KeyedRow> nodes;
  if (!nodesOnly) {
    nodes.push_back({0, "0"});
    if (highProfile_) nodes.push_back({31, "31"});
  }
  if (withNodes || nodesOnly)
    for (unsigned n : TheConfigImage().networkNodes.OtherNodeNumbers()) nodes.push_back({n, std::to_string(n)});
  // The list is sorted by text; each row carries its node number.
  std::stable_sort(nodes.begin(), nodes.end(), [](const KeyedRow& a, const KeyedRow& b) { return a.text < b.text; });
  FillKeyedRows(*ControlAs<QComboBox>(kNodeCombo), nodes);
  ComboSetCurSel(kNodeCombo, 0);
  ProposeIdAndNumber(true, 0);
}

int CNewInt::ChosenNode() const {
  const std::optional<std::int64_t> node = ChosenKey(*ControlAs<QComboBox>(kNodeCombo));
  return node ? static_cast<int>(*node) : -1;
}

// Fills in only the fields that still hold a proposal. A fresh proposal depends on the node and
// the port type; otherwise the search is given the last number. Without a chosen node it works
// with node 0.
void CNewInt::ProposeIdAndNumber(bool fresh, long long lastNumber) {
  const int node = std::max(ChosenNode(), 0);
  const CExtensionRecords& records = TheConfigImage().extensions;
  if (idProposed_) {
    SetItemText(kIdEdit, std::to_string(FreeIndex(records, node)));
    // Set again after the text is written, because an EditChange notice from the field clears the
    // flag in OnCommand; numberProposed_ is treated the same way below.
    idProposed_ = true;
  }
  if (numberProposed_) {
    const bool bri = SelectedPortType() == PORT_S0;
    std::int32_t proposal = 0;
    if (fresh) {
      const std::vector<std::int32_t> free = FreeNumbers(records, 1, bri, node, bri ? 400 : 200);
      // 0 stands in the field when FreeNumbers returns nothing.
      proposal = free.empty() ? 0 : free.front();
    } else {
      proposal = FirstFreeExtensionNumber(records, static_cast<std::int32_t>(lastNumber), {});
    }
    SetItemText(kNumberEdit, std::to_string(proposal));
    numberProposed_ = true;
  }
}

void CNewInt::ApplyIpPhoneMode(bool on) {
  if (on) {
    ComboSetCurSel(kPortCombo, ipPhoneRow_);
    // Must run before node 0 is selected and locked, since it refills the node list for the newly
    // selected port.
    UpdateForPort();
    EnableControl(kPortCombo, false);
    ComboSetCurSel(kNodeCombo, 0);
    EnableControl(kNodeCombo, false);
    const bool preRegistered = IsChecked(kPreRegisteredCheck);
    if (preRegistered) SetItemText(kNameEdit, "");
    EnableControl(kNameEdit, !preRegistered);
  } else {
    // Leaving the mode only unlocks the fields; the port and node it selected stay chosen.
    EnableControl(kPortCombo, true);
    EnableControl(kNodeCombo, true);
    EnableControl(kNameEdit, true);
  }
}

void CNewInt::OnNumberEdited() {
  // From now on a change of port or node leaves the typed number alone, until ProposeNext sets the
  // flag again.
  numberProposed_ = false;
  std::size_t position = 0;
  if (!FindWildcard(GetItemText(kNumberEdit), position)) return;
  // A number with wildcards is an IP device's, never a pre-registered phone's.
  CheckButton(kIpPhoneCheck, platform::BST_CHECKED);
  if (IsChecked(kPreRegisteredCheck)) {
    CheckButton(kPreRegisteredCheck, platform::BST_UNCHECKED);
    EnableControl(kNameEdit, true);
  }
}

void CNewInt::OnPhoneBoxClicked(int box, int other) {
  // The other box is cleared first because ApplyIpPhoneMode reads the pre-registered box to decide
  // whether a name is allowed.
  if (IsChecked(box)) CheckButton(other, platform::BST_UNCHECKED);
  ApplyIpPhoneMode(IsChecked(box));
}

// The notices that change the proposals or the phone mode are handled here; the rest go to the
// base class.
void CNewInt::OnCommand(int id, platform::Notice notice) {
  if (id == kNodeCombo && notice == platform::Notice::SelChange) return ProposeIdAndNumber(true, 0);
  if (id == kPortCombo && notice == platform::Notice::SelChange) return UpdateForPort();
  if (id == kIpPhoneCheck && notice == platform::Notice::Clicked)
    return OnPhoneBoxClicked(kIpPhoneCheck, kPreRegisteredCheck);
  if (id == kPreRegisteredCheck && notice == platform::Notice::Clicked)
    return OnPhoneBoxClicked(kPreRegisteredCheck, kIpPhoneCheck);
  if (id == kNumberEdit && notice == platform::Notice::EditChange) return OnNumberEdited();
  if (id == kIdEdit && notice == platform::Notice::EditChange) {
    idProposed_ = false;
    return;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CNewInt::Validate() {
  // Reset at each attempt, since the user may have changed the port after an earlier one was
  // refused.
  portInUse_ = false;
  const CExtensionRecords& records = TheConfigImage().extensions;
  if (ChosenNode() < 0) return RefuseControl(*this, 179, kNodeCombo);  // Select a node!
  const auto node = static_cast<unsigned>(ChosenNode());
  unsigned errorId = 0;
  const std::string idText = GetItemText(kIdEdit);
  // No used ids are passed, so this checks the id alone; whether the node and id are taken
  // together is tested on the finished key below.
  if (!ValidateNewId(idText, {}, 0x8000, kMaxId, errorId)) return RefuseControl(*this, 181, kIdEdit);  // Invalid Id!
  // Bit 15 is set, the node takes bits 10 to 14 and the id bits 0 to 9. Node 1 with id 5 gives
  // 0x8000 + 0x0400 + 5 = 0x8405.
  newKey_ = static_cast<std::uint16_t>(0x8000 | (node & 0x1F) << 10 | static_cast<unsigned>(Decimal(idText)));
  if (records.FindByKey(newKey_)) return RefuseTakenKey();
  if (ComboGetCurSel(kPortCombo) < 0) return RefuseControl(*this, 183, kPortCombo);  // Select a card/port!
  if (ChannelShown()) {
    const std::string channel = GetItemText(kChannelEdit);
    if (channel.empty() || !IsNumberInRange(channel, false)) return RefuseControl(*this, 1906, kChannelEdit);
    // Needs newKey_, so the key has to be built before the channel is checked.
    if (!IsIntercallChannelFree(records, static_cast<std::uint16_t>(Decimal(channel)), 0, newKey_))
      return RefuseControl(*this, 1997, kChannelEdit);  // Same Intercall channel cannot belong to different companies!
  }
  const std::string number = GetItemText(kNumberEdit);
  const std::uint16_t portCode = SelectedPortCode().value_or(0);
  const bool wildcard = IsButtonChecked(kIpPhoneCheck) == platform::BST_CHECKED || portCode == PORT_CODE_INTERCALL;
  if (!IsDialDigits(number, wildcard, errorId)) return RefuseControl(*this, errorId, kNumberEdit);
  // An empty number passes only with the high profile, and then needs a name and a confirmation;
  // for others it goes through ValidateExtensionNumber like any number.
  if (number.empty() && highProfile_) {
    if (GetItemText(kNameEdit).empty()) return RefuseControl(*this, 185, kNumberEdit);  // no number and no name
    if (!YesNoBoxId(186, true)) {  // the extension will become unreachable
      FocusControl(kNumberEdit);
      return false;
    }
  } else if (!ValidateExtensionNumber(records, number, true, errorId, 0)) {
    return RefuseControl(*this, errorId, kNumberEdit);
  }
  std::vector<std::string> report;
  if (!CheckExtensionNumber(number, {}, true, true, report)) {
    FocusControl(kNumberEdit);
    return false;
  }
  // Any local extension on the port puts it in use, with or without a
  // number or a name.
  if (!IsVpnPortKey(portCode) && !records.LocalKeysOnPort(portCode).empty()) {
    // A reserved port is shared without asking, yet still counts as in use for Write.
    if (!IsReservedPort(portCode) && !YesNoBoxId(184, false)) {  // an extension on this card/port already exists
      FocusControl(kPortCombo);
      return false;
    }
    portInUse_ = true;
  }
  // The PBX may have given the key or the number away while a question
  // waited: checked again as stored, before anything is written.
  if (records.FindByKey(newKey_)) return RefuseTakenKey();
  if (!(number.empty() && highProfile_) && !ValidateExtensionNumber(records, number, true, errorId, 0))
    return RefuseControl(*this, errorId, kNumberEdit);
  return true;
}

// Only the id is renewed here; calling ProposeIdAndNumber instead could also replace a proposed
// number.
bool CNewInt::RefuseTakenKey() {
  // A proposed id gives way to the next free one of the node.
  if (idProposed_) {
    SetItemText(kIdEdit, std::to_string(FreeIndex(TheConfigImage().extensions, std::max(ChosenNode(), 0))));
    idProposed_ = true;
  }
  return RefuseControl(*this, 180, kIdEdit);  // Node-Id couple already used!
}

// Relies on newKey_ and portInUse_ from a successful Validate.
bool CNewInt::Write(std::vector<std::uint32_t>& keys) {
  const std::uint16_t portCode = SelectedPortCode().value_or(0);
  const int type = SelectedPortType();
  const bool firstOrdinary = ordinaryCount_ == 0 && type != PORT_S0;
  const int channel = portCode == PORT_CODE_INTERCALL ? static_cast<int>(Decimal(GetItemText(kChannelEdit))) : -1;
  const PbxText number = GetItemPbxText(kNumberEdit);
  const PbxText name = GetItemPbxText(kNameEdit);
  // Cleared before the call so that a group made by an earlier Create does not trigger another
  // refresh of the groups table.
  groupCreated_ = false;
  model_ = -1;
  bool writeFailed = false;
  created_ = ::CreateExtension(newKey_, number.Bytes(), name, portCode,
                               !portInUse_, 0, firstOrdinary, IsChecked(kIpPhoneCheck), IsChecked(kPreRegisteredCheck),
                               channel, groupCreated_, model_, writeFailed, createdKeys_);
  // A failed write: the link is gone and the configuration with it.
  if (writeFailed) return false;
  // A key or number found taken after a question: nothing written, the
  // dialog stays with what was typed.
  if (created_ < 0) {
    // Brings the negative result back to zero, the count of extensions actually made.
    created_ = 0;
    return RefuseWrite();
  }
  // The first extension created is selected (a key the PBX took meanwhile
  // was skipped).
  if (!createdKeys_.empty()) keys = {createdKeys_.front()};
  return true;
}

// The list of values appears only when exactly one extension was made; the reset note applies to
// any number of them.
void CNewInt::ShowSummary() {
  const bool ipPhone = IsChecked(kIpPhoneCheck);
  if (created_ == 1 && !createdKeys_.empty()) {
    const auto* ports = ControlAs<platform::ComboBox>(kPortCombo);
    const std::string node = ControlAs<platform::ComboBox>(kNodeCombo)->GetRowText(ComboGetCurSel(kNodeCombo));
    // The extension made, which is not the typed key when the PBX took that
    // one meanwhile; its number: a pre-registered phone takes the one chosen
    // for its range, which may differ from the one typed here.
    const std::uint16_t key = createdKeys_.front();
    const CExtension* created = TheConfigImage().extensions.FindByKey(key);
    const std::string number = created ? PbxText::Held(created->number).ToUi() : GetItemText(kNumberEdit);
    ShowNameValueList(platform::LoadText(kNewIntTitleId) + " " + platform::LoadText(kCreatedId),
                      {platform::LoadText(kIdTextId), platform::LoadText(kNumberTextId), platform::LoadText(kNameTextId),
                       platform::LoadText(kPortTextId)},
                      {node + "-" + std::to_string(key & 0x3FF), number, GetItemText(kNameEdit),
                       ports->GetRowText(ComboGetCurSel(kPortCombo))});
    if (ipPhone && connection::IsConnected()) {
      const std::string reminder = FormatFirmwareReminder(model_);
      if (!reminder.empty()) platform::ShowPrompt(reminder, kAppCaption, platform::MB_OK | platform::MB_ICONINFORMATION);
    }
  }
  if (created_ > 0 && theApp().PbxGeneration < 5 && connection::IsConnected() &&
      (ipPhone || IsChecked(kPreRegisteredCheck)) && !resetNotedInDialog_) {
    // Besides preventing a second note while the dialog is open, this flag tells the destructor to
    // note the reset again.
    resetNotedInDialog_ = true;
    NoteResetRequired(1201, resetNoted_);
  }
}

// Both flags are set before Refresh, which would otherwise keep the id and number typed for the
// extension just created.
void CNewInt::ProposeNext() {
  idProposed_ = true;
  numberProposed_ = true;
  Refresh(true);
}
