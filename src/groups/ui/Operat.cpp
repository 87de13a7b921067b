/*
 * Assigns the working modes of a company the extension or group that acts as their operator.
 * OnInitDialog copies the stored operators into operators_; the list selection then decides which
 * modes ShowSelection displays and which ones OnRadio and OnTargetChosen change. Edits stay in
 * operators_, flagged in changed_, until OnApply has them checked by OnKillActive and written by
 * SaveOperators. unsetOnly_ separates modes flagged merely for having no operator from those the
 * user changed, as the two are written differently.
 */
#include "groups/ui/Operat.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "extensions/ExtensionRecords.h"
#include "groups/CompanyRecords.h"
#include "groups/GroupRecords.h"
#include "platform/ui/ListBox.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kOperatorExtText = 405;     // Ext.
constexpr unsigned kOperatorGroupText = 398;   // Group
constexpr unsigned kOperatorUnselected = 831;  // Operator unselected!

enum class KeyClass { None, Extension, Group };

// The top bits of a key tell its class: 0x8005 has the highest bit and is an extension, 0x2003
// masked with 0xE000 gives 0x2000 and is a group. 0, the value of a mode without operator, is
// None.
KeyClass ClassOf(std::uint16_t key) {
  if (key & 0x8000) return KeyClass::Extension;
  if ((key & 0xE000) == 0x2000) return KeyClass::Group;
  return KeyClass::None;
}

// The extensions that answer for an operator: the extension itself, or the
// members of the group.
std::vector<std::uint16_t> AnsweringExtensions(std::uint16_t key) {
  // The list is returned by value, so it does not depend on the group record afterwards. A key
  // that matches no group gives an empty list.
  if (ClassOf(key) == KeyClass::Extension) return {key};
  if (const CCallGroup* group = TheConfigImage().groups.FindByKey(key)) return group->members;
  return {};
}

}  // namespace

COperat::COperat(std::uint16_t company, QWidget* parent) : CRecordPageOf({company}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* layout = new QHBoxLayout(Body());
  layout->addWidget(AddListBox(kModeList, platform::ListBox::Selection::Multiple));
  auto* group = new QGroupBox(Body());
  RegisterControl(kSelectionGroup, group);
  auto* inner = new QVBoxLayout(group);
  // Both radio buttons get the group box as parent, which is what Qt's automatic exclusion between
  // radio buttons goes by.
  for (int id : {kExtRadio, kGroupRadio}) {
    QRadioButton* radio = AddRadio(id);
    radio->setParent(group);
    inner->addWidget(radio);
  }
  platform::ComboBox* combo = AddCombo(kTargetCombo);
  combo->setParent(group);
  inner->addWidget(combo);
  inner->addStretch(1);
  layout->addWidget(group);
}

void COperat::OnInitDialog() {
  // Raised while the controls are filled and handed to MarkPageModified, so that filling can be
  // told from a user's edit.
  initialising_ = 1;
  SetCtrlTextFromId(Control(kExtRadio), kOperatorExtText, false);
  SetCtrlTextFromId(Control(kGroupRadio), kOperatorGroupText, false);
  const CCompany* company = Record();
  auto* list = ControlAs<platform::ListBox>(kModeList);
  // The PBX's current mode (mode 1 off line) is selected by its number.
  FillWorkingModeList(*list, static_cast<std::uint8_t>(Key()));
  // Copied before ShowSelection, which reads operators_ and not the record. Without a company, the
  // modes all start at 0.
  operators_ = company ? company->operators : decltype(operators_){};
  ShowSelection();
  EnableControl(kExtRadio, TheConfigImage().extensions.Count() > 0);
  EnableControl(kGroupRadio, TheConfigImage().groups.Count() > 0);
  // Modes whose operator is 0 start out flagged, so that a save stores an explicit value for them;
  // modified_ is still reset below, as the user has changed nothing yet.
  changed_ = unsetOnly_ = {};
  if (company)
    for (const CWorkingMode& mode : company->modes)
      if (mode.id < kMaxWorkingModes && operators_[mode.id] == 0) changed_[mode.id] = unsetOnly_[mode.id] = true;
  modified_ = 0;
  initialising_ = 0;
}

std::vector<int> COperat::SelectedModes() const {
  std::vector<int> modes;
  // Keys outside 0 to kMaxWorkingModes - 1 are dropped, because callers index the per-mode arrays
  // with the result unchecked.
  for (std::int64_t key : SelectedKeys(*ControlAs<platform::ListBox>(kModeList)))
    if (key >= 0 && key < kMaxWorkingModes) modes.push_back(static_cast<int>(key));
  return modes;
}

void COperat::ShowSelection() {
  auto* list = ControlAs<platform::ListBox>(kModeList);
  // With no row selected the second row (mode 1 as listed) is; a list of
  // fewer rows is left without selection.
  if (list->GetSelCount() == 0 && list->GetCount() >= 2) list->SetSel(1, true);
  std::string texts;
  for (int row : list->GetSelItems()) texts += (texts.empty() ? "" : ", ") + list->GetText(row);
  SetItemText(kSelectionGroup, texts);

  const std::vector<int> modes = SelectedModes();
  CheckButton(kExtRadio, platform::BST_UNCHECKED);
  CheckButton(kGroupRadio, platform::BST_UNCHECKED);
  auto* combo = ControlAs<QComboBox>(kTargetCombo);
  const std::uint16_t first = modes.empty() ? 0 : operators_[static_cast<std::size_t>(modes.front())];
  // Two levels of difference: 0x8001 and 0x8002 differ within one class, so Ext. is checked with
  // no row chosen; 0x8001 and 0x2001 differ in class, so neither radio is checked and the combo is
  // reset.
  bool differ = false, classesDiffer = false;
  for (int m : modes) {
    differ |= operators_[static_cast<std::size_t>(m)] != first;
    classesDiffer |= ClassOf(operators_[static_cast<std::size_t>(m)]) != ClassOf(first);
  }
  if (modes.empty() || classesDiffer || ClassOf(first) == KeyClass::None) {
    ResetCombo(combo);
    return;
  }
  combo->setEnabled(true);
  // Operators that differ within one class: no row chosen.
  const int chosen = differ ? 0 : first;
  if (ClassOf(first) == KeyClass::Extension) {
    FillExtensionCombo(combo, chosen, nullptr, true, false);
    CheckButton(kExtRadio, platform::BST_CHECKED);
  } else {
    FillGroupCombo(combo, chosen, -1);
    CheckButton(kGroupRadio, platform::BST_CHECKED);
  }
}

