/*
 * Edits one automatic dial entry: an extension, a time, a set of days and the number to dial.
 * OnInitDialog loads the stored entry or blanks the form, and Shown reads the controls back into
 * an entry, both for the opening snapshot and for the write. Validate has to succeed before Write,
 * which takes the id, extension and number from the members it sets. A modification hands over the
 * snapshot too, so that the user's changes can be told from the stored values.
 */
#include "system/ui/ModAutoD.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "platform/PbxText.h"
#include "platform/Prompts.h"
#include "platform/ui/DayBoxes.h"
#include "platform/ui/TimePicker.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/TimeFormat.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kEntryExtText = 405;        // Ext.
constexpr unsigned kEntryTimeText = 571;       // Time
constexpr unsigned kEntryDaysText = 785;       // For days
constexpr unsigned kEntryNumberText = 945;     // Phone number
constexpr unsigned kEntryUnselected = 965;     // unselected!
constexpr unsigned kEntryNewTitle = 1226;      // New automatic dial entry
constexpr unsigned kEntryModifyTitle = 1227;   // Modify automatic dial entry
constexpr unsigned kEntryCreatedText = 487;    // created
constexpr unsigned kEntryNoDay = 800;          // Select at least one day of validity!

CSystemRecords& EntrySystem() { return TheConfigImage().system; }

}  // namespace

CModAutoD::CModAutoD(bool creation, std::uint8_t id, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(creation, std::move(refresh), parent), id_(id) {
  auto* layout = new QVBoxLayout(Body());
  const std::pair<int, QWidget*> groups[] = {{kExtGroup, AddCombo(kExtCombo)},
                                             {kTimeGroup, AddTimePicker(kTimePicker)},
                                             {kDaysGroup, AddDayBoxes(kDays, 2)},
                                             {kNumberGroup, AddEdit(kNumberEdit)}};
  // Each control moves into a group box of its own. The box is registered under an id so that
  // OnInitDialog can set its caption like any other control's text.
  for (const auto& [groupId, control] : groups) {
    auto* group = new QGroupBox(Body());
    RegisterControl(groupId, group);
    auto* groupLayout = new QVBoxLayout(group);
    control->setParent(group);
    groupLayout->addWidget(control);
    layout->addWidget(group);
  }
  // The dialled number is kept in the entry's name field, hence the limit by name length.
  ControlAs<platform::Edit>(kNumberEdit)->SetLimitText(static_cast<int>(AutoSelectionEntry::kNameLength));
}

void CModAutoD::OnInitDialog() {
  filling_ = true;
  SetTitleFromId(this, IsCreation() ? kEntryNewTitle : kEntryModifyTitle);
  SetCtrlTextFromId(Control(kExtGroup), kEntryExtText, false);
  SetCtrlTextFromId(Control(kTimeGroup), kEntryTimeText, false);
  SetCtrlTextFromId(Control(kDaysGroup), kEntryDaysText, false);
  SetCtrlTextFromId(Control(kNumberGroup), kEntryNumberText, false);
  ControlAs<platform::DayBoxes>(kDays)->SetDayTexts();
  // Null for a creation, and also when id_ names no stored entry; in both cases the form starts
  // blank through ProposeNext.
  const AutoSelectionEntry* entry = IsCreation() ? nullptr : EntrySystem().FindAutoSelection(id_);
  // The extensions but those on a service port.
  FillExtensionCombo(ControlAs<platform::ComboBox>(kExtCombo), entry ? entry->extensionKey : -1, nullptr, true, false);
  if (entry) {
    ControlAs<platform::TimePicker>(kTimePicker)->SetValue(entry->time);
    ControlAs<platform::DayBoxes>(kDays)->SetMask(entry->dayMask);
    SetItemPbxText(kNumberEdit, PbxText::Held(entry->name));
    // The snapshot is read from the filled controls, not copied from the record, so a value that a
    // control shows differently does not pass for a change.
    opened_ = Shown();
    // Has to follow the filling: the extension, time and day cases of OnCommand set changed_
    // without looking at filling_.
    changed_ = false;
  } else {
    ProposeNext();
  }
  filling_ = false;
}

void CModAutoD::ProposeNext() {
  const bool wasFilling = filling_;
  filling_ = true;
  // No day and no extension are selected on purpose: Validate refuses both, so the user has to
  // choose them for each new entry.
  ControlAs<platform::DayBoxes>(kDays)->SetMask(0);
  SetItemText(kNumberEdit, "");
  ComboSetCurSel(kExtCombo, platform::CB_ERR);
  ControlAs<platform::TimePicker>(kTimePicker)->SetValue(0);
  changed_ = true;  // a new entry is written whole
  FocusControl(kExtCombo);
  filling_ = wasFilling;
}

void CModAutoD::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kNumberEdit:
      if (!filling_) changed_ = true;
      return;
    case kExtCombo:
    case kTimePicker:
    case kDays:
      changed_ = true;
      return;
    default:
      CRecordDialog::OnCommand(id, notice);
  }
}

