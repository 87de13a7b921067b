#include "groups/ui/ModComp.h"

#include <QFormLayout>
#include <QLabel>
#include <algorithm>

#include "groups/CompanyRecords.h"
#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "ui_helpers/FreeIds.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kNewCompanyTitle = 1988;     // New company
constexpr unsigned kModifyCompanyTitle = 1989;  // Modify company
constexpr unsigned kCompanyCreatedText = 487;       // created
constexpr unsigned kCompanyIdText = 129;        // Id
constexpr unsigned kCompanyNameText = 132;      // Name
constexpr unsigned kInvalidCompanyName = 946;   // Invalid name!
constexpr unsigned kLastCompanyNumber = 255;
constexpr unsigned kCompanyIdUsed = 182;  // Id already used!

CCompanyRecords& CompanyRecords() { return TheConfigImage().companies; }

CTableModule* CompanyTableModule() {
  return HostedModule(TK_COMPANIES);
}

// The lowest free number after the run of numbers used from 0.
std::uint8_t FirstFreeCompanyNumber() {
  std::vector<std::uint32_t> used;
  for (const auto& c : CompanyRecords().Records()) used.push_back(c->number);
  std::sort(used.rbegin(), used.rend());
  return static_cast<std::uint8_t>(FindFirstFreeId(used, 0, kLastCompanyNumber));
}

// The names of the companies other than `number` (all of them for -1).
std::vector<std::string> OtherCompanyNames(int number) {
  std::vector<std::string> names;
  for (const auto& c : CompanyRecords().Records())
    if (c->number != number) names.push_back(c->name.Bytes());
  return names;
}

}  // namespace

CModComp::CModComp(bool creation, std::uint8_t number, QWidget* parent)
    : CRecordDialog(creation, TableRefresh(CompanyTableModule(), TreeMessageTarget()), parent), number_(number) {
  auto* form = new QFormLayout(Body());
  platform::Edit* edit = AddEdit(kNameEdit);
  edit->SetLimitText(static_cast<int>(CCompany::kNameLength));
  form->addRow(AddLabel(kNameLabel), edit);
}

void CModComp::OnInitDialog() {
  SetTitleFromId(this, IsCreation() ? kNewCompanyTitle : kModifyCompanyTitle);
  SetCtrlTextFromId(Control(kNameLabel), kCompanyNameText, true);
  if (IsCreation()) {
    ProposeNext();
    return;
  }
  SetItemPbxText(kNameEdit, CompanyRecords().CompanyName(number_));
  nameChanged_ = false;
  FocusControl(kNameEdit);
}

void CModComp::OnCommand(int id, platform::Notice notice) {
  if (id == kNameEdit && notice == platform::Notice::EditChange) nameChanged_ = true;
  CRecordDialog::OnCommand(id, notice);
}

void CModComp::ProposeNext() {
  if (CompanyRecords().Count() >= static_cast<std::size_t>(kMaxCompanies)) {
    EndDialog(platform::IDOK);
    return;
  }
  number_ = FirstFreeCompanyNumber();
  SetItemText(kNameEdit, std::string());
  nameChanged_ = true;
  FocusControl(kNameEdit);
}

bool CModComp::Validate() {
  const PbxText name = GetItemPbxText(kNameEdit).Cut(CCompany::kNameLength);
  if (nameChanged_ && name.empty()) return RefuseControl(*this, kInvalidCompanyName, kNameEdit);
  // The other companies' names as stored now: the PBX may have announced a
  // company since the dialog opened.
  if (!RefuseUsedName(*this, name.Bytes(), OtherCompanyNames(IsCreation() ? -1 : number_), kCompanyNameText,
                      kNameEdit))
    return false;
  // A new company takes the number free at Create (no field shows it).
  if (IsCreation()) number_ = FirstFreeCompanyNumber();
  name_ = name;
  return true;
}

bool CModComp::Write(std::vector<std::uint32_t>& keys) {
  // A company not yet in the table is created as a new one: its name, its
  // operators and supervisor, then its modes 0 and 1 with their items, so
  // that a later read finds them. A Modify without a new name writes
  // nothing: the name another user gave meanwhile stays.
  if (IsCreation()) {
    switch (CompanyRecords().CreateCompany(number_, name_)) {
      case store::Creation::Stopped: return false;
      case store::Creation::KeyTaken: RefuseControl(*this, kCompanyIdUsed, kNameEdit); return RefuseWrite();
      case store::Creation::Created: break;
    }
  } else if (nameChanged_ && !CompanyRecords().SetCompanyName(number_, name_)) {
    return false;
  }
  nameChanged_ = false;
  keys = {number_};
  return true;
}

void CModComp::ShowSummary() {
  ShowNameValueList(TwoIdsText(kNewCompanyTitle, kCompanyCreatedText),
                    {LoadLangString(kCompanyIdText), LoadLangString(kCompanyNameText)},
                    {std::to_string(number_), name_.ToUi()});
}
