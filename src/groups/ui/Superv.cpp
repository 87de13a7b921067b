/*
 * Lets the user choose a company's supervisor, an extension or a group, with two radios and one
 * combo that lists the class in force. OnInitDialog derives that class from the stored number, a
 * click on the other radio refills the combo, and OnApply writes the chosen row's key to the
 * company's item. modified_ ties these together: until the user changes something, leaving is not
 * refused and nothing is written.
 */
#include "groups/ui/Superv.h"

#include <QComboBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "groups/CompanyRecords.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {
constexpr unsigned kSupervisorUnselected = 830;  // Supervisor unselected!
}  // namespace

CSuperv::CSuperv(std::uint16_t company, QWidget* parent) : CRecordPageOf({company}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* layout = new QVBoxLayout(Body());
  layout->addWidget(AddRadio(kExtRadio));
  layout->addWidget(AddRadio(kGroupRadio));
  layout->addWidget(AddCombo(kTargetCombo));
  layout->addStretch(1);
}

// Sets both radios, refills the combo and records the class in class_, which OnCommand compares
// with the next click. None leaves both radios unchecked and the list empty.
void CSuperv::ShowClass(Class shown, int key) {
  auto* combo = ControlAs<QComboBox>(kTargetCombo);
  CheckButton(kExtRadio, shown == Class::Extension ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  CheckButton(kGroupRadio, shown == Class::Group ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  if (shown == Class::Extension)
    FillExtensionCombo(combo, key, nullptr, true, false);
  else if (shown == Class::Group)
    FillGroupCombo(combo, key, -1);
  else
    combo->clear();
  class_ = shown;
}

void CSuperv::OnInitDialog() {
  initialising_ = 1;
  SetCtrlTextFromId(Control(kExtRadio), 405, false);    // Ext.
  SetCtrlTextFromId(Control(kGroupRadio), 398, false);  // Group
  const CCompany* company = Record();
  const std::uint16_t supervisor = company ? company->supervisor : 0;
  // The top bits tell the class: 0x8005 has bit 15 set and is an extension, 0x2005 masked with
  // 0xE000 gives 0x2000 and is a group, 0 is neither.
  const Class shown = (supervisor & 0x8000)                ? Class::Extension
                      : (supervisor & 0xE000) == 0x2000 ? Class::Group
                                                        : Class::None;
  ShowClass(shown, supervisor);
  EnableControl(kExtRadio, TheConfigImage().extensions.Count() > 0);
  EnableControl(kGroupRadio, TheConfigImage().groups.Count() > 0);
  modified_ = 0;
  initialising_ = 0;
}

void CSuperv::OnCommand(int id, platform::Notice notice) {
  if ((id == kExtRadio || id == kGroupRadio) && notice == platform::Notice::Clicked) {
    const Class wanted = id == kExtRadio ? Class::Extension : Class::Group;
    // A click on the radio already in force must not refill the combo, which would drop the chosen
    // row.
    if (class_ == wanted) return;
    ShowClass(wanted, -1);  // the first row chosen
    MarkPageModified(this, modified_, initialising_);
    return;
  }
  if (id == kTargetCombo && notice == platform::Notice::SelChange) {
    MarkPageModified(this, modified_, initialising_);
    return;
  }
  CRecordPageOf::OnCommand(id, notice);
}

bool CSuperv::OnKillActive() {
  if (modified_ && !ChosenKey(*ControlAs<QComboBox>(kTargetCombo))) {
    return RefuseControl(*this, kSupervisorUnselected, kTargetCombo);
  }
  return true;
}

bool CSuperv::OnApply() {
  if (!OnKillActive()) return false;
  if (!modified_) return true;
  const std::optional<std::int64_t> key = ChosenKey(*ControlAs<QComboBox>(kTargetCombo));
  const CCompany* company = Record();
  if (!company || !key) return true;
  const auto itemId = static_cast<std::uint16_t>(kCompanyItemIdBase + company->number);
  // The company takes the supervisor from the stored item.
  if (!Write(SetNumberParam(TOKEN_COMPANY_SUPERVISOR, itemId, static_cast<std::uint32_t>(*key)))) return false;
  // Cleared only after a successful write, so a failed one is tried again at the next apply.
  modified_ = 0;
  return true;
}
