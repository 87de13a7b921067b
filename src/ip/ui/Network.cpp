/*
 * Edits the PBX's own node number, backup number and route, band, VPN server and QoS on one page.
 * OnInitDialog loads the controls from the system record, and OnCommand marks changed fields in
 * changed_. OnApply runs OnKillActive to check the marked fields, then Save writes them one after
 * the other. OnKillActive also leaves the resolved server in server_, which SaveServerAddress
 * needs, so Save must not run without it. usedIds_ and ownAtOpening_ are what a new own node
 * number is checked against, and both are renewed after a successful save.
 */
#include "ip/ui/Network.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QAbstractButton>
#include <algorithm>

#include "connection/LinkState.h"
#include "image/ConfigImage.h"
#include "ip/ui/NNSet.h"
#include "ip/ui/NetNodes.h"
#include "kit/NexaloApp.h"
#include "platform/ui/Controls.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/AddressFields.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "ip/IpTokens.h"

namespace {

constexpr std::uint32_t kHighSpeedBit = 0x80000000;
// Save deletes the item for this value instead of storing it.
constexpr std::uint8_t kDefaultQos = 0xB8;
// Highest number accepted for the own node; 0 is accepted too, so the range is 0 to 30.
constexpr unsigned kMaxOwnNode = 30;

constexpr unsigned kNetInvalidNumber = 187;     // Invalid number!
constexpr unsigned kNetInvalidNode = 869;       // Invalid network node!
constexpr unsigned kNetNoBackupNumber = 870;    // Backup network number unselected!
constexpr unsigned kNetSelectRoute = 642;       // Select a route!
constexpr unsigned kNetInvalidHex = 1315;       // Invalid hexadecimal number!
constexpr unsigned kNetResetQuestion = 1201;    // the reset question the change needs

// Labels and group boxes with their texts.
constexpr int kNetLabels[] = {1390, 1395, 1396, 1749, 1750, 1766};
constexpr unsigned kNetLabelTexts[] = {865, 867, 868, 1802, 1803, 1840};
constexpr int kNetGroups[] = {1389, 1660, 1661};
constexpr unsigned kNetGroupTexts[] = {862, 1362, 178};  // Net nodes, Band, VPN

// Capital letters fail this test, so b8 passes and B8 is refused. An empty text passes as well,
// and the callers treat that case on their own.
bool IsLowerHex(const std::string& text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::uint32_t LowerHexValue(const std::string& text) {
  return ParseHexValue(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Fetched anew for each use, so that the code after a write sees the values the loaders have set.
const CSystemRecord& NetRecord() { return TheConfigImage().system.Record(); }

}  // namespace

CNetwork::CNetwork(QWidget* parent) : CRecordPage({}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto group = [this](int id) {
    auto* box = new QGroupBox(this);
    RegisterControl(id, box);
    return box;
  };
  // Net nodes: own node, its two buttons, the backup number and route.
  QGroupBox* nodes = group(1389);
  auto* nodeGrid = new QGridLayout(nodes);
  nodeGrid->addWidget(AddLabel(1390), 0, 0);
  platform::Edit* own = AddEdit(IDC_OWN_NODE);
  own->SetDigitsOnly();
  own->SetLimitText(3);
  nodeGrid->addWidget(own, 0, 1);
  nodeGrid->addWidget(AddButton(IDC_SETTINGS), 0, 2);
  nodeGrid->addWidget(AddButton(IDC_NODES_LIST), 0, 3);
  nodeGrid->addWidget(AddLabel(1395), 1, 0);
  nodeGrid->addWidget(AddCombo(IDC_BACKUP_NUMBER), 1, 1, 1, 3);
  nodeGrid->addWidget(AddLabel(1396), 2, 0);
  nodeGrid->addWidget(AddCombo(IDC_BACKUP_ROUTE), 2, 1, 1, 3);
  // Band.
  QGroupBox* band = group(1660);
  auto* bandRow = new QHBoxLayout(band);
  bandRow->addWidget(AddRadio(IDC_LOW_SPEED));
  bandRow->addWidget(AddRadio(IDC_HIGH_SPEED));
  // VPN server.
  QGroupBox* vpn = group(1661);
  auto* vpnGrid = new QGridLayout(vpn);
  vpnGrid->addWidget(AddLabel(1749), 0, 0);
  platform::Edit* address = AddEdit(IDC_SERVER_ADDRESS);
  address->SetLimitText(static_cast<int>(kHostNameMax));
  vpnGrid->addWidget(address, 0, 1, 1, 2);
  vpnGrid->addWidget(AddLabel(1750), 1, 0);
  platform::Edit* port = AddEdit(IDC_SERVER_PORT);
  port->SetDigitsOnly();
  // Five digits still allow 99999, so OnKillActive tests the upper limit of 65535.
  port->SetLimitText(5);
  vpnGrid->addWidget(port, 1, 1, 1, 2);
  vpnGrid->addWidget(AddLabel(1766), 2, 0);
  platform::Edit* qos = AddEdit(IDC_QOS);
  qos->SetLimitText(2);
  vpnGrid->addWidget(qos, 2, 1);
  vpnGrid->addWidget(new QLabel(QStringLiteral("Hex"), vpn), 2, 2);  // a fixed label, never translated
  auto* layout = new QVBoxLayout(Body());
  layout->addWidget(nodes);
  layout->addWidget(band);
  layout->addWidget(vpn);
  layout->addStretch(1);
}

void CNetwork::OnInitDialog() {
  TakeServerFieldAsTyped(*this, IDC_SERVER_ADDRESS);
  // The mark helper in OnCommand hands this flag to MarkPageModified, so that notifications raised
  // by filling the controls can be told from edits.
  initialising_ = 1;
  SetDlgTextsFromIds(*this, kNetLabels, kNetLabelTexts, true);
  SetDlgTextsFromIds(*this, kNetGroups, kNetGroupTexts, false);
  SetCtrlTextFromId(Control(IDC_SETTINGS), 863, false);    // Settings
  SetCtrlTextFromId(Control(IDC_NODES_LIST), 864, false);  // Nodes list
  SetCtrlTextFromId(Control(IDC_LOW_SPEED), 1363, false);  // Low speed
  SetCtrlTextFromId(Control(IDC_HIGH_SPEED), 1364, false); // High speed
  const CSystemRecord& record = NetRecord();
  usedIds_ = TheConfigImage().networkNodes.CollectIds(true);
  ownAtOpening_ = record.ownNode;
  // The mask removes bit 0x1000 of the stored id, so 0x1005 is shown as 5.
  SetItemText(IDC_OWN_NODE, record.ownNode.present ? std::to_string(record.ownNode.value & 0xEFFFu) : "");
  // "None" first; a key that is no trunk number or route chooses it.
  FillTrunkNumberCombo(ControlAs<QComboBox>(IDC_BACKUP_NUMBER),
                       record.backupNetworkNumber.present ? static_cast<int>(record.backupNetworkNumber.value) : 0,
                       true);
  auto* routes = ControlAs<QComboBox>(IDC_BACKUP_ROUTE);
  FillRouteCombo(routes, record.backupRoute.present ? static_cast<int>(record.backupRoute.value) : 0);
  // Added once the stored route is selected; Qt keeps that row current when another is inserted
  // before it. The key -1 makes SaveKeyChoice delete the item.
  routes->insertItem(0, QString::fromStdString(LoadLangString(138)), -1);  // None
  if (routes->currentIndex() < 0) routes->setCurrentIndex(0);
  const bool high = (record.options1 & kHighSpeedBit) != 0;
  CheckButton(IDC_HIGH_SPEED, high ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  CheckButton(IDC_LOW_SPEED, high ? platform::BST_UNCHECKED : platform::BST_CHECKED);
  // A stored address wins over a stored name; the field shows one of the two.
  SetItemText(IDC_SERVER_ADDRESS, record.vpnServerAddress.present ? FormatIpZeroPadded(record.vpnServerAddress.value)
                                                                  : record.vpnServerName.ToUi());
  SetItemText(IDC_SERVER_PORT, record.vpnServerPort.present ? std::to_string(record.vpnServerPort.value) : "");
  SetWindowNumber(record.qos, Control(IDC_QOS), 16);
  // Comes after the filling, so that no flag raised by it survives.
  ClearChanged();
  resetNoted_ = 0;
  initialising_ = 0;
}

void CNetwork::ClearChanged() {
  for (int& flag : changed_) flag = 0;
  server_.reset();
}

void CNetwork::OnCommand(int id, platform::Notice notice) {
  auto mark = [this](Field field) { MarkPageModified(this, changed_[field], initialising_); };
  switch (id) {
    case IDC_OWN_NODE: if (notice == platform::Notice::EditChange) mark(OWN_NODE); return;
    case IDC_SERVER_ADDRESS: if (notice == platform::Notice::EditChange) mark(SERVER_ADDRESS); return;
    case IDC_SERVER_PORT: if (notice == platform::Notice::EditChange) mark(SERVER_PORT); return;
    case IDC_QOS: if (notice == platform::Notice::EditChange) mark(QOS); return;
    case IDC_BACKUP_NUMBER: if (notice == platform::Notice::SelChange) mark(BACKUP_NUMBER); return;
    case IDC_BACKUP_ROUTE: if (notice == platform::Notice::SelChange) mark(BACKUP_ROUTE); return;
    case IDC_LOW_SPEED:
    case IDC_HIGH_SPEED:
      // Both radios are set from the id clicked, so exactly one of them is on, even after a
      // repeated click.
      CheckButton(IDC_LOW_SPEED, id == IDC_LOW_SPEED ? platform::BST_CHECKED : platform::BST_UNCHECKED);
      CheckButton(IDC_HIGH_SPEED, id == IDC_HIGH_SPEED ? platform::BST_CHECKED : platform::BST_UNCHECKED);
      mark(BAND);
      return;
    case IDC_NODES_LIST: OnNodesList(); return;
    case IDC_SETTINGS: {
      CNNSet dialog(this);
      dialog.DoModal();
      // The dialog writes its changes itself, apart from this page's Save, so a failure has to be
      // asked for here once it has closed.
      if (dialog.WriteFailed()) StopAfterFailedWrite();
      return;
    }
    default: break;
  }
  CRecordPage::OnCommand(id, notice);
}

void CNetwork::OnNodesList() {
  CNetNodes dialog(this);
  dialog.DoModal();
  if (dialog.WriteFailed()) {
    StopAfterFailedWrite();
    return;
  }
  // The nodes erased are no longer in use.
  usedIds_ = TheConfigImage().networkNodes.CollectIds(true);
}

bool CNetwork::OnKillActive() {
  const std::string own = GetItemText(IDC_OWN_NODE);
  if (changed_[OWN_NODE]) {
    const long long n = LeadingDecimal(own);
    // Two limits with two messages: 300 is refused as an invalid number, 45 passes here and is
    // refused below as an invalid node.
    if (n < 0 || n > 255) return RefuseControl(*this, kNetInvalidNumber, IDC_OWN_NODE);
    // An emptied field is allowed and means that no own node is set.
    if (!own.empty()) {
      if (n > static_cast<long long>(kMaxOwnNode)) return RefuseControl(*this, kNetInvalidNode, IDC_OWN_NODE);
      const auto id = static_cast<std::uint32_t>(kNetNodeIdBase | n);
      const bool inUse = std::find(usedIds_.begin(), usedIds_.end(), id) != usedIds_.end();
      // The node that was the own one at opening may be typed again: with 5 at opening, changing
      // to 7 and back to 5 is accepted although 5 is in use. Number 0 is accepted even when in
      // use.
      const bool isOpening = ownAtOpening_.present && ownAtOpening_.value == id;
      if (n != 0 && inUse && !isOpening) return RefuseControl(*this, kNetInvalidNode, IDC_OWN_NODE);
    }
  }
  if (changed_[BACKUP_NUMBER] && ComboGetCurSel(IDC_BACKUP_NUMBER) < 0)
    return RefuseControl(*this, kNetNoBackupNumber, IDC_BACKUP_NUMBER);
  if (changed_[BACKUP_ROUTE] && ComboGetCurSel(IDC_BACKUP_ROUTE) < 0)
    return RefuseControl(*this, kNetSelectRoute, IDC_BACKUP_ROUTE);
  const std::string qos = GetItemText(IDC_QOS);
  if (changed_[QOS] && !qos.empty() && !IsLowerHex(qos)) return RefuseControl(*this, kNetInvalidHex, IDC_QOS);
  if (changed_[SERVER_PORT] && LeadingDecimal(GetItemText(IDC_SERVER_PORT)) > 0xFFFF)
    return RefuseControl(*this, kNetInvalidNumber, IDC_SERVER_PORT);
  // A host name that these PBXs cannot take and that does not resolve is
  // refused here, before anything is written.
  server_.reset();
  if (changed_[SERVER_ADDRESS] && !GetItemText(IDC_SERVER_ADDRESS).empty()) {
    // The result is kept for SaveServerAddress, which does not resolve the name a second time.
    server_ = ResolveServerField(*this, IDC_SERVER_ADDRESS);
    if (!server_) return false;
  }
  return true;
}

bool CNetwork::OnApply() {
  // Besides checking the fields, this sets server_ for the save that follows.
  if (!OnKillActive()) return false;
  const bool saved = Save();
  if (saved) {
    // What was saved is the page's new starting point: a second change of
    // the own node in the same sheet replaces this one.
    ownAtOpening_ = NetRecord().ownNode;
    usedIds_ = TheConfigImage().networkNodes.CollectIds(true);
  }
  // Has to wait until after the save, because Save reads the flags and server_.
  ClearChanged();
  return saved;
}

bool CNetwork::SaveOwnNode() {
  // The own node's item; its loader marks the node's record as the own one.
  const std::string text = GetItemText(IDC_OWN_NODE);
  FlaggedValue own;
  if (!text.empty()) own.Set(kNetNodeIdBase | static_cast<std::uint32_t>(LeadingDecimal(text)));
  if (!Write(SetNumberParamIf(TOKEN_OWN_NODE, ID_SYSTEM, own.present, own.value))) return false;
  // The previous own node's record goes only after the new item is written, so a failed write
  // leaves it in place. Changing 5 to 7 deletes the record of 5, and so does emptying the field; 5
  // typed again deletes nothing.
  if (ownAtOpening_.present && !(own.present && own.value == ownAtOpening_.value))
    if (!Write(TheConfigImage().networkNodes.DeleteRecord(static_cast<std::uint16_t>(ownAtOpening_.value)))) return false;
  return true;
}

bool CNetwork::SaveServerAddress() {
  // OnKillActive refuses a text it cannot resolve, so an empty server_ can only mean an empty
  // field here. Address and name are separate items, and both have to go.
  if (!server_)  // an empty field: no server
    return Write(DeleteParam(TOKEN_VPN_SERVER_ADDRESS, ID_SYSTEM)) && Write(DeleteParam(TOKEN_VPN_SERVER_NAME, ID_SYSTEM));
  std::uint32_t address = 0;  // the writer's copies: the loader sets the record
  std::string name;
  return Write(WriteServerParam(ID_SYSTEM, *server_, address, name, TOKEN_VPN_SERVER_ADDRESS, TOKEN_VPN_SERVER_NAME));
}

// A key chosen in a combo (negative: none), written or its item deleted.
bool CNetwork::SaveKeyChoice(int combo, std::uint16_t token) {
  const int key = ComboRowKey(ControlAs<QComboBox>(combo), ComboGetCurSel(combo));
  return Write(key < 0 ? DeleteParam(token, ID_SYSTEM) : SetNumberParam(token, ID_SYSTEM, static_cast<std::uint32_t>(key)));
}

// Only marked fields are written, and the first failure ends the save; values written before it
// stay written.
bool CNetwork::Save() {
  // Each value is written; its loader sets the record once the PBX took it.
  if (changed_[OWN_NODE] && !SaveOwnNode()) return false;
  if (changed_[BACKUP_NUMBER] && !SaveKeyChoice(IDC_BACKUP_NUMBER, TOKEN_BACKUP_NUMBER)) return false;
  if (changed_[BACKUP_ROUTE] && !SaveKeyChoice(IDC_BACKUP_ROUTE, TOKEN_BACKUP_ROUTE)) return false;
  if (changed_[BAND]) {
    // Starts from the whole stored word so that the other 31 option bits survive; only the top bit
    // follows the radio.
    std::uint32_t word = NetRecord().options1;
    FlagFromCheck(word, kHighSpeedBit, ControlAs<QAbstractButton>(IDC_HIGH_SPEED));
    if (!Write(SetNumberParamOrDelete(TOKEN_SYSTEM_OPTIONS1, ID_SYSTEM, word))) return false;
  }
  if (changed_[SERVER_PORT]) {
    // The stored port, present or not, is copied into the type WriteNumberIfChanged takes; the
    // record itself is left to the loader.
    const FlaggedValue& stored = NetRecord().vpnServerPort;
    OptionalValue port{stored.present, stored.value};
    if (!Write(WriteNumberIfChanged(true, port, GetItemText(IDC_SERVER_PORT), TOKEN_VPN_SERVER_PORT, ID_SYSTEM)))
      return false;
  }
  if (changed_[SERVER_ADDRESS] && !SaveServerAddress()) return false;
  if (changed_[QOS]) {
    const std::string text = GetItemText(IDC_QOS);
    // The text b8 gives 0xB8, the default, and deletes the item; b gives 0x0B and is stored.
    const auto qos = static_cast<std::uint8_t>(LowerHexValue(text) & 0xFF);
    if (!Write(text.empty() || qos == kDefaultQos ? DeleteParam(TOKEN_QOS, ID_SYSTEM) : SetNumberParam(TOKEN_QOS, ID_SYSTEM, qos)))
      return false;
  }
  // Of the fields here only the own node asks for a reset, with a live connection and not again
  // while resetNoted_ is set; OnInitDialog clears it.
  if (changed_[OWN_NODE] && connection::IsConnected() && !resetNoted_) NoteResetRequired(kNetResetQuestion, resetNoted_);
  return true;
}
