/*
 * Asks for a total and a notice time and hands them back in seconds. The constructor lays out the
 * fields, OnInitDialog fills in the caption, the available time and, in change mode, the presets.
 * OnOK converts the fields, checks them and stores the results, so the caller should read Total
 * and Notice after the dialog has ended with IDOK; until then both are 0.
 */
#include "system/ui/VMParams.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "rules/VoiceMailAssignments.h"
#include "equipment/ui/PortDialogTexts.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/TimeFormat.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr unsigned kVmParamsVoiceMailId = 174;  // VM
constexpr unsigned kVmParamsCancelId = 384;     // Cancel
constexpr unsigned kExtId = 405;                // Ext.
constexpr unsigned kExtensionsId = 404;         // Extensions
constexpr unsigned kTotalId = 954;              // Total time voice mail
constexpr unsigned kNoticeId = 955;             // Max time for notice
constexpr unsigned kAvailableId = 956;          // Available time
constexpr unsigned kEachId = 957;               //  each
constexpr unsigned kNoTotalId = 958;            // Set the total time of voice mail!
constexpr unsigned kNoNoticeId = 959;           // Invalid max time for notice!
constexpr unsigned kNoticeTooLongId = 961;  // The number of minutes for each notice cannot exceed ...
constexpr int kMinuteDigits = 3;
constexpr int kSecondDigits = 2;
}  // namespace

CVMParams::CVMParams(int card, int port, Mode mode, std::vector<std::uint16_t> keys, std::int64_t budget,
                     std::int32_t presetTotal, std::int32_t presetNotice, QWidget* parent)
    : platform::Dialog(parent),
      card_(card),
      port_(port),
      mode_(mode),
      keys_(std::move(keys)),
      budget_(budget),
      presetTotal_(presetTotal),
      presetNotice_(presetNotice) {
  auto* layout = new QVBoxLayout(Body());
  auto* group = new QGroupBox(Body());
  RegisterControl(kGroup, group);
  auto* grid = new QGridLayout(group);
  struct Row {
    int label, minutes, seconds;
  };
  int line = 0;
  // Both times get the same row of fields. The digit limits allow at most 999:99, which Seconds
  // turns into 60039. After the loop, line is 2, the row for the available time.
  for (const Row& row : {Row{kTotalLabel, kTotalMinutes, kTotalSeconds}, Row{kNoticeLabel, kNoticeMinutes, kNoticeSeconds}}) {
    grid->addWidget(AddLabel(row.label), line, 0);
    platform::Edit* minutes = AddEdit(row.minutes);
    minutes->SetDigitsOnly();
    minutes->SetLimitText(kMinuteDigits);
    platform::Edit* seconds = AddEdit(row.seconds);
    seconds->SetDigitsOnly();
    seconds->SetLimitText(kSecondDigits);
    grid->addWidget(minutes, line, 1);
    grid->addWidget(new QLabel(":", group), line, 2);
    grid->addWidget(seconds, line, 3);
    ++line;
  }
  grid->addWidget(AddLabel(kAvailableLabel), line, 0);
  grid->addWidget(AddLabel(kAvailableValue), line, 1, 1, 3);
  layout->addWidget(group);
  AddOkCancel();
}

void CVMParams::OnInitDialog() {
  SetItemText(platform::IDCANCEL, LoadLangString(kVmParamsCancelId));
  setWindowTitle(QString::fromStdString(
      PortDialogTitle(static_cast<unsigned>(card_), static_cast<unsigned>(port_), kVmParamsVoiceMailId)));
  const CExtensionRecords& records = TheConfigImage().extensions;
  std::string caption;
  // A single extension is shown by its label, several by their numbers joined with commas. Keys
  // without a record are left out of the numbers; a single one leaves just the prefix.
  if (keys_.size() == 1) {
    const CExtension* ext = records.FindByKey(keys_.front());
    caption = LoadLangString(kExtId) + " " + (ext ? ext->GetLabel().ToUi() : std::string());
  } else {
    std::string numbers;
    for (std::uint16_t key : keys_)
      if (const CExtension* ext = records.FindByKey(key))
        numbers += (numbers.empty() ? "" : ",") + PbxText::Held(ext->number).ToUi();
    caption = LoadLangString(kExtensionsId) + " " + numbers;
  }
  if (auto* group = qobject_cast<QGroupBox*>(Control(kGroup))) group->setTitle(QString::fromStdString(caption));
  SetCtrlTextFromId(Control(kTotalLabel), kTotalId, true);
  SetCtrlTextFromId(Control(kNoticeLabel), kNoticeId, true);
  SetItemText(kAvailableLabel,
              LoadLangString(kAvailableId) + (keys_.size() > 1 ? LoadLangString(kEachId) : std::string()) + ":");
  // An empty key list counts as one, which avoids a division by zero. The budget is split evenly
  // and the rest dropped: 3600 seconds for 3 extensions show as 1200, and 100 for 3 as 33.
  const auto count = static_cast<std::int64_t>(keys_.empty() ? 1 : keys_.size());
  SetItemText(kAvailableValue, FormatVoiceMailTime(budget_ / count));
  // A new assignment starts with empty fields, whatever presets were passed.
  if (mode_ == Change) {
    ShowPreset(presetTotal_, kTotalMinutes, kTotalSeconds);
    ShowPreset(presetNotice_, kNoticeMinutes, kNoticeSeconds);
  }
}

void CVMParams::ShowPreset(std::int32_t seconds, int minutesId, int secondsId) {
  // A negative preset, such as the -1 CVMConfig passes for differing times, leaves both fields
  // empty. They then count as 0 and OnOK refuses them, so a time must be typed before the change
  // is accepted.
  if (seconds < 0) return;
  const MinSecTexts texts = SplitMinSecTexts(static_cast<std::uint32_t>(seconds));
  SetItemText(minutesId, texts.minutes);
  SetItemText(secondsId, texts.seconds);
}

std::int32_t CVMParams::Seconds(int minutesId, int secondsId) const {
  // strtol gives 0 for an empty text, so one field may stay blank: an empty minutes field with 45
  // seconds is 45. Seconds above 59 are carried over by the sum: 2:90 gives 210.
  const long minutes = std::strtol(GetItemText(minutesId).c_str(), nullptr, 10);
  const long seconds = std::strtol(GetItemText(secondsId).c_str(), nullptr, 10);
  return static_cast<std::int32_t>(minutes * 60 + seconds);
}

// The checks run in order and the first failure ends the attempt: a message appears, the focus
// goes to the seconds field concerned and the dialog stays open. With both times empty, the total
// is therefore reported first.
void CVMParams::OnOK() {
  const std::int32_t total = Seconds(kTotalMinutes, kTotalSeconds);
  const std::int32_t notice = Seconds(kNoticeMinutes, kNoticeSeconds);
  if (total == 0) {
    MessageBoxId(kNoTotalId, false);
    FocusControl(kTotalSeconds);
    return;
  }
  if (notice == 0) {
    MessageBoxId(kNoNoticeId, false);
    FocusControl(kNoticeSeconds);
    return;
  }
  // Equal times pass; a notice of 2:00 with a total of 1:30 does not (120 > 90). The budget takes
  // no part in these checks.
  if (notice > total) {
    MessageBoxId(kNoticeTooLongId, false);
    FocusControl(kNoticeSeconds);
    return;
  }
  // The results are set after the last check, so a refused entry never reaches Total or Notice.
  total_ = total;
  notice_ = notice;
  EndDialog(platform::IDOK);
}