// The message is joined from two texts, so it is shown here directly instead of through
// RefuseControl. The constant false lets Validate return the call's result.
bool CModAutoD::RefuseExtension() {
  platform::ShowPrompt(TwoIdsText(kEntryExtText, kEntryUnselected), kAppCaption, platform::MB_OK);
  FocusControl(kExtCombo);
  return false;
}

bool CModAutoD::Validate() {
  // The row's key, which must still name an extension.
  const int key = ComboRowKey(ControlAs<platform::ComboBox>(kExtCombo), ComboGetCurSel(kExtCombo));
  if (key < 0 || !TheConfigImage().extensions.FindByKey(static_cast<std::uint16_t>(key))) return RefuseExtension();
  if (ControlAs<platform::DayBoxes>(kDays)->Mask() == 0) return RefuseControl(*this, kEntryNoDay, kDays);
  const std::string number = GetItemPbxText(kNumberEdit).Bytes();
  unsigned errorId = 0;
  // CheckDialString picks the message itself through errorId, so different faults can show
  // different texts.
  if (!CheckDialString(number, {}, true, false, errorId)) return RefuseControl(*this, errorId, kNumberEdit);
  newId_ = id_;
  if (IsCreation()) {
    // Ids are the token's low four bits: a 17th entry has no token.
    const std::optional<std::uint8_t> free = EntrySystem().FreeAutoSelectionId();
    if (!free) return RefuseControl(*this, kFullId, kExtCombo);
    newId_ = *free;
  }
  // Set after the last check, so a refused validation leaves the earlier extension and number in
  // place.
  extensionKey_ = static_cast<std::uint16_t>(key);
  number_ = number;
  return true;
}

AutoSelectionEntry CModAutoD::Shown() const {
  AutoSelectionEntry entry;
  entry.index = id_;
  const int key = ComboRowKey(ControlAs<platform::ComboBox>(kExtCombo), ComboGetCurSel(kExtCombo));
  // With no row selected the key is negative and is recorded as 0xFFFF. Validate does not let such
  // an entry through to Write.
  entry.extensionKey = static_cast<std::uint16_t>(key < 0 ? 0xFFFF : key);
  entry.dayMask = ControlAs<platform::DayBoxes>(kDays)->Mask();
  entry.time = ControlAs<platform::TimePicker>(kTimePicker)->Value();
  entry.name = GetItemPbxText(kNumberEdit).Bytes();
  return entry;
}

bool CModAutoD::Write(std::vector<std::uint32_t>& keys) {
  // Days and time come straight from the controls, while the fields below are replaced by what
  // Validate accepted. The index has to be replaced for a creation, since Shown fills in id_ and
  // not the free id.
  AutoSelectionEntry entry = Shown();
  entry.index = newId_;
  entry.extensionKey = extensionKey_;
  entry.name = number_;
  // A modification writes what the user changed onto the entry as stored.
  const bool written =
      IsCreation() ? EntrySystem().SaveAutoSelection(entry) : EntrySystem().ChangeAutoSelection(opened_, entry);
  if (!written) return false;
  keys = {newId_};
  return true;
}

void CModAutoD::ShowSummary() {
  // Extension, days and time are read from the controls, so this has to run before ProposeNext
  // clears them; the number comes from number_, as it was saved.
  ShowNameValueList(TwoIdsText(kEntryNewTitle, kEntryCreatedText),
                    {LoadLangString(kEntryExtText), LoadLangString(kEntryDaysText), LoadLangString(kEntryTimeText),
                     LoadLangString(kEntryNumberText)},
                    {ControlAs<platform::ComboBox>(kExtCombo)->currentText().toStdString(),
                     FormatWeekDays(ControlAs<platform::DayBoxes>(kDays)->Mask()),
                     FormatHourMin(ControlAs<platform::TimePicker>(kTimePicker)->Value()),
                     PbxText::Held(number_).ToUi()});
}
