/*
 * Takes an old and a new prefix and gives the services of the numbering plan their new codes. OnOK
 * works on a copy of the numbering model, and the configuration image is written only after the
 * prefixes, the code lengths and the conflicts have passed their checks. The plan as it stood
 * before the renumbering is kept beside the new one, and the write loop compares the two to find
 * which services to write.
 */
#include "system/ui/RinumNpl.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "kit/SetterStop.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/PbxText.h"
#include "platform/Messages.h"
#include "image/ConfigImage.h"
#include "rules/NumberingConflictsModel.h"
#include "system/NumberingPlanRecords.h"
#include "system/PlanRenumbering.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kRinumTitle = 118;      // Ri-Number
constexpr unsigned kRinumCancel = 384;     // Cancel
constexpr unsigned kCodeTooLong = 64600;   // A new code would be longer than 10 digits ...

}  // namespace

CRinumNpl::CRinumNpl(QWidget* parent) : platform::Dialog(parent) {
  auto* layout = new QVBoxLayout(Body());
  for (int id : {kLine1, kLine2, kLine3}) layout->addWidget(AddLabel(id));
  auto* form = new QFormLayout;
  const std::pair<int, int> rows[] = {{kOldPrefixLabel, kOldPrefixEdit}, {kNewPrefixLabel, kNewPrefixEdit}};
  for (const auto& [labelId, editId] : rows) {
    platform::Edit* edit = AddEdit(editId);
    // This limits a prefix, not the codes made from it: with a limit of 10, replacing "2" by "345"
    // turns a 9-digit code into one of 11 digits, which is why OnOK measures the new codes as
    // well.
    edit->SetLimitText(static_cast<int>(CNumberingEntry::kDigitsMax));
    form->addRow(AddLabel(labelId), edit);
  }
  layout->addLayout(form);
  AddOkCancel();
}

void CRinumNpl::OnInitDialog() {
  SetTitleFromId(this, kRinumTitle);
  const std::pair<int, unsigned> texts[] = {{kLine1, 1335}, {kLine2, 1336}, {kLine3, 1337}};
  for (auto [id, textId] : texts) SetCtrlTextFromId(Control(id), textId, false);
  SetCtrlTextFromId(Control(kOldPrefixLabel), 1333, true);  // Old prefix
  SetCtrlTextFromId(Control(kNewPrefixLabel), 1334, true);  // New prefix
  SetCtrlTextFromId(Control(platform::IDCANCEL), kRinumCancel, false);
  FocusControl(kOldPrefixEdit);
}

void CRinumNpl::OnOK() {
  const std::string oldPrefix = GetItemPbxText(kOldPrefixEdit).Bytes();
  const std::string newPrefix = GetItemPbxText(kNewPrefixEdit).Bytes();
  unsigned errorId = 0;
  if (!CheckDialString(oldPrefix, {}, false, false, errorId)) {
    RefuseControl(*this, errorId, kOldPrefixEdit);
    return;
  }
  if (!CheckDialString(newPrefix, {}, false, false, errorId)) {
    RefuseControl(*this, errorId, kNewPrefixEdit);
    return;
  }
  NumberingModel model = CurrentNumberingModel();
  // Must be copied before the next statement overwrites model.plan, since the write loop needs the
  // old codes.
  const std::vector<NumberingPlanEntry> shown = model.plan;
  model.plan = RenumberPlan(model.plan, oldPrefix, newPrefix);
  // Cut codes were never checked: a code that no longer fits is refused
  // before any question.
  if (const NumberingPlanEntry* tooLong = FindTooLongCode(model.plan, CNumberingEntry::kDigitsMax)) {
    platform::ShowPrompt(LoadLangString(kCodeTooLong) + "\n'" + PbxText::Held(tooLong->name).ToUi() + " (code " +
                             PbxText::Held(tooLong->code).ToUi() + ")'",
                         kAppCaption, platform::MB_OK);
    FocusControl(kNewPrefixEdit);
    return;
  }
  std::vector<std::string> report;
  // A false result returns before the first write and leaves the dialog open with both prefixes as
  // typed.
  if (!CheckRenumberedPlan(model, true, report)) return;
  CNumberingPlanRecords& plan = TheConfigImage().numberingPlan;
  // Only the services renumbered, each while it still dials what it was
  // renumbered from: a code another user gave meanwhile stays.
  for (const NumberingPlanEntry& entry : model.plan) {
    // Entries are paired by index and not by position, so the order of the new plan does not
    // matter.
    const auto was = std::find_if(shown.begin(), shown.end(),
                                  [&](const NumberingPlanEntry& e) { return e.index == entry.index; });
    if (was == shown.end() || was->code == entry.code) continue;
    // For a service renumbered from 21 to 31, the write happens only if the image still holds 21.
    // If it became 25 while the questions were open, the service is skipped.
    if (plan.DialCode(entry.index) != was->code) continue;
    // The first failed write leaves the function, so neither the refresh nor the normal close
    // below is reached.
    if (!plan.SetDigits(entry.index, entry.code)) return StopAfterFailedSetter(*this);
  }
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_NUMBERING_PLAN, 0);
  EndDialog(platform::IDOK);
}
