/*
 * Edits one call group, found by code_ each time it is needed. OnInitDialog fills the controls,
 * OnCommand records in three flags which of them the user touched, and Validate and Write handle
 * just those fields. After a write the base dialog's callback leads to ShowChanges, which reads
 * the same flags, so Write must leave them set.
 */
#include "groups/ui/ModGrp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <utility>

#include "groups/CallGroup.h"
#include "groups/GroupRecords.h"
#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "rules/NumberingConflictsModel.h"
#include "store/ParamSetters.h"
#include "ui_helpers/NumberingConflicts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kModGrpTitleId = 395;       // Call group modify
constexpr unsigned kModGrpGroupTextId = 398;   // Group
constexpr unsigned kModGrpSelectTypeId = 209;  // Select a call group type!

}  // namespace

// The callback captures this before code_ and showChanges_ are initialised, so it must not run
// until construction is over.
CModGrp::CModGrp(std::uint16_t code, ChangesShow showChanges, QWidget* parent)
    : CRecordDialog(false, [this](const std::vector<std::uint32_t>&) { ShowChanges(); }, parent),
      code_(code),
      showChanges_(std::move(showChanges)) {
  auto* box = new QGroupBox(Body());
  // Registered by hand because the box is created directly; OnInitDialog sets its title through
  // this id.
  RegisterControl(kGroupBox, box);
  auto* grid = new QGridLayout(box);
  grid->addWidget(AddLabel(kNumberLabel), 0, 0);
  platform::Edit* number = AddEdit(kNumberEdit);
  number->SetDigitsOnly();
  number->SetLimitText(static_cast<int>(CCallGroup::kNumberMax));
  grid->addWidget(number, 0, 1);
  grid->addWidget(AddLabel(kNameLabel), 1, 0);
  platform::Edit* name = AddEdit(kNameEdit);
  name->SetLimitText(static_cast<int>(CCallGroup::kNameMax));
  grid->addWidget(name, 1, 1);
  grid->addWidget(AddLabel(kTypeLabel), 2, 0);
  grid->addWidget(AddCombo(kTypeCombo), 2, 1);
  auto* layout = new QVBoxLayout(Body());
  layout->addWidget(box);
}

void CModGrp::OnInitDialog() {
  // Filling the controls can raise the same notices as typing; the flag keeps them from counting
  // as the user's changes.
  filling_ = true;
  SetTitleFromId(this, kModGrpTitleId);
  SetCtrlTextFromId(Control(kNumberLabel), 131, true);  // Number
  SetCtrlTextFromId(Control(kNameLabel), 132, true);    // Name
  SetCtrlTextFromId(Control(kTypeLabel), 133, true);    // Type
  SetItemText(kGroupBox, platform::LoadText(kModGrpGroupTextId) + " " + FormatGroupNodeIndex(code_));
  ComboReset(kTypeCombo);
  // The entries are added in type order, so the index is the type less 1: index 2 is written back
  // as type 3 in Write.
  for (int type = kGroupTypeParallel; type <= kGroupTypeProgressive; ++type) ComboAdd(kTypeCombo, GroupTypeText(type));
  if (const CCallGroup* group = TheConfigImage().groups.FindByKey(code_)) {
    SetItemPbxText(kNumberEdit, PbxText::Held(group->number));
    SetItemPbxText(kNameEdit, group->name);
    // A stored type outside the known range selects nothing. It does not block OK, since Validate
    // asks for a selection just when the type was changed.
    ComboSetCurSel(kTypeCombo, group->type >= kGroupTypeParallel && group->type <= kGroupTypeProgressive ? group->type - 1 : -1);
  }
  numberChanged_ = nameChanged_ = typeChanged_ = false;
  filling_ = false;
}

void CModGrp::OnCommand(int id, platform::Notice notice) {
  if (!filling_) {
    if (id == kNumberEdit && notice == platform::Notice::EditChange) numberChanged_ = true;
    if (id == kNameEdit && notice == platform::Notice::EditChange) nameChanged_ = true;
    if (id == kTypeCombo && notice == platform::Notice::SelChange) typeChanged_ = true;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CModGrp::Validate() {
  if (numberChanged_) {
    const std::string number = GetItemPbxText(kNumberEdit).Bytes();
    unsigned errorId = 0;
    if (!TheConfigImage().groups.ValidateGroupNumber(number, true, code_, errorId))
      return RefuseControl(*this, errorId, kNumberEdit);
    std::vector<std::string> report;
    // When this check says no, the focus returns to the number and the dialog stays open; no
    // further message is shown here.
    if (!CheckGroupNumber(number, code_, true, true, report)) {
      FocusControl(kNumberEdit);
      return false;
    }
    // Asked again after the warnings: another user may have given the
    // number to a group while one waited.
    if (!TheConfigImage().groups.ValidateGroupNumber(number, true, code_, errorId))
      return RefuseControl(*this, errorId, kNumberEdit);
  }
  if (typeChanged_ && ComboGetCurSel(kTypeCombo) < 0) return RefuseControl(*this, kModGrpSelectTypeId, kTypeCombo);
  return true;
}

bool CModGrp::Write(std::vector<std::uint32_t>& keys) {
  // Success with keys left empty, so an erased group is not reported as a failed write.
  if (!TheConfigImage().groups.FindByKey(code_)) return true;  // erased meanwhile: nothing to write
  keys = {code_};
  // The group takes each value from its stored item.
  if (numberChanged_) {
    const PbxText number = GetItemPbxText(kNumberEdit).Cut(CCallGroup::kNumberMax);
    // The fields are written one by one: if a later write fails, the earlier ones are not taken
    // back here.
    if (!SetTextParam(TOKEN_GROUP_NUMBER, code_, number)) return false;
  }
  if (nameChanged_) {
    const PbxText name = GetItemPbxText(kNameEdit).Cut(CCallGroup::kNameMax);
    if (!SetTextParam(TOKEN_GROUP_NAME, code_, name)) return false;
  }
  if (typeChanged_) {
    const int type = ComboGetCurSel(kTypeCombo) + 1;
    if (!SetNumberParam(TOKEN_GROUP_TYPE, code_, static_cast<std::uint32_t>(type))) return false;
  }
  return true;
}

void CModGrp::ShowChanges() const {
  // The callback may be empty, and calling an empty std::function throws. A new name alone passes
  // true, false; a new type alone passes false, false, so the type never counts as a label change.
  if (showChanges_) showChanges_(code_, numberChanged_ || nameChanged_, numberChanged_);
}
