#include "trunks/ui/ModTkN.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <utility>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "store/PbxRequests.h"
#include "rules/TrunkNumberRules.h"
#include "rules/WorkingModeRules.h"
#include "trunks/TrunkNumberRecords.h"
#include "trunks/ui/TrunkNumberViews.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kModTkNTitleId = 499;  // Trunk number modify
constexpr unsigned kModTkNNumberTextId = 131;
constexpr std::uint16_t kModTkNTableChanged = 0x800;

}  // namespace

CModTkN::CModTkN(std::uint16_t key, RecordRefresh refresh, ViewRefresh refreshIfView, QWidget* parent)
    : CRecordDialog(false, std::move(refresh), parent), key_(key), refreshIfView_(std::move(refreshIfView)) {
  auto* grid = new QGridLayout(Body());
  grid->addWidget(AddLabel(kCaption), 0, 0, 1, 2);
  const auto addField = [&](int row, int label, int edit, int limit) {
    grid->addWidget(AddLabel(label), row, 0);
    platform::Edit* field = AddEdit(edit);
    field->SetLimitText(limit);
    grid->addWidget(field, row, 1);
  };
  addField(1, kNumberLabel, kNumberEdit, 32);
  addField(2, kNameLabel, kNameEdit, 32);
  addField(3, kDescriptionLabel, kDescriptionEdit, 100);
  grid->addWidget(AddLabel(kCompanyLabel), 4, 0);
  grid->addWidget(AddCombo(kCompanyCombo), 4, 1);
}

void CModTkN::OnInitDialog() {
  SetTitleFromId(this, kModTkNTitleId);
  SetCtrlTextFromId(Control(kNumberLabel), kModTkNNumberTextId, true);
  SetCtrlTextFromId(Control(kNameLabel), 132, true);          // Name
  SetCtrlTextFromId(Control(kDescriptionLabel), 1819, true);  // Description
  SetCtrlTextFromId(Control(kCompanyLabel), 1987, true);      // Company
  const CTrunkNumber* tn = TheConfigImage().trunkNumbers.FindByKey(key_);
  SetItemText(kCaption, platform::LoadText(500) + " " + std::to_string(key_ & 0xFDFF));  // Trunk number
  if (tn) {
    SetItemPbxText(kNumberEdit, PbxText::Held(tn->number));
    SetItemPbxText(kNameEdit, tn->name);
    SetItemPbxText(kDescriptionEdit, tn->description);
  }
  FillCompanyNameCombo(ControlAs<QComboBox>(kCompanyCombo), tn ? tn->company : -1);
  numberChanged_ = nameChanged_ = descriptionChanged_ = companyChanged_ = false;
  FocusControl(kNumberEdit);
}

void CModTkN::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::EditChange) {
    if (id == kNumberEdit) numberChanged_ = true;
    if (id == kNameEdit) nameChanged_ = true;
    if (id == kDescriptionEdit) descriptionChanged_ = true;
  }
  if (id == kCompanyCombo && notice == platform::Notice::SelChange) companyChanged_ = true;
  CRecordDialog::OnCommand(id, notice);
}

bool CModTkN::HasChanges() const { return numberChanged_ || nameChanged_ || descriptionChanged_ || companyChanged_; }

bool CModTkN::Validate() {
  const std::string number = GetItemPbxText(kNumberEdit).Bytes();
  if (numberChanged_ && number.empty() && !YesNoBoxId(1878, true)) {  // We suggest to avoid an empty trunk number ...
    FocusControl(kNumberEdit);
    return false;
  }
  // The other numbers as stored now, after the question: the PBX may have
  // given one the text meanwhile.
  std::vector<std::uint16_t> keys;
  std::vector<std::string> otherNumbers;
  TheConfigImage().trunkNumbers.ListNumbersExcept(keys, otherNumbers, key_);
  if (numberChanged_ && !number.empty() &&
      !RefuseUsedName(*this, number, otherNumbers, kModTkNNumberTextId, kNumberEdit))
    return false;
  // A number left as it was is not checked again: another number made
  // elsewhere that it begins does not stop a change of the name.
  unsigned dialError = 0;
  if (numberChanged_ && CheckDialString(number, {}, false, false, dialError)) {
    if (const unsigned conflict = CheckNumberPrefixConflict(number, otherNumbers))
      return RefuseControl(*this, conflict, kNumberEdit);
  }
  if (nameChanged_ && !IsIdentifierText(GetItemText(kNameEdit)))
    return RefuseControl(*this, 1992, kNameEdit);  // In the name digit only ...
  if (companyChanged_ && !ChosenKey(*ControlAs<QComboBox>(kCompanyCombo)))
    return RefuseControl(*this, 1990, kCompanyCombo);  // Company unselected!
  return true;
}

bool CModTkN::Write(std::vector<std::uint32_t>& keys) {
  if (!TheConfigImage().trunkNumbers.FindByKey(key_)) return true;  // erased meanwhile
  const auto writeText = [&](bool changed, std::size_t max, int edit, std::uint16_t token) {
    return !changed || SetTextParam(token, key_, GetItemPbxText(edit).Cut(max));
  };
  if (!writeText(numberChanged_, CTrunkNumber::kNumberMax, kNumberEdit, TOKEN_TKN_NUMBER) ||
      !writeText(nameChanged_, CTrunkNumber::kNameMax, kNameEdit, TOKEN_TKN_NAME) ||
      !writeText(descriptionChanged_, CTrunkNumber::kDescriptionMax, kDescriptionEdit, TOKEN_TKN_DESCRIPTION))
    return false;
  if (companyChanged_) {
    const std::optional<std::int64_t> company = ChosenKey(*ControlAs<QComboBox>(kCompanyCombo));
    if (company) {
      const CTrunkNumber* before = TheConfigImage().trunkNumbers.FindByKey(key_);
      // Its own company chosen again writes nothing, unless this run stopped
      // the number's settle there: that is finished. A number that moved to
      // another company: the old company's modes leave it and the new one's
      // start afresh.
      if (before && before->company == *company) {
        if (!FinishStoppedTrunkNumberSettle(key_)) return false;
      } else {
        if (!SetNumberParam(TOKEN_TKN_COMPANY, key_, static_cast<std::uint32_t>(*company))) return false;
        if (TheConfigImage().trunkNumbers.FindByKey(key_) && !SettleTrunkNumberInCompany(key_)) return false;
      }
    }
  }
  // The leaves show the number and the description.
  if (numberChanged_ || descriptionChanged_) keys = {key_};
  if (numberChanged_ || nameChanged_) store::NotifyPbxTableChanged(kModTkNTableChanged, key_);
  if (refreshIfView_) refreshIfView_(kViewTknName);
  return true;
}
