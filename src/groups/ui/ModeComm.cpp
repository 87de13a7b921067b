/*
 * Edits the times at which a company's working modes take effect, for each weekday and for
 * holidays. OnInitDialog copies the stored slots into times_; ShowSelection shows the selected
 * days from there, and OnTimeChanged puts a picker's value back for each selected day and flags it
 * in changed_. Write rebuilds one stored item per flagged day from the modes as stored at that
 * moment plus the flagged times. Both tables are indexed by display day, so DayToMaskBit has to
 * translate the day before a record's slot or a token is used.
 */
#include "groups/ui/ModeComm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "groups/CompanyRecords.h"
#include "platform/PbxText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TimePicker.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "store/PbxLink.h"
#include "store/PbxStatus.h"
#include "ui_helpers/LangTexts.h"
#include "rules/PbxTimeFormat.h"
#include "ui_helpers/TimeFormat.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kSwitchCompanyText = 1987;  // Company
constexpr unsigned kSwitchTitleText = 1025;    // Working modes switching
constexpr unsigned kTimeTableText = 1026;      // Switching time-table
constexpr unsigned kFirstDayText = 787;        // Monday .. Sunday, Holidays table (794)
constexpr unsigned kSwitchCancel = 384;        // Cancel
constexpr unsigned kSwitchApply = 1157;        // Apply
constexpr int kHolidaysDay = 7;

const CCompany* SwitchingCompany(std::uint8_t number) { return TheConfigImage().companies.FindByKey(number); }

// The display day of the PBX's date while connected: its weekday, or the
// holidays entry when the date is a holiday; Monday otherwise.
int PbxCurrentDay() {
  const store::PbxStatusBlock& block = store::ThePbxStatusBlock();
  // Without a connection or a status block there is no date to decode, so row 0 is the fallback.
  if (!PbxLink().IsConnected() || block.IsEmpty()) return 0;
  const PbxClock clock = DecodePbxClock(block);
  // The holiday test comes before the weekday: a holiday that falls on a Monday selects row 7, not
  // row 0.
  if (TheConfigImage().holidays.Exists(clock.day, clock.month)) return kHolidaysDay;
  return WeekdayIndex(clock.year, clock.month, clock.day);
}

// The hour is in the high byte and the minute in the low one: 0x081E is hour 8, minute 30 and
// passes, 0x1800 is hour 24 and fails.
bool Showable(std::uint16_t time) { return (time >> 8) <= 23 && (time & 0xFF) <= 59; }

}  // namespace

