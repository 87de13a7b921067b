#include "groups/ui/ModMode.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "groups/CompanyRecords.h"
#include "platform/PbxText.h"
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

const CCompany* ModeCompany(std::uint8_t number) { return TheConfigImage().companies.FindByKey(number); }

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
      if (m.id != mode_) otherNames_.push_back(m.name.Bytes());
  SetItemPbxText(kNameEdit, mode ? mode->name : PbxText());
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
  const CCompany* company = ModeCompany(company_);
  if (!company) return false;
  // The mode takes its name from the stored item.
  if (IsCreation()) {
    // The company lists the mode with its number only before the write, and
    // drops it again when the write is refused.
    if (!TheConfigImage().companies.CreateMode(company_, mode_, name_)) return false;
    if (!InitModeSettings(mode_, company_, true)) return false;
  } else {
    if (!FindWorkingMode(company->modes, mode_)) return false;
    const auto token = static_cast<std::uint16_t>(TOKEN_MODE_NAME | (mode_ & 0x0F));
    if (!SetTextParam(token, ModeItemId(company_), name_)) return false;
    company = ModeCompany(company_);  // the wait may have changed the image
    if (!company || !FindWorkingMode(company->modes, mode_)) return false;
  }
  nameChanged_ = false;
  keys = {mode_};
  return true;
}

void CModMode::ShowSummary() {
  ShowNameValueList(TwoIdsText(kNewModeTitle, kModeCreated),
                    {LoadLangString(kModeIdText), LoadLangString(kModeNameText)},
                    {std::to_string(mode_), name_.ToUi()});
}
