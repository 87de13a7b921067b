#include "groups/ui/NewGrp.h"

#include <QGridLayout>
#include <QLabel>
#include <utility>

#include "groups/CallGroup.h"
#include "groups/GroupRecords.h"
#include "groups/ui/GrpListE.h"
#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "platform/ui/WaitCursor.h"
#include "rules/GroupRules.h"
#include "rules/NumberingConflictsModel.h"
#include "store/ConfigState.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/NumberingConflicts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/TakenIds.h"

namespace {

constexpr unsigned kNewGrpTitleId = 208;       // New call group
constexpr unsigned kNewGrpCreatedId = 201;     // created
constexpr unsigned kNewGrpSelectTypeId = 209;  // Select a call group type!
constexpr unsigned kNewGrpIdUsedId = 182;      // Id already used!
constexpr unsigned kNewGrpLabelIds[4] = {129, 131, 132, 133};  // Id, Number, Name, Type

// The groups' refresh, which selects the group just created; a Create whose
// group was deleted again (no key) refreshes nothing.
RecordRefresh NewGroupRefresh(RecordRefresh refresh) {
  if (!refresh) return {};
  return [refresh](const std::vector<std::uint32_t>& keys) {
    if (!keys.empty()) refresh(keys);
  };
}

}  // namespace

CNewGrp::CNewGrp(RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(true, NewGroupRefresh(std::move(refresh)), parent) {
  auto* grid = new QGridLayout(Body());
  const int labels[4] = {kIdLabel, kNumberLabel, kNameLabel, kTypeLabel};
  for (int row = 0; row < 4; ++row) grid->addWidget(AddLabel(labels[row]), row, 0);
  platform::Edit* id = AddEdit(kIdEdit);
  id->SetDigitsOnly();
  id->SetLimitText(5);
  grid->addWidget(id, 0, 1);
  platform::Edit* number = AddEdit(kNumberEdit);
  number->SetDigitsOnly();
  number->SetLimitText(static_cast<int>(CCallGroup::kNumberMax));
  grid->addWidget(number, 1, 1);
  platform::Edit* name = AddEdit(kNameEdit);
  name->SetLimitText(static_cast<int>(CCallGroup::kNameMax));
  grid->addWidget(name, 2, 1);
  grid->addWidget(AddCombo(kTypeCombo), 3, 1);
}

void CNewGrp::OnInitDialog() {
  SetTitleFromId(this, kNewGrpTitleId);
  const int labels[4] = {kIdLabel, kNumberLabel, kNameLabel, kTypeLabel};
  for (int row = 0; row < 4; ++row) SetCtrlTextFromId(Control(labels[row]), kNewGrpLabelIds[row], true);
  ComboReset(kTypeCombo);
  for (int type = kGroupTypeParallel; type <= kGroupTypeProgressive; ++type) ComboAdd(kTypeCombo, GroupTypeText(type));
  ComboSetCurSel(kTypeCombo, kGroupTypeProgressive - 1);
  ProposeNextGroup(-1);
}

bool CNewGrp::RefuseId(unsigned errorId) {
  return RefuseIdField(*this, kIdEdit, errorId, proposedId_,
                       [] { return std::to_string(TheConfigImage().groups.FirstFreeIndex(0)); });
}

bool CNewGrp::CheckIdAndNumber() {
  // 1. The Id: within the index bits of a code of this PBX generation.
  std::vector<std::uint32_t> codes;
  for (std::uint16_t code : TheConfigImage().groups.CollectCodes()) codes.push_back(code);
  unsigned errorId = 0;
  if (!ValidateNewId(GetItemText(kIdEdit), codes, kGroupCodeClass, GroupIndexMax(TheConfigState().PbxGeneration),
                     errorId))
    return RefuseId(errorId);
  // 2. The number against the other groups.
  if (!TheConfigImage().groups.ValidateGroupNumber(GetItemPbxText(kNumberEdit).Bytes(), true, 0, errorId))
    return RefuseControl(*this, errorId, kNumberEdit);
  return true;
}

bool CNewGrp::Validate() {
  if (!CheckIdAndNumber()) return false;
  // 3. The numbering warnings; the groups are asked again after them, as
  // another user may have made one while a warning waited.
  std::vector<std::string> report;
  if (!CheckGroupNumber(GetItemPbxText(kNumberEdit).Bytes(), -1, true, true, report)) {
    FocusControl(kNumberEdit);
    return false;
  }
  if (!CheckIdAndNumber()) return false;
  // 4. The type.
  const int row = ComboGetCurSel(kTypeCombo);
  if (row < 0) return RefuseControl(*this, kNewGrpSelectTypeId, kTypeCombo);
  type_ = row + 1;
  const unsigned generation = TheConfigState().PbxGeneration;
  code_ = MakeGroupCode(0, static_cast<unsigned>(LeadingDecimal(GetItemText(kIdEdit))), generation);
  return true;
}

bool CNewGrp::Write(std::vector<std::uint32_t>& keys) {
  created_ = false;
  // A group stored at the code is another's, before the first write or
  // announced during the later ones: refused, the dialog stays open with
  // what was typed.
  const store::Creation created = platform::UnderWaitCursor([&] {
    return TheConfigImage().groups.Create(code_, GetItemPbxText(kNumberEdit), GetItemPbxText(kNameEdit), type_);
  });
  if (created == store::Creation::Stopped) return false;
  if (created == store::Creation::KeyTaken) {
    RefuseId(kNewGrpIdUsedId);
    return RefuseWrite();
  }
  CGrpListE members(code_, CGrpListE::kDialogMode);
  const int result = members.DoModal();
  if (members.IsStopped()) return false;  // a failed write, not a Cancel: nothing is deleted
  if (result != platform::IDOK) {
    // The user gave the group no members: it goes again, with its items.
    return EraseGroup(TheConfigImage().groups, code_);
  }
  created_ = true;
  keys = {code_};
  return true;
}

void CNewGrp::ShowSummary() {
  if (!created_) return;
  std::vector<std::string> names;
  for (unsigned id : kNewGrpLabelIds) names.push_back(platform::LoadText(id));
  ShowNameValueList(platform::LoadText(kNewGrpTitleId) + " " + platform::LoadText(kNewGrpCreatedId), names,
                    {GetItemText(kIdEdit), GetItemText(kNumberEdit), GetItemText(kNameEdit),
                     GroupTypeText(type_)});
}

void CNewGrp::ProposeNext() {
  if (created_) ProposeNextGroup(static_cast<long long>(LeadingDecimal(GetItemText(kNumberEdit))));
}

void CNewGrp::ProposeNextGroup(long long start) {
  const CGroupRecords& groups = TheConfigImage().groups;
  proposedId_ = std::to_string(groups.FirstFreeIndex(0));
  SetItemText(kIdEdit, proposedId_);
  SetItemText(kNumberEdit, std::to_string(FirstFreeGroupNumber(groups, 0, start)));
  SetItemText(kNameEdit, {});
  FocusControl(kNumberEdit);
}