void COperat::OnRadio(bool extension) {
  const std::vector<int> modes = SelectedModes();
  if (modes.empty()) return;
  const KeyClass wanted = extension ? KeyClass::Extension : KeyClass::Group;
  const std::uint16_t first = operators_[static_cast<std::size_t>(modes.front())];
  bool classesDiffer = false;
  for (int m : modes) classesDiffer |= ClassOf(operators_[static_cast<std::size_t>(m)]) != ClassOf(first);
  // Clicking the class that the selected modes already share must not overwrite them: modes at
  // 0x8001 and 0x8002 keep their separate extensions.
  if (!classesDiffer && ClassOf(first) == wanted) return;
  auto* combo = ControlAs<QComboBox>(kTargetCombo);
  combo->setEnabled(true);
  // The first row chosen: the lowest-numbered extension or group.
  if (extension)
    FillExtensionCombo(combo, -1, nullptr, true, false);
  else
    FillGroupCombo(combo, -1, -1);
  // The row chosen by the filling is taken over at once, so a click on a radio button alone
  // already changes the operator of the selected modes.
  OnTargetChosen();
}

void COperat::OnTargetChosen() {
  const std::optional<std::int64_t> key = ChosenKey(*ControlAs<QComboBox>(kTargetCombo));
  if (!key) return;
  for (int m : SelectedModes()) {
    operators_[static_cast<std::size_t>(m)] = static_cast<std::uint16_t>(*key);
    changed_[static_cast<std::size_t>(m)] = true;
    // From here on the mode holds a user's choice, so SaveOperators writes it whatever is stored.
    unsetOnly_[static_cast<std::size_t>(m)] = false;
  }
  MarkPageModified(this, modified_, initialising_);
}

void COperat::OnCommand(int id, platform::Notice notice) {
  if (id == kModeList && notice == platform::Notice::SelChange) return ShowSelection();
  if ((id == kExtRadio || id == kGroupRadio) && notice == platform::Notice::Clicked) return OnRadio(id == kExtRadio);
  if (id == kTargetCombo && notice == platform::Notice::SelChange) return OnTargetChosen();
  CRecordPageOf::OnCommand(id, notice);
}

bool COperat::OnKillActive() {
  // The flags set by OnInitDialog for modes without operator count here too. The combo is checked
  // as it stands for the current selection, not once per flagged mode.
  const bool anyChanged = std::find(changed_.begin(), changed_.end(), true) != changed_.end();
  if (anyChanged && !ChosenKey(*ControlAs<QComboBox>(kTargetCombo))) {
    return RefuseControl(*this, kOperatorUnselected, kTargetCombo);
  }
  return true;
}

bool COperat::OnApply() {
  // Checked here as well, so that nothing is written while the check refuses.
  if (!OnKillActive()) return false;
  return SaveOperators();
}

bool COperat::SaveOperators() {
  const CCompany* company = Record();
  if (!company) return true;
  // Computed once, as the company pointer is not used after this line: a write may change the
  // image, and the loop asks Record() again instead.
  const auto itemId = static_cast<std::uint16_t>(kCompanyItemIdBase + company->number);
  // In the order of the rows.
  for (std::int64_t row : RowKeys(*ControlAs<platform::ListBox>(kModeList))) {
    const auto m = static_cast<std::size_t>(row);
    // A negative row key becomes a huge value in the cast to size_t and is rejected by the size
    // test, before changed_ is indexed.
    if (m >= changed_.size() || !changed_[m]) continue;
    const auto token = static_cast<std::uint16_t>(TOKEN_COMPANY_OPERATOR | m);
    // The value is decided from what is stored at the time of the write. The text for a missing
    // item is two bytes long, the digit 0 and a zero byte.
    if (unsetOnly_[m]) {
      // An operator another user gave the mode meanwhile stays.
      if (!Write(store::WriteOnStored(token, itemId, [](const std::optional<std::string>& stored) {
            return stored ? std::nullopt : std::optional<std::string>(std::string("0", 2));
          })))
        return false;
      if (!Record()) return false;
      continue;
    }
    // Held in a local, so that the operator written and the one whose extensions are cleared below
    // are the same.
    const std::uint16_t op = operators_[m];
    // The company takes the operator from the stored item.
    if (!Write(SetNumberParam(token, itemId, op))) return false;
    if (!Record()) return false;
    // Follows the operator's own write, so a refused operator leaves the do-not-disturb and
    // message settings of its extensions alone. For a group this covers its members.
    if (!Write(TheConfigImage().extensions.ClearDndAndMessage(AnsweringExtensions(op)))) return false;
  }
  // Reached only when all flagged modes are written. After an early return the flags stand, so the
  // next save goes through the modes already written again.
  changed_ = unsetOnly_ = {};
  return true;
}
