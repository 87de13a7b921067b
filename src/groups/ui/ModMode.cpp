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
#include "store/StoredEdits.h"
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
constexpr unsigned kModeIdUsed = 182;        // Id already used!
constexpr unsigned kModeTakenMeanwhile = 66777;  // Another user created a working mode with this number ...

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
  mode_ = FreeModeNumber(*company);
  SetItemText(kNameEdit, std::string());
  nameChanged_ = true;
  ShowNumber();
  FocusControl(kNameEdit);
}

std::uint16_t CModMode::FreeModeNumber(const CCompany& company) {
  std::vector<std::uint32_t> used;
  for (const CWorkingMode& m : company.modes) used.push_back(m.id);
  std::sort(used.rbegin(), used.rend());
  return static_cast<std::uint16_t>(FindFirstFreeId(used, 0, 255));
}

bool CModMode::RefuseTakenNumber() {
  // The proposed number another user took: the next free one is proposed.
  if (const CCompany* company = ModeCompany(company_)) mode_ = FreeModeNumber(*company);
  ShowNumber();
  return RefuseControl(*this, kModeIdUsed, kNameEdit);
}

bool CModMode::Validate() {
  const PbxText name = GetItemPbxText(kNameEdit).Cut(CWorkingMode::kNameLength);
  if (name.empty()) return RefuseControl(*this, kInvalidModeName, kNameEdit);
  // The company's modes as stored now: the PBX may have announced one since
  // the dialog opened or proposed its number.
  const CCompany* company = ModeCompany(company_);
  if (!company) return false;
  std::vector<std::string> otherNames;
  for (const CWorkingMode& m : company->modes)
    if (IsCreation() || m.id != mode_) otherNames.push_back(m.name.Bytes());
  if (!RefuseUsedName(*this, name.Bytes(), otherNames, kModeNameText, kNameEdit)) return false;
  if (IsCreation() && FindWorkingMode(company->modes, mode_)) return RefuseTakenNumber();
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
    switch (TheConfigImage().companies.CreateMode(company_, mode_, name_)) {
      case store::Creation::Stopped: return false;
      case store::Creation::KeyTaken: RefuseTakenNumber(); return RefuseWrite();
      case store::Creation::Created: break;
    }
    // The settings go on while the mode's name is still the one written: a
    // mode the PBX made at this number meanwhile is another user's, and
    // what was written for it until then stays with it.
    const auto token = static_cast<std::uint16_t>(TOKEN_MODE_NAME | (mode_ & 0x0F));
    const std::optional<std::string> written = store::StoredValue(token, ModeItemId(company_));
    const auto ours = [&] { return store::StoredValue(token, ModeItemId(company_)) == written; };
    if (!InitModeSettings(mode_, company_, true, ours)) return false;
    if (!ours()) {
      MessageBoxOkId(kModeTakenMeanwhile);
      RefuseTakenNumber();
      return RefuseWrite();
    }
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
