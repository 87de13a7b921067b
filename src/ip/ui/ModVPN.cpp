/*
 * Fills a form for one network node and turns it into record writes. OnInitDialog loads the
 * controls, OnCommand flags the name, phone or selection the user touches, Validate checks the
 * fields and keeps number_, name_ and phone_, and Write stores them. Write needs a successful
 * Validate before it, because it does not read the number or texts again. The route or trunk key
 * is taken from the list while writing, through SelectionValue. type_ says which kind of rows that
 * list holds, so the two must change together.
 */
#include "ip/ui/ModVPN.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/DestLabels.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/TakenIds.h"
#include "ui_helpers/ui/ListPageLayout.h"

namespace {

constexpr unsigned kVpnIdText = 129;          // Id
constexpr unsigned kVpnNameText = 132;        // Name
constexpr unsigned kVpnPhoneText = 945;       // Phone number
constexpr unsigned kVpnSelectionText = 460;   // Selection
constexpr unsigned kVpnNewTitle = 943;        // New network node
constexpr unsigned kVpnModifyTitle = 944;     // Modify network node
constexpr unsigned kVpnCreatedText = 201;     // created
constexpr unsigned kVpnInvalidNode = 869;     // Invalid network node!
constexpr unsigned kVpnInvalidName = 946;     // Invalid name!
constexpr unsigned kVpnNoSelection = 469;     // Selection type not selected!
constexpr unsigned kVpnIdUsed = 182;          // Id already used!
constexpr int kRouteType = 2;
constexpr int kTrunkType = 3;

constexpr int kVpnRadios[] = {CModVPN::kRadioRoute, CModVPN::kRadioTrunk};
// Paired with kVpnRadios by position, so a change of order in one array needs the same change in
// the other.
constexpr unsigned kVpnRadioTexts[] = {466, 467};  // Select route, Select trunk line

CNetworkNodeRecords& VpnNodes() { return TheConfigImage().networkNodes; }

}  // namespace

