#include "groups/ui/ModMode.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "groups/CompanyRecords.h"
#include "platform/Encoding.h"
#include "image/ConfigImage.h"
#include "rules/WorkingModeRules.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "ui_helpers/FreeIds.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kNewModeTitle = 1018;     // New working mode
constexpr unsigned kModifyModeTitle = 1019;  // Modify working mode
constexpr unsigned kModeCreated = 201;       // created
constexpr unsigned kModeText = 1020;         // Mode
constexpr unsigned kModeIdText = 129;        // Id
constexpr unsigned kModeNameText = 132;      // Name
constexpr unsigned kInvalidModeName = 946;   // Invalid name!

CCompany* ModeCompany(std::uint8_t number) { return TheConfigImage().companies.FindByKey(number); }

}  // namespace

CModMode::CModMode(bool creation, std::uint8_t company, std::uint16_t mode, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(creation, std::move(refresh), parent), company_(company), mode_(mode) {
  auto* layout = new QVBoxLayout(Body());
  layout->addWidget(AddLabel(kNumberLabel));
  auto* form = new QFormLayout;
  platform::Edit* edit = AddEdit(kNameEdit);
  edit->SetLimitText(static_cast<int>(CWorkingMode::kNameLength));
  form->addRow(AddLabel(kNameLabel), edit);
  layout->addLayout(form);
}

void CModMode::OnInitDialog() {
  SetTitleFromId(this, IsCreation() ? kNewModeTitle : kModifyModeTitle);
  SetCtrlTextFromId(Control(kNameLabel), kModeNameText, true);
  if (IsCreation()) {
    ProposeNext();
    return;
  }
  const CCompany* company = ModeCompany(company_);
  const CWorkingMode* mode = company ? FindWorkingMode(company->modes, mode_) : nullptr;
  otherNames_.clear();
  if (company)
    for (const CWorkingMode& m : company->modes)
      if (m.id != mode_) otherNames_.push_back(m.name);
  SetItemText(kNameEdit, platform::Cp1252ToUtf8(mode ? mode->name : std::string()));
  nameChanged_ = false;
  ShowNumber();
  FocusControl(kNameEdit);
}

void CModMode::OnCommand(int id, platform::Notice notice) {
  if (id == kNameEdit && notice == platform::Notice::EditChange) nameChanged_ = true;
  CRecordDialog::OnCommand(id, notice);
}

void CModMode::ShowNumber() {
  SetItemText(kNumberLabel, LoadLangString(kModeText) + " " + std::to_string(mode_));
}

void CModMode::ProposeNext() {
  const CCompany* company = ModeCompany(company_);
  if (!company || company->modes.size() >= static_cast<std::size_t>(kMaxWorkingModes)) {
    EndDialog(platform::IDOK);
    return;
  }
  std::vector<std::uint32_t> used;
  for (const CWorkingMode& m : company->modes) used.push_back(m.id);
  std::sort(used.rbegin(), used.rend());
  mode_ = static_cast<std::uint16_t>(FindFirstFreeId(used, 0, 255));
  otherNames_ = ListModeNames(company->modes);
  SetItemText(kNameEdit, std::string());
  nameChanged_ = true;
  ShowNumber();
  FocusControl(kNameEdit);
}

bool CModMode::Validate() {
  const PbxText name = GetItemPbxText(kNameEdit).Cut(CWorkingMode::kNameLength);
  if (name.empty()) return RefuseControl(*this, kInvalidModeName, kNameEdit);
  if (!RefuseUsedName(*this, name.Bytes(), otherNames_, kModeNameText, kNameEdit)) return false;
  name_ = name;
  return true;
}

bool CModMode::Write(std::vector<std::uint32_t>& keys) {
  CCompany* company = ModeCompany(company_);
  if (!company) return false;
  const auto token = static_cast<std::uint16_t>(TOKEN_MODE_NAME | (mode_ & 0x0F));
  const auto id = static_cast<std::uint16_t>(kModeItemIdBase + company_);
  if (IsCreation()) {
    // The mode with its number only joins the company before the first
    // write, so that items the PBX sends for it meanwhile land in it.
    if (!FindWorkingMode(company->modes, mode_)) AppendWorkingMode(company->modes, InitWorkingMode(mode_, {}));
    const bool written = SetTextParam(token, id, name_);
    company = ModeCompany(company_);  // the wait may have changed the image
    if (!company) return false;
    if (!written) {
      // Refused: the mode goes again, unless the PBX itself holds its name
      // (the item that lists a mode when the configuration is read).
      if (!DataMem().Lookup(token, id))
        std::erase_if(company->modes, [this](const CWorkingMode& m) { return m.id == mode_; });
      return false;
    }
    if (CWorkingMode* mode = FindWorkingMode(company->modes, mode_)) mode->name = name_.Bytes();
    if (!InitModeSettings(mode_, company_, true)) return false;
  } else {
    if (!FindWorkingMode(company->modes, mode_)) return false;
    if (!SetTextParam(token, id, name_)) return false;
    company = ModeCompany(company_);
    CWorkingMode* mode = company ? FindWorkingMode(company->modes, mode_) : nullptr;
    if (!mode) return false;
    mode->name = name_.Bytes();
  }
  nameChanged_ = false;
  keys = {mode_};
  return true;
}

void CModMode::ShowSummary() {
  ShowNameValueList(TwoIdsText(kNewModeTitle, kModeCreated),
                    {LoadLangString(kModeIdText), LoadLangString(kModeNameText)},
                    {std::to_string(mode_), platform::Cp1252ToUtf8(name_.Bytes())});
}