CModeComm::CModeComm(std::uint8_t company, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(false, std::move(refresh), parent), company_(company) {
  auto* layout = new QHBoxLayout(Body());
  layout->addWidget(AddListBox(kDayList, platform::ListBox::Selection::Multiple));
  auto* group = new QGroupBox(Body());
  RegisterControl(kTimesGroup, group);
  auto* grid = new QGridLayout(group);
  // Mode 0 gets no row. The control ids are base + mode number, and OnCommand finds the mode again
  // by subtracting the base.
  for (int mode = 1; mode < kMaxWorkingModes; ++mode) {
    QLabel* label = AddLabel(kFirstLabel + mode);
    platform::TimePicker* picker = AddTimePicker(kFirstPicker + mode);
    picker->setParent(group);
    label->setParent(group);
    grid->addWidget(label, mode, 0);
    grid->addWidget(picker, mode, 1);
  }
  layout->addWidget(group);
  AddButtonRow({{kApplyButton, LoadLangString(kSwitchApply)}}, platform::IDOK);
}

void CModeComm::OnInitDialog() {
  const CCompany* company = SwitchingCompany(company_);
  setWindowTitle(QString::fromStdString(LoadLangString(kSwitchCompanyText) + " '" +
                                        (company ? company->name.ToUi() : std::string()) +
                                        "': " + LoadLangString(kSwitchTitleText)));
  SetCtrlTextFromId(Control(platform::IDCANCEL), kSwitchCancel, false);
  SetCtrlTextFromId(Control(kApplyButton), kSwitchApply, false);
  auto* days = ControlAs<platform::ListBox>(kDayList);
  days->ResetContent();
  // Rows are added in display-day order, because ShowSelection and OnTimeChanged use the selected
  // row numbers directly as indexes into times_ and changed_.
  for (int d = 0; d < kDays; ++d) days->AddString(LoadLangString(kFirstDayText + static_cast<unsigned>(d)), d);
  days->SelectOnly(PbxCurrentDay());

  times_ = {};
  for (int mode = 1; mode < kMaxWorkingModes; ++mode) {
    const CWorkingMode* record = company ? FindWorkingMode(company->modes, mode) : nullptr;
    // A number without a mode keeps its controls hidden instead of being closed up, since control
    // ids and table columns are tied to the mode number.
    ShowControl(kFirstLabel + mode, record != nullptr);
    ShowControl(kFirstPicker + mode, record != nullptr);
    if (!record) continue;
    SetItemText(kFirstLabel + mode, record->name.ToUi() + ":");
    for (int d = 0; d < kDays; ++d) {
      // The record's slots are in mask-bit order, not display order. A slot that is not set is
      // read as time 0, whatever its time field holds.
      const ModeDaySlot& slot = record->day[static_cast<std::size_t>(DayToMaskBit(d))];
      times_[static_cast<std::size_t>(d)][static_cast<std::size_t>(mode)] =
          DayTime{static_cast<std::uint16_t>(slot.set ? slot.time : 0), !slot.HasTime()};
    }
  }
  ShowSelection();
  // Cleared after the pickers are filled, so that a change notice the filling may cause leaves no
  // day flagged.
  changed_ = {};
  EnableControl(kApplyButton, false);
}

void CModeComm::ShowSelection() {
  auto* days = ControlAs<platform::ListBox>(kDayList);
  std::vector<int> selected = days->GetSelItems();
  // The code below takes selected.front(), so there must be a selected day; the first one is
  // chosen when the user has cleared them all.
  if (selected.empty()) {
    days->SetSel(0, true);
    selected = {0};
  }
  std::string names;
  for (int d : selected) names += (names.empty() ? "" : ", ") + days->GetText(d);
  SetItemText(kTimesGroup, LoadLangString(kTimeTableText) + " (" + names + ")");
  for (int mode = 1; mode < kMaxWorkingModes; ++mode) {
    auto* picker = ControlAs<platform::TimePicker>(kFirstPicker + mode);
    // Comparing each day with the first is enough to find a difference. With 0x081E on the first
    // day and 0x0900 on the second, the picker shows 0x081E and is marked; times_ itself is not
    // touched.
    const std::uint16_t first = times_[static_cast<std::size_t>(selected.front())][static_cast<std::size_t>(mode)].time;
    bool differs = false;
    for (int d : selected) differs |= times_[static_cast<std::size_t>(d)][static_cast<std::size_t>(mode)].time != first;
    picker->SetValue(first);
    // A stored time the picker cannot show is marked too.
    platform::SetDiffersMark(picker, differs || !Showable(first));
  }
}

void CModeComm::OnTimeChanged(int mode) {
  // The value replaces the times of all selected days, including ones that differed, so the mark
  // can go afterwards. A value of 0 counts as no switching time.
  const std::uint16_t value = ControlAs<platform::TimePicker>(kFirstPicker + mode)->Value();
  for (int d : ControlAs<platform::ListBox>(kDayList)->GetSelItems()) {
    changed_[static_cast<std::size_t>(d)][static_cast<std::size_t>(mode)] = true;
    times_[static_cast<std::size_t>(d)][static_cast<std::size_t>(mode)] = DayTime{value, value == 0};
  }
  platform::SetDiffersMark(Control(kFirstPicker + mode), false);
  EnableControl(kApplyButton, true);
}

void CModeComm::OnCommand(int id, platform::Notice notice) {
  if (id == kDayList && notice == platform::Notice::SelChange) return ShowSelection();
  // With 16 as the limit this takes ids 1121 to 1135, modes 1 to 15; 1120 would be mode 0, which
  // has no picker.
  if (id > kFirstPicker && id < kFirstPicker + kMaxWorkingModes && notice == platform::Notice::DateTimeChange)
    return OnTimeChanged(id - kFirstPicker);
  if (id == kApplyButton && notice == platform::Notice::Clicked) {
    // The flags are dropped only after a successful save, so a failed one leaves the days flagged.
    if (ApplyChanges()) {
      changed_ = {};
      EnableControl(kApplyButton, false);
    }
    return;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CModeComm::HasChanges() const {
  for (const auto& day : changed_)
    for (bool changed : day)
      if (changed) return true;
  return false;
}

bool CModeComm::Validate() { return SwitchingCompany(company_) != nullptr; }

bool CModeComm::Write(std::vector<std::uint32_t>& /*keys*/) {
  const CCompany* company = SwitchingCompany(company_);
  if (!company) return false;
  const auto itemId = static_cast<std::uint16_t>(kModeItemIdBase + company_);
  for (int d = 0; d < kDays; ++d) {
    const auto& changed = changed_[static_cast<std::size_t>(d)];
    // A day's item holds the times of all its modes, so one flagged mode is enough to rewrite it.
    // A day without flags is not written at all.
    if (std::find(changed.begin(), changed.end(), true) == changed.end()) continue;
    const int slot = DayToMaskBit(d);
    const auto s = static_cast<std::size_t>(slot);
    const auto& day = times_[static_cast<std::size_t>(d)];
    // The item is made from the modes as stored now (field k for mode k),
    // with the times the user set; the modes take them from the stored item.
    std::vector<CWorkingMode> modes = company->modes;
    // Only flagged modes take their time from times_. The others keep what the fresh copy holds,
    // even where times_ still has an older value from when the dialog opened.
    for (CWorkingMode& mode : modes)
      if (mode.id > 0 && changed[mode.id]) mode.day[s] = ModeDaySlot{1, day[mode.id].time};
    // A day left without any time is deleted.
    bool none = true;
    // One mode from 1 up with a time is enough to keep the item; mode 0 does not count.
    for (const CWorkingMode& mode : modes)
      if (mode.id > 0) none = none && !mode.day[s].HasTime();
    if (none)
      for (CWorkingMode& mode : modes)
        if (mode.id > 0) mode.day[s] = ModeDaySlot{};
    const auto token = static_cast<std::uint16_t>(TOKEN_MODE_SWITCHING | slot);
    const bool written = none ? DeleteParam(token, itemId) : SetTextParam(token, itemId, PbxText::Stored(FormatDaySlotValue(modes, slot)));
    // The days written before the failing one stay written.
    if (!written) return false;
    // The wait may have changed the company: found again.
    company = SwitchingCompany(company_);
    if (!company) return false;
  }
  return true;
}