CModVPN::CModVPN(bool creation, std::uint16_t id, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(creation, std::move(refresh), parent), id_(id) {
  auto* layout = new QVBoxLayout(Body());
  auto* grid = new QGridLayout;
  const std::pair<int, int> rows[] = {{kIdLabel, kIdEdit}, {kNameLabel, kNameEdit}, {kPhoneLabel, kPhoneEdit}};
  for (int r = 0; r < 3; ++r) {
    grid->addWidget(AddLabel(rows[r].first), r, 0);
    grid->addWidget(AddEdit(rows[r].second), r, 1);
  }
  ControlAs<platform::Edit>(kIdEdit)->SetLimitText(3);
  ControlAs<platform::Edit>(kIdEdit)->SetDigitsOnly();
  ControlAs<platform::Edit>(kNameEdit)->SetLimitText(static_cast<int>(CNetNodeRec::kNameMax));
  ControlAs<platform::Edit>(kPhoneEdit)->SetLimitText(static_cast<int>(CNetNodeRec::kPhoneMax));
  layout->addLayout(grid);
  layout->addWidget(LayOutRadioGroup(*this, kSelectionGroup, kVpnRadios, kDestCombo));
}

void CModVPN::OnInitDialog() {
  // Setting the texts below can raise edit notifications; while this is set, OnCommand does not
  // take them for user input.
  filling_ = true;
  SetTitleFromId(this, IsCreation() ? kVpnNewTitle : kVpnModifyTitle);
  SetCtrlTextFromId(Control(kIdLabel), kVpnIdText, true);
  SetCtrlTextFromId(Control(kNameLabel), kVpnNameText, true);
  SetCtrlTextFromId(Control(kPhoneLabel), kVpnPhoneText, true);
  SetCtrlTextFromId(Control(kSelectionGroup), kVpnSelectionText, false);
  SetDlgTextsFromIds(*this, kVpnRadios, kVpnRadioTexts, false);
  if (IsCreation()) {
    ProposeNext();
  } else {
    // The number is part of the record's key, so an existing node keeps it; Validate and Write use
    // it only in creation mode.
    EnableControl(kIdEdit, false);
    if (const CNetNodeRec* node = VpnNodes().FindByKey(id_)) {
      SetItemText(kIdEdit, std::to_string(node->GetNumber()));
      SetItemPbxText(kNameEdit, node->name);
      SetItemText(kPhoneEdit, node->phone);
      // A route or line that is gone leaves the list off with no radio checked.
      QAbstractButton* radios[] = {nullptr, nullptr, ControlAs<QAbstractButton>(kRadioRoute),
                                   ControlAs<QAbstractButton>(kRadioTrunk)};
      // Slots 2 and 3 of radios line up with kRouteType and kTrunkType. The class returned becomes
      // type_, so that SelectionValue later reads the list as the right kind.
      type_ = SelectDestinationClass(ControlAs<platform::ComboBox>(kDestCombo), node->selection, radios);
    }
    // Must follow the filling: the kDestCombo case of OnCommand does not look at filling_, so a
    // list change raised above could otherwise leave selectionChanged_ set and cause a needless
    // write.
    nameChanged_ = phoneChanged_ = selectionChanged_ = false;
  }
  // Each radio only while its table has records.
  EnableControl(kRadioTrunk, !TheConfigImage().trunkLines.Records().empty());
  EnableControl(kRadioRoute, !TheConfigImage().routes.Records().empty());
  filling_ = false;
}

void CModVPN::ProposeNext() {
  // The old value is put back at the end because OnInitDialog calls this in the middle of its own
  // filling, and a plain false would end that early.
  const bool wasFilling = filling_;
  filling_ = true;
  proposedId_ = std::to_string(VpnNodes().FreeVpnNumber());
  SetItemText(kIdEdit, proposedId_);
  SetItemText(kNameEdit, "");
  SetItemText(kPhoneEdit, "");
  // If the last node used a route, the list is left alone and the chosen route carries over to the
  // next node; after a trunk line the form returns to routes.
  if (type_ != kRouteType) ApplySelectionType(kRouteType);
  // A new node writes every field.
  nameChanged_ = phoneChanged_ = selectionChanged_ = true;
  FocusControl(kNameEdit);
  filling_ = wasFilling;
}

void CModVPN::ApplySelectionType(int type) {
  type_ = type;
  CheckButton(kRadioRoute, type == kRouteType ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  CheckButton(kRadioTrunk, type == kTrunkType ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  // The routes or the trunk lines, the first chosen.
  EnableDestCombo(type, ControlAs<platform::ComboBox>(kDestCombo));
}

void CModVPN::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kNameEdit:
      if (notice == platform::Notice::EditChange && !filling_) nameChanged_ = true;
      return;
    case kPhoneEdit:
      if (notice == platform::Notice::EditChange && !filling_) phoneChanged_ = true;
      return;
    case kDestCombo:
      if (notice == platform::Notice::SelChange) selectionChanged_ = true;
      return;
    case kRadioRoute:
    case kRadioTrunk: {
      const int type = id == kRadioRoute ? kRouteType : kTrunkType;
      // Refilling only on a real switch keeps the row already picked; a repeated click would
      // otherwise jump back to the first row.
      if (type != type_) ApplySelectionType(type);
      else CheckButton(id, platform::BST_CHECKED);  // a click on the chosen radio keeps it on
      selectionChanged_ = true;
      return;
    }
    default:
      break;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CModVPN::RefuseId(unsigned errorId) {
  return RefuseIdField(*this, kIdEdit, errorId, proposedId_, [] { return std::to_string(VpnNodes().FreeVpnNumber()); });
}

bool CModVPN::Validate() {
  if (IsCreation()) {
    const std::string idText = GetItemText(kIdEdit);
    unsigned errorId = 0;
    // 0..31, not in use now (node 0 and the own node always are); 31 is no
    // VPN node.
    if (!ValidateNewId(idText, VpnNodes().CollectIds(true), kNetNodeIdBase, kMaxVpnNodeNumber, errorId))
      return RefuseId(errorId);
    number_ = static_cast<unsigned>(LeadingDecimal(idText));
    if (number_ == kMaxVpnNodeNumber) return RefuseControl(*this, kVpnInvalidNode, kIdEdit);
  }
  name_ = GetItemPbxText(kNameEdit).Cut(CNetNodeRec::kNameMax);
  phone_ = GetItemPbxText(kPhoneEdit).Cut(CNetNodeRec::kPhoneMax);
  // A new node has every flag set, so it needs a name. In modification mode an empty name is
  // refused only if the field was touched, so a node stored without a name can still get a new
  // phone number.
  if (nameChanged_ && name_.empty()) return RefuseControl(*this, kVpnInvalidName, kNameEdit);
  if (phoneChanged_ && !phone_.empty()) {
    unsigned errorId = 0;
    if (!CheckDialString(phone_.Bytes(), {}, false, false, errorId)) return RefuseControl(*this, errorId, kPhoneEdit);
  }
  // No field to focus: the message alone.
  return ValidateDestinationCombo(selectionChanged_, ControlAs<QComboBox>(kDestCombo),
                                  ControlAs<QAbstractButton>(kRadioRoute), ControlAs<QAbstractButton>(kRadioTrunk),
                                  kVpnNoSelection);
}

std::uint16_t CModVPN::SelectionValue() const {
  return GetKeyFromTypeCombo(ControlAs<QComboBox>(kDestCombo), type_);
}

bool CModVPN::Write(std::vector<std::uint32_t>& keys) {
  std::uint16_t id = id_;
  if (IsCreation()) {
    id = static_cast<std::uint16_t>(kNetNodeIdBase | number_);
    // The node is listed before its first write (see AddVpnNode).
    switch (VpnNodes().AddVpnNode(number_, name_, phone_, SelectionValue())) {
      case store::Creation::Stopped: return false;
      // The number passed Validate but was taken by the time the node was added, so it is refused
      // at the number field like a validation error.
      case store::Creation::KeyTaken: RefuseId(kVpnIdUsed); return RefuseWrite();
      case store::Creation::Created: break;
    }
  } else {
    // A failed setter ends the write at once; fields stored before it stay stored.
    if (nameChanged_ && !VpnNodes().SetVpnName(id, name_)) return false;
    if (phoneChanged_ && !VpnNodes().SetVpnPhone(id, phone_)) return false;
    if (selectionChanged_ && !VpnNodes().SetVpnSelection(id, SelectionValue())) return false;
  }
  keys = {id};
  return true;
}

// Reads the controls themselves, so it has to run before ProposeNext empties them for the next
// node.
void CModVPN::ShowSummary() {
  // Each line is the field's label with its colon, " = " and the value typed.
  ShowNameValueList(TwoIdsText(kVpnNewTitle, kVpnCreatedText),
                    {LoadLangString(kVpnIdText) + ":", LoadLangString(kVpnNameText) + ":",
                     LoadLangString(kVpnPhoneText) + ":"},
                    {GetItemText(kIdEdit), GetItemText(kNameEdit), GetItemText(kPhoneEdit)});
}
