#include "extensions/ui/ExtAlarm.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "extensions/AlarmTimes.h"
#include "extensions/Extension.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/Texts.h"
#include "platform/ui/TimePicker.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "extensions/ExtensionTokens.h"

namespace {

constexpr unsigned kInvalidTimeId = 62201;  // Invalid time!

// The two alarms in save order.
struct AlarmControls {
  int box;
  int picker;
  unsigned textId;
  std::uint16_t token;
};
constexpr AlarmControls kAlarms[2] = {
    {CExtAlarm::IDC_TEMPORARY, CExtAlarm::IDC_TEMPORARY_TIME, 543, TOKEN_EXT_TEMPORARY_ALARM},  // Temporary
    {CExtAlarm::IDC_DAILY, CExtAlarm::IDC_DAILY_TIME, 544, TOKEN_EXT_DAILY_ALARM},              // Daily
};

std::uint16_t AlarmOf(const CExtension& ext, int alarm) { return alarm == 0 ? ext.temporaryAlarm : ext.dailyAlarm; }

// The value of the picker; none while it keeps a stored value that is no
// time of day.
std::optional<std::uint16_t> PickerValue(const platform::TimePicker* picker) {
  int hour = 0, minute = 0;
  if (!AlarmTimeParts(picker->Value(), hour, minute)) return std::nullopt;
  return picker->Value();
}

}  // namespace

CExtAlarm::CExtAlarm(std::vector<std::uint16_t> keys, QWidget* parent) : CExtensionPage(std::move(keys), parent) {
  SetCaption(platform::LoadText(kCaptionId));
  auto* grid = new QGridLayout();
  for (int alarm = 0; alarm < 2; ++alarm) {
    platform::TimePicker* picker = AddTimePicker(kAlarms[alarm].picker);
    pickers_[static_cast<std::size_t>(alarm)] = picker;
    grid->addWidget(AddCheck(kAlarms[alarm].box), alarm, 0);
    grid->addWidget(picker, alarm, 1);
  }
  grid->setColumnStretch(2, 1);
  auto* layout = new QVBoxLayout(Body());
  layout->addLayout(grid);
  layout->addStretch(1);
}

void CExtAlarm::OnInitDialog() {
  filling_ = 1;
  const CExtension* ext = Record();
  for (int alarm = 0; alarm < 2; ++alarm) {
    const AlarmControls& controls = kAlarms[alarm];
    SetCtrlTextFromId(Control(controls.box), controls.textId, false);
    const std::uint16_t value = ext ? AlarmOf(*ext, alarm) : kNoAlarm;
    // A stored value that is no time of day still shows the alarm as set; the
    // picker shows it blank and keeps it. An alarm that is off starts at 00:00.
    pickers_[static_cast<std::size_t>(alarm)]->SetValue(value != kNoAlarm ? value : 0);
    CheckButton(controls.box, value != kNoAlarm ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    EnableControl(controls.picker, value != kNoAlarm);
  }
  changed_.fill(0);
  filling_ = 0;
}

void CExtAlarm::OnCommand(int id, platform::Notice notice) {
  for (int alarm = 0; alarm < 2; ++alarm) {
    if (id == kAlarms[alarm].picker && notice == platform::Notice::DateTimeChange) {
      MarkPageModified(this, changed_[static_cast<std::size_t>(alarm)], filling_);
      return;
    }
    if (id != kAlarms[alarm].box || notice != platform::Notice::Clicked) continue;
    MarkPageModified(this, changed_[static_cast<std::size_t>(alarm)], filling_);
    EnableControl(kAlarms[alarm].picker, IsButtonChecked(id) == platform::BST_CHECKED);
    return;
  }
  CExtensionPage::OnCommand(id, notice);
}

bool CExtAlarm::OnKillActive() {
  for (int alarm = 0; alarm < 2; ++alarm) {
    if (!changed_[static_cast<std::size_t>(alarm)] || IsButtonChecked(kAlarms[alarm].box) != platform::BST_CHECKED)
      continue;
    if (PickerValue(pickers_[static_cast<std::size_t>(alarm)])) continue;
    MessageBoxOkId(kInvalidTimeId);
    FocusControl(kAlarms[alarm].picker);
    return false;
  }
  return true;
}

bool CExtAlarm::OnApply() { return SaveAlarms(); }

bool CExtAlarm::SaveAlarms() {
  const bool anyChanged = changed_[0] || changed_[1];
  // Stops at the first failed setter: the user chose to stop. Each alarm is
  // written; the record, found again after the wait, takes it from its item.
  auto save = [&]() -> bool {
    for (int alarm = 0; alarm < 2; ++alarm) {
      if (!Record()) return true;
      if (!changed_[static_cast<std::size_t>(alarm)]) continue;
      const AlarmControls& controls = kAlarms[alarm];
      std::uint16_t value = kNoAlarm;
      if (IsButtonChecked(controls.box) == platform::BST_CHECKED) {
        // A time that is no time of day keeps the stored alarm.
        const std::optional<std::uint16_t> picked = PickerValue(pickers_[static_cast<std::size_t>(alarm)]);
        if (!picked) continue;
        value = *picked;
        if (!Write(SetNumberParam(controls.token, Key(), value))) return false;
      } else {
        if (!Write(DeleteParam(controls.token, Key()))) return false;
      }
    }
    return true;
  };
  const bool saved = save();
  changed_.fill(0);
  if (!saved) return false;
  if (anyChanged)
    if (const CTableModule* table = HostedModule(TK_EXTENSIONS)) table->RefreshIfView(kViewAlarms);
  return true;
}
