/*
 * Edits one auxiliary charge service: a two-digit code, a name and an optional cost. OnInitDialog
 * either proposes a free code or loads the stored service and remembers what the fields showed.
 * Validate turns the fields into newId_, name_ and cost_, and Write saves from these, so it has to
 * follow a successful Validate. Creation stores a whole new service, while a modification passes
 * on just the name or cost that differs from the opening state.
 */
#include "system/ui/ModAdAux.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <cstdio>
#include <optional>

#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "ui_helpers/ChargeAmounts.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/TakenIds.h"

namespace {

constexpr unsigned kAuxCodeText = 890;         // Code
constexpr unsigned kAuxServiceText = 734;      // Service
constexpr unsigned kAuxCostText = 892;         // Cost (Euro)
constexpr unsigned kAuxNewTitle = 893;         // New service auxiliary charges
constexpr unsigned kAuxModifyTitle = 894;      // Modify service auxiliary charges
constexpr unsigned kAuxCreatedText = 201;      // created
constexpr unsigned kAuxInvalidNumber = 187;    // Invalid number!
constexpr unsigned kAuxCodeUsed = 182;         // Id already used!
constexpr unsigned kAuxBadCharacter = 64300;   // Character not allowed:
constexpr int kAuxCentDigits = 2;

CAuxChargeRecords& AuxServices() { return TheConfigImage().auxCharges; }

// Pads the code to the width of the field, so 7 becomes "07".
std::string AuxTwoDigits(unsigned code) {
  char text[8];
  std::snprintf(text, sizeof text, "%02u", code);
  return text;
}

}  // namespace

// The field limits bound the input before any check: a code of two digits, and a cost of at most
// 999,99. The comma between the cost fields is a plain label, so units and cents are read
// separately.
CModAdAux::CModAdAux(bool creation, std::uint16_t id, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(creation, std::move(refresh), parent), id_(id) {
  auto* grid = new QGridLayout(Body());
  grid->addWidget(AddLabel(kCodeLabel), 0, 0);
  platform::Edit* code = AddEdit(kCodeEdit);
  code->SetLimitText(2);
  code->SetDigitsOnly();
  grid->addWidget(code, 0, 1);
  grid->addWidget(AddLabel(kNameLabel), 1, 0);
  platform::Edit* name = AddEdit(kNameEdit);
  name->SetLimitText(static_cast<int>(kAuxServiceNameMax));
  grid->addWidget(name, 1, 1);
  grid->addWidget(AddCheck(kCostCheck), 2, 0);
  auto* cost = new QHBoxLayout;
  platform::Edit* units = AddEdit(kUnitsEdit);
  units->SetLimitText(3);
  units->SetDigitsOnly();
  platform::Edit* cents = AddEdit(kCentsEdit);
  cents->SetLimitText(kAuxCentDigits);
  cents->SetDigitsOnly();
  cost->addWidget(units);
  cost->addWidget(new QLabel(QStringLiteral(","), Body()));
  cost->addWidget(cents);
  grid->addLayout(cost, 2, 1);
}

void CModAdAux::OnInitDialog() {
  filling_ = true;
  SetTitleFromId(this, IsCreation() ? kAuxNewTitle : kAuxModifyTitle);
  SetCtrlTextFromId(Control(kCodeLabel), kAuxCodeText, true);
  SetCtrlTextFromId(Control(kNameLabel), kAuxServiceText, true);
  SetCtrlTextFromId(Control(kCostCheck), kAuxCostText, false);
  if (IsCreation()) {
    ProposeNext();
  } else {
    // The code determines the service id, so it is fixed once the service exists.
    EnableControl(kCodeEdit, false);
    if (const CAuxChargeService* service = AuxServices().FindByKey(id_)) {
      SetItemText(kCodeEdit, AuxTwoDigits(service->Code()));
      SetItemPbxText(kNameEdit, service->name);
      CheckButton(kCostCheck, service->hasCost ? platform::BST_CHECKED : platform::BST_UNCHECKED);
      SetItemText(kUnitsEdit, service->hasCost ? ChargeUnitsText(service->cost, kAuxCentDigits) : "");
      SetItemText(kCentsEdit, service->hasCost ? ChargeDecimalsText(service->cost, kAuxCentDigits) : "");
      // A service with a cost opens with its cost editable.
      EnableControl(kUnitsEdit, service->hasCost);
      EnableControl(kCentsEdit, service->hasCost);
    }
    // Read back from the field and cut as Validate cuts it, so an untouched name compares equal in
    // Write even if the field altered or shortened it.
    openedName_ = GetItemPbxText(kNameEdit).Cut(kAuxServiceNameMax);
    if (!ShownCost(openedCost_)) openedCost_.reset();
    changed_ = false;
  }
  filling_ = false;
}

void CModAdAux::ProposeNext() {
  // OnInitDialog calls this with filling_ already set. Restoring the earlier value, not plain
  // false, keeps the rest of that call from counting as edits.
  const bool wasFilling = filling_;
  filling_ = true;
  proposedCode_ = AuxTwoDigits(AuxServices().FreeCode());
  SetItemText(kCodeEdit, proposedCode_);
  SetItemText(kNameEdit, "");
  CheckButton(kCostCheck, platform::BST_UNCHECKED);
  EnableCost(false);
  changed_ = true;  // a new service is written whole
  FocusControl(kNameEdit);
  filling_ = wasFilling;
}

void CModAdAux::EnableCost(bool enable) {
  EnableControl(kUnitsEdit, enable);
  EnableControl(kCentsEdit, enable);
  // Emptying the fields with the box off means that ticking it again starts from a blank cost and
  // not from the old one.
  if (!enable) {
    SetItemText(kUnitsEdit, "");
    SetItemText(kCentsEdit, "");
  }
}

void CModAdAux::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kCodeEdit:
    case kNameEdit:
    case kUnitsEdit:
    case kCentsEdit:
      // Texts set by the dialog itself also arrive here, and filling_ keeps them from counting as
      // the user's changes.
      if (!filling_) changed_ = true;
      return;
    case kCostCheck:
      if (notice != platform::Notice::Clicked) return;
      changed_ = true;
      EnableCost(IsButtonChecked(kCostCheck) == platform::BST_CHECKED);
      if (IsButtonChecked(kCostCheck) == platform::BST_CHECKED) FocusControl(kUnitsEdit);
      return;
    default:
      CRecordDialog::OnCommand(id, notice);
  }
}

