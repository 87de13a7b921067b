/*
 * Edits the pulse duration, in seconds, of the web relay at one index of the configuration image.
 * The text is loaded when the dialog opens, Validate turns it into the number kept in seconds_,
 * and Write stores that number, so Validate has to succeed first.
 */
#include "ip/ui/ModRelayT.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kModRelayTTitleId = 1830;    // Durations pulse table
constexpr unsigned kModRelayTNumberId = 569;    // N.
constexpr unsigned kModRelayTDurationId = 1831;  // Duration
constexpr unsigned kDurationDigitsId = 1832;    // Only the following digits are valid: '0'..'9', '.'
constexpr unsigned kDurationRangeId = 1833;     // Web relay duration must lay between 0.1 and 86400

}  // namespace

CModRelayT::CModRelayT(std::size_t index, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(false, std::move(refresh), parent), index_(index) {
  auto* group = new QGroupBox(Body());
  RegisterControl(kGroup, group);
  auto* grid = new QGridLayout(group);
  grid->addWidget(AddLabel(kDurationLabel), 0, 0);
  // Seven characters are enough for the upper limit with one decimal, "86400.0".
  AddEdit(kDurationEdit)->SetLimitText(7);
  grid->addWidget(Control(kDurationEdit), 0, 1);
  grid->addWidget(AddLabel(kUnitLabel, "sec"), 0, 2);
  auto* layout = new QVBoxLayout(Body());
  layout->addWidget(group);
}

void CModRelayT::OnInitDialog() {
  SetTitleFromId(this, kModRelayTTitleId);
  // The index is shown as it is, without adding one: index 3 reads "N. 3".
  SetItemText(kGroup, LoadLangString(kModRelayTNumberId) + " " + std::to_string(index_));
  SetCtrlTextFromId(Control(kDurationLabel), kModRelayTDurationId, true);
  // Keeps the change notice of this first fill from setting edited_.
  initialising_ = true;
  SetItemText(kDurationEdit, FormatPulseDuration(TheConfigImage().webRelays.Duration(index_)));
  initialising_ = false;
  edited_ = false;
  FocusControl(kDurationEdit);
}

void CModRelayT::OnCommand(int id, platform::Notice notice) {
  if (id == kDurationEdit && notice == platform::Notice::EditChange && !initialising_) edited_ = true;
  CRecordDialog::OnCommand(id, notice);
}

bool CModRelayT::Validate() {
  const std::optional<float> seconds = ParsePulseDuration(GetItemText(kDurationEdit));
  // Text that does not parse gets the message about valid digits; a number such as 90000 parses
  // and is then refused by the range check. seconds_ is set only after both checks pass.
  if (!seconds) return RefuseControl(*this, kDurationDigitsId, kDurationEdit);
  if (!IsPulseDurationInRange(*seconds)) return RefuseControl(*this, kDurationRangeId, kDurationEdit);
  seconds_ = *seconds;
  return true;
}

bool CModRelayT::Write(std::vector<std::uint32_t>& keys) {
  if (!TheConfigImage().webRelays.SetDuration(index_, seconds_)) return false;
  // The caller gets the relay's index as the changed key only after the duration was stored; on
  // failure keys is left as it was.
  keys = {static_cast<std::uint32_t>(index_)};
  return true;
}
