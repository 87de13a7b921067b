#include "system/ui/NewExp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "shell/AppViews.h"
#include "kit/TableModule.h"
#include "shell/Tree.h"
#include "store/ConfigImage.h"
#include "system/ExpansionRecords.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kTitleId = 1793;     // New expansion
constexpr unsigned kCreatedId = 487;    // created
constexpr unsigned kIdTextId = 129;     // Id
constexpr unsigned kNameTextId = 132;   // Name
constexpr unsigned kAddressTextId = 582;  // IP address
constexpr unsigned kTypeTextId = 133;   // Type
constexpr unsigned kNoAddressId = 579;  // Specify an IP address!
constexpr int kTypeRadios[] = {CNewExp::kType10Radio, CNewExp::kType11Radio, CNewExp::kType12Radio};

std::string SystemTypeName(int type) {
  const auto& names = TheConfigImage().equipment.model.systemTypeName;
  return type >= 0 && static_cast<std::size_t>(type) < names.size() ? names[static_cast<std::size_t>(type)] : "";
}

}  // namespace

CNewExp::CNewExp(QWidget* parent) : platform::Dialog(parent) {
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
  ControlAs<platform::Edit>(kAddressEdit)->SetLimitText(15);
  layout->addLayout(grid);
  auto* group = new QGroupBox(Body());
  RegisterControl(kTypeGroup, group);
  auto* radios = new QVBoxLayout(group);
  for (int id : kTypeRadios) radios->addWidget(AddRadio(id));
  layout->addWidget(group);
  AddOkCancel();
}

void CNewExp::OnInitDialog() {
  SetTitleFromId(this, kTitleId);
  SetCtrlTextFromId(Control(kIdLabel), kIdTextId, true);
  SetCtrlTextFromId(Control(kNameLabel), kNameTextId, true);
  SetCtrlTextFromId(Control(kAddressLabel), kAddressTextId, true);
  SetCtrlTextFromId(Control(kTypeGroup), kTypeTextId, false);
  for (int i = 0; i < 3; ++i) SetItemText(kTypeRadios[i], SystemTypeName(kFirstExpansionType + i));
  SetOkCancelTexts(ControlAs<QAbstractButton>(platform::IDOK), ControlAs<QAbstractButton>(platform::IDCANCEL), true);
  PrepareNextRecord();
}

void CNewExp::PrepareNextRecord() {
  const CExpansionRecords& list = TheConfigImage().expansions;
  SetItemText(kIdEdit, std::to_string(list.FreeKey()));
  SetItemText(kNameEdit, std::string());
  usedIds_ = list.UsedIds();
  SetItemText(kAddressEdit, std::string());
  for (int i = 0; i < 3; ++i) CheckButton(kTypeRadios[i], i == 0 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  FocusControl(kIdEdit);
}

void CNewExp::OnOK() {
  if (CreateExpansion()) PrepareNextRecord();  // the dialog stays open for the next one
}

bool CNewExp::CreateExpansion() {
  const std::string idText = GetItemText(kIdEdit);
  unsigned errorId = 0;
  if (!ValidateNewId(idText, usedIds_, kExpansionIdBase, kMaxExpansionNumber, errorId)) {
    MessageBoxId(errorId, false);
    FocusControl(kIdEdit);
    return false;
  }
  // The address control's blank (or an unreadable address) gives no address.
  const std::string addressText = GetItemText(kAddressEdit);
  std::uint32_t address = 0;
  if (addressText.empty() || !ParseDottedIp(addressText, address)) {
    MessageBoxId(kNoAddressId, false);
    FocusControl(kAddressEdit);
    return false;
  }
  const auto number = static_cast<unsigned>(LeadingDecimal(idText));
  const std::string name = platform::Utf8ToCp1252(GetItemText(kNameEdit));
  int type = kFirstExpansionType;
  for (int i = 0; i < 3; ++i)
    if (IsButtonChecked(kTypeRadios[i]) == platform::BST_CHECKED) type = kFirstExpansionType + i;
  CExpansionRecords& list = TheConfigImage().expansions;
  if (!list.Add(number, address, name, type)) return false;  // the store told the user

  const auto id = static_cast<std::uint16_t>(kExpansionIdBase | number);
  platform::PostMessageTo(ViewHooks().equipmentView, platform::WM_REDRAW_EQUIPMENT, 0, 0);
  if (CTree* tree = TheTree())
    if (CTableModule* module = tree->Module(TK_EXPANSIONS)) module->keysToSelect.push_back(id);
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_EXPANSIONS, 1);

  const std::string title = LoadLangString(kTitleId) + " " + LoadLangString(kCreatedId);
  ShowNameValueList(title, {LoadLangString(kIdTextId), LoadLangString(kNameTextId), LoadLangString(kAddressTextId)},
                    {std::to_string(number), platform::Cp1252ToUtf8(name), addressText});
  return true;
}