bool CModAdAux::Validate() {
  const std::string codeText = GetItemText(kCodeEdit);
  // A modification keeps its id. For a creation the typed code is merged into the base, so "12"
  // gives 0x100 | 12 = 0x10C.
  newId_ = id_;
  if (IsCreation()) {
    unsigned errorId = 0;
    // Codes 00..99: 0x100 + code is the service id; the services as stored
    // now (the PBX may have announced one meanwhile).
    std::vector<std::uint32_t> usedIds;
    for (const auto& service : AuxServices().Records()) usedIds.push_back(service->id);
    if (!ValidateNewId(codeText, usedIds, kAuxServiceIdBase, kAuxServiceCodeMax, errorId)) return RefuseCode(errorId);
    newId_ = static_cast<std::uint16_t>(kAuxServiceIdBase | LeadingDecimal(codeText));
  }
  const PbxText name = GetItemPbxText(kNameEdit);
  // The whole text is checked, before the cut to kAuxServiceNameMax below.
  if (!IsFieldText(name.Bytes())) return RefuseControl(*this, kAuxBadCharacter, kNameEdit);
  std::optional<std::uint32_t> cost;
  if (!ShownCost(cost)) return RefuseControl(*this, kAuxInvalidNumber, kUnitsEdit);
  // No cost is stored as 0 here, so cost_ alone cannot tell "none" from zero; Write reads the box
  // again for that.
  cost_ = cost.value_or(0);
  name_ = name.Cut(kAuxServiceNameMax);
  return true;
}

// The result says whether the fields are valid, the parameter what they hold. An unticked box is
// valid with no cost; a ticked box with an unreadable amount returns false.
bool CModAdAux::ShownCost(std::optional<std::uint32_t>& cost) const {
  cost.reset();
  if (IsButtonChecked(kCostCheck) != platform::BST_CHECKED) return true;
  cost = ParseChargeAmount(GetItemText(kUnitsEdit), GetItemText(kCentsEdit), kAuxCentDigits, false);
  return cost.has_value();
}

bool CModAdAux::RefuseCode(unsigned errorId) {
  // The next free code is passed as a function, so it is worked out from the records as they stand
  // when it is called.
  return RefuseIdField(*this, kCodeEdit, errorId, proposedCode_, [] { return AuxTwoDigits(AuxServices().FreeCode()); });
}

bool CModAdAux::Write(std::vector<std::uint32_t>& keys) {
  const bool hasCost = IsButtonChecked(kCostCheck) == platform::BST_CHECKED;
  if (IsCreation()) {
    // A new service never writes over one stored at its code.
    switch (AuxServices().Create(newId_, name_, hasCost, cost_)) {
      case store::Creation::Stopped: return false;
      // The code was free in Validate but can be taken by the time of the write, so the clash is
      // reported at the code field as it would be there.
      case store::Creation::KeyTaken: RefuseCode(kAuxCodeUsed); return RefuseWrite();
      case store::Creation::Created: break;
    }
    keys = {newId_};
    return true;
  }
  // A modify keeps the service's code; what the user changed is written onto
  // the service as stored now (a refused write leaves it as it was).
  std::optional<PbxText> name;
  // An empty optional tells Save that the name was left alone; the cost below works the same way.
  if (name_ != openedName_) name = name_;
  std::optional<std::pair<bool, std::uint32_t>> cost;
  const std::optional<std::uint32_t> shown = hasCost ? std::optional<std::uint32_t>(cost_) : std::nullopt;
  // Optionals are compared, so "no cost" differs from a cost of 0. If the dialog opened with 250
  // and the box is now unticked, shown is empty, the two differ, and Save gets the pair (false,
  // 0).
  if (shown != openedCost_) cost = std::make_pair(hasCost, cost_);
  if (!AuxServices().Save(newId_, name, cost)) return false;
  keys = {newId_};
  return true;
}

void CModAdAux::ShowSummary() {
  // The code comes from the field, so the summary has to be shown before ProposeNext puts the next
  // code there.
  ShowNameValueList(TwoIdsText(kAuxNewTitle, kAuxCreatedText),
                    {LoadLangString(kAuxCodeText), LoadLangString(kAuxServiceText)},
                    {GetItemText(kCodeEdit), name_.ToUi()});
}
