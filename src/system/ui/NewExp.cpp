/*
 * Creates an expansion from an id, a name, an IP address and one of three types. ProposeNext fills
 * the fields with a free id and defaults, Validate turns the input into members, and Write and
 * ShowSummary work from those members, not from the controls. The id is tested twice, against the
 * stored list in Validate and again by the add itself, and both refusals go through RefuseId.
 */
#include "system/ui/NewExp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/PbxText.h"
#include "platform/Messages.h"
#include "image/ConfigImage.h"
#include "system/ExpansionRecords.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/AddressFields.h"
#include "ui_helpers/ui/TakenIds.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kNewExpTitleId = 1793;  // New expansion
constexpr unsigned kCreatedId = 487;       // created
constexpr unsigned kExpIdUsedId = 182;     // Id already used!
constexpr unsigned kIdTextId = 129;        // Id
constexpr unsigned kNameTextId = 132;      // Name
constexpr unsigned kAddressTextId = 582;  // IP address
constexpr unsigned kTypeTextId = 133;      // Type
// The position gives the type: radio i stands for kFirstExpansionType + i. The loops that use this
// array count to 3, so its length and theirs must change together.
constexpr int kNewExpTypeRadios[] = {CNewExp::kType10Radio, CNewExp::kType11Radio, CNewExp::kType12Radio};

// A type outside the model's name list gives an empty name instead of reading past the end.
std::string NewExpTypeName(int type) {
  const auto& names = TheConfigImage().equipment.model.systemTypeName;
  return type >= 0 && static_cast<std::size_t>(type) < names.size() ? names[static_cast<std::size_t>(type)] : "";
}

CTableModule* ExpansionModule() {
  return HostedModule(TK_EXPANSIONS);
}

}  // namespace

// The module to refresh is looked up once, when the dialog is constructed.
CNewExp::CNewExp(QWidget* parent) : CRecordDialog(true, TableRefresh(ExpansionModule(), TreeMessageTarget()), parent) {
  auto* layout = new QVBoxLayout(Body());
  auto* grid = new QGridLayout;
  const std::pair<int, int> rows[] = {{kIdLabel, kIdEdit}, {kNameLabel, kNameEdit}, {kAddressLabel, kAddressEdit}};
  int r = 0;
  for (const auto& [labelId, editId] : rows) {
    QLabel* label = AddLabel(labelId);
    platform::Edit* edit = AddEdit(editId);
    label->setBuddy(edit);
    grid->addWidget(label, r, 0);
    grid->addWidget(edit, r, 1);
    ++r;
  }
  ControlAs<platform::Edit>(kIdEdit)->SetLimitText(2);
  ControlAs<platform::Edit>(kIdEdit)->SetDigitsOnly();
  ControlAs<platform::Edit>(kNameEdit)->SetLimitText(10);
  // Fifteen characters hold the longest dotted address, such as 255.255.255.255.
  ControlAs<platform::Edit>(kAddressEdit)->SetLimitText(15);
  layout->addLayout(grid);
  auto* group = new QGroupBox(Body());
  RegisterControl(kTypeGroup, group);
  auto* radios = new QVBoxLayout(group);
  for (int id : kNewExpTypeRadios) radios->addWidget(AddRadio(id));
  layout->addWidget(group);
}

void CNewExp::OnInitDialog() {
  SetTitleFromId(this, kNewExpTitleId);
  SetCtrlTextFromId(Control(kIdLabel), kIdTextId, true);
  SetCtrlTextFromId(Control(kNameLabel), kNameTextId, true);
  SetCtrlTextFromId(Control(kAddressLabel), kAddressTextId, true);
  SetCtrlTextFromId(Control(kTypeGroup), kTypeTextId, false);
  for (int i = 0; i < 3; ++i) SetItemText(kNewExpTypeRadios[i], NewExpTypeName(kFirstExpansionType + i));
  ProposeNext();
}

void CNewExp::ProposeNext() {
  const CExpansionRecords& list = TheConfigImage().expansions;
  // Kept as well as shown, because RefuseId needs to know which id was proposed.
  proposedId_ = std::to_string(list.FreeKey());
  SetItemText(kIdEdit, proposedId_);
  SetItemText(kNameEdit, std::string());
  SetItemText(kAddressEdit, std::string());
  // The first type is checked and the others are cleared explicitly, so a choice made for an
  // earlier expansion does not carry over.
  for (int i = 0; i < 3; ++i)
    CheckButton(kNewExpTypeRadios[i], i == 0 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  FocusControl(kIdEdit);
}

// The free id is computed by a function, not passed as a value, so it can be taken from the list
// as it stands when it is needed.
bool CNewExp::RefuseId(unsigned errorId) {
  return RefuseIdField(*this, kIdEdit, errorId, proposedId_,
                       [] { return std::to_string(TheConfigImage().expansions.FreeKey()); });
}

bool CNewExp::Validate() {
  const std::string idText = GetItemText(kIdEdit);
  unsigned errorId = 0;
  // The expansions as stored now: the PBX may have announced one meanwhile.
  if (!ValidateNewId(idText, TheConfigImage().expansions.UsedIds(), kExpansionIdBase, kMaxExpansionNumber, errorId))
    return RefuseId(errorId);
  // A blank (or unreadable) address is refused.
  const std::optional<std::uint32_t> address = ReadIpAddressField(*this, kAddressEdit);
  if (!address) return false;
  // No check after this point can refuse, so the members are set together from one accepted input.
  address_ = *address;
  // The text is kept beside the number so that the summary can show the address as it was entered.
  addressText_ = GetItemText(kAddressEdit);
  number_ = static_cast<unsigned>(LeadingDecimal(idText));
  name_ = GetItemPbxText(kNameEdit);
  // The first type stands if no radio is checked; otherwise the second radio, for example, gives
  // kFirstExpansionType + 1.
  type_ = kFirstExpansionType;
  for (int i = 0; i < 3; ++i)
    if (IsButtonChecked(kNewExpTypeRadios[i]) == platform::BST_CHECKED) type_ = kFirstExpansionType + i;
  return true;
}

bool CNewExp::Write(std::vector<std::uint32_t>& keys) {
  // The id can be taken between Validate and this call, so KeyTaken is handled like a wrong id in
  // the field. Stopped ends the write without a message from here.
  switch (TheConfigImage().expansions.Add(number_, address_, name_, type_)) {
    case store::Creation::Stopped: return false;
    case store::Creation::KeyTaken: RefuseId(kExpIdUsedId); return RefuseWrite();
    case store::Creation::Created: break;
  }
  platform::PostMessageTo(ViewHooks().equipmentView, platform::WM_REDRAW_EQUIPMENT, 0, 0);
  // The table key is the number combined with the expansion base, not the bare number the user
  // typed.
  keys = {static_cast<std::uint16_t>(kExpansionIdBase | number_)};
  return true;
}

// Uses the values kept by Validate, so it does not depend on what the fields hold by now.
void CNewExp::ShowSummary() {
  const std::string title = TwoIdsText(kNewExpTitleId, kCreatedId);
  ShowNameValueList(title, {LoadLangString(kIdTextId), LoadLangString(kNameTextId), LoadLangString(kAddressTextId)},
                    {std::to_string(number_), name_.ToUi(), addressText_});
}
