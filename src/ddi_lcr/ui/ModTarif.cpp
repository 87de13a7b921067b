/*
 * Edits one charge scale of a least-cost-routing carrier, as a new scale or as a change to a
 * stored one. OnInitDialog fills the controls, either with defaults through ProposeNext or from
 * the stored scale, which it copies into opening_. Validate then turns the inputs into newNumber_,
 * dialCodeId_ and the two costs, and Write saves those, so Write relies on a Validate that has
 * just succeeded. Times and days have no members of their own: Write and ShowSummary read them
 * from the controls.
 */
#include "ddi_lcr/ui/ModTarif.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ddi_lcr/LcrRecords.h"
#include "platform/PbxText.h"
#include "platform/ui/DayBoxes.h"
#include "platform/ui/TimePicker.h"
#include "image/ConfigImage.h"
#include "rules/DestLabels.h"
#include "store/StoredEdits.h"
#include "ui_helpers/ChargeAmounts.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/TimeFormat.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kScaleNewTitle = 781;       // New L.C.R. scale of charges
constexpr unsigned kScaleModifyTitle = 782;    // Modify L.C.R. scale of charges
constexpr unsigned kScaleCreatedText = 487;    // created
constexpr unsigned kScaleCodeText = 783;       // Dialling code
constexpr unsigned kScaleTimeText = 784;       // Time-table
constexpr unsigned kScaleDaysText = 785;       // For days
constexpr unsigned kScaleCostsText = 786;      // Costs (Euro)
constexpr unsigned kScaleStartText = 795;      // Start
constexpr unsigned kScaleEndText = 796;        // End
constexpr unsigned kScaleMinuteText = 797;     // For minute
constexpr unsigned kScaleAnswerText = 798;     // For answer
constexpr unsigned kScaleCostMinuteText = 779;  // Cost for minute
constexpr unsigned kScaleCostAnswerText = 780;  // Cost for answer
constexpr unsigned kScaleNoCode = 799;         // Select a dialling code!
constexpr unsigned kScaleNoDay = 800;          // Select at least one day of validity!
constexpr unsigned kScaleBadCost = 801;        // Invalid cost!
// One constant limits the decimals edits and drives both the parsing and the formatting of
// amounts, so what is shown and what is read back stay on the same scale.
constexpr int kScaleDecimals = 4;
// The hour sits in the high byte and the minute in the low byte: 23:59 is 0x173B, 18:00 would be
// 0x1200.
constexpr std::uint16_t kScaleEndOfDay = 23 << 8 | 59;

// Asked for again in each step; no carrier or scale pointer is kept between methods, since the
// records can change while the dialog is open.
CLcrRecords& ScaleLcr() { return TheConfigImage().lcr; }

// The box is a child of the dialog body, so Qt deletes it along with the body. Registering it
// under its id is what lets Control and ControlAs find it later.
QGroupBox* ScaleAddGroup(platform::Dialog& dialog, int id) {
  auto* group = new QGroupBox(dialog.Body());
  dialog.RegisterControl(id, group);
  return group;
}

}  // namespace

// Only builds and registers the controls; their texts and values come in OnInitDialog.
CModTarif::CModTarif(bool creation, std::uint16_t carrierKey, std::uint16_t number, RecordRefresh refresh,
                     QWidget* parent)
    : CRecordDialog(creation, std::move(refresh), parent), carrierKey_(carrierKey), number_(number) {
  auto* layout = new QVBoxLayout(Body());
  auto* codeLayout = new QVBoxLayout(ScaleAddGroup(*this, kCodeGroup));
  codeLayout->addWidget(AddCombo(kCodeCombo));
  layout->addWidget(ControlAs<QGroupBox>(kCodeGroup));

  auto* timeLayout = new QGridLayout(ScaleAddGroup(*this, kTimeGroup));
  timeLayout->addWidget(AddLabel(kStartLabel), 0, 0);
  timeLayout->addWidget(AddTimePicker(kStartPicker), 0, 1);
  timeLayout->addWidget(AddLabel(kEndLabel), 1, 0);
  timeLayout->addWidget(AddTimePicker(kEndPicker), 1, 1);
  layout->addWidget(ControlAs<QGroupBox>(kTimeGroup));

  auto* daysLayout = new QVBoxLayout(ScaleAddGroup(*this, kDaysGroup));
  daysLayout->addWidget(AddDayBoxes(kDays, 2));
  layout->addWidget(ControlAs<QGroupBox>(kDaysGroup));

  auto* costLayout = new QGridLayout(ScaleAddGroup(*this, kCostGroup));
  // The row index is also the grid row: the cost per minute goes to row 0, the cost per answer to
  // row 1.
  const int rows[][3] = {{kMinuteLabel, kMinuteUnits, kMinuteDecimals}, {kAnswerLabel, kAnswerUnits, kAnswerDecimals}};
  for (int r = 0; r < 2; ++r) {
    costLayout->addWidget(AddLabel(rows[r][0]), r, 0);
    platform::Edit* units = AddEdit(rows[r][1]);
    // One digit before the comma and four after it make 9,9999 the largest cost that can be typed.
    // The comma is a fixed label, so digits are the only input needed.
    units->SetLimitText(1);
    units->SetDigitsOnly();
    platform::Edit* decimals = AddEdit(rows[r][2]);
    decimals->SetLimitText(kScaleDecimals);
    decimals->SetDigitsOnly();
    costLayout->addWidget(units, r, 1);
    costLayout->addWidget(new QLabel(QStringLiteral(","), Body()), r, 2);
    costLayout->addWidget(decimals, r, 3);
  }
  layout->addWidget(ControlAs<QGroupBox>(kCostGroup));
}

void CModTarif::OnInitDialog() {
  // Setting the cost edits below can raise the same notices as typing; the flag keeps OnCommand
  // from counting those as user changes.
  filling_ = true;
  SetTitleFromId(this, IsCreation() ? kScaleNewTitle : kScaleModifyTitle);
  SetCtrlTextFromId(Control(kCodeGroup), kScaleCodeText, false);
  SetCtrlTextFromId(Control(kTimeGroup), kScaleTimeText, false);
  SetCtrlTextFromId(Control(kDaysGroup), kScaleDaysText, false);
  SetCtrlTextFromId(Control(kCostGroup), kScaleCostsText, false);
  SetCtrlTextFromId(Control(kStartLabel), kScaleStartText, true);
  SetCtrlTextFromId(Control(kEndLabel), kScaleEndText, true);
  SetCtrlTextFromId(Control(kMinuteLabel), kScaleMinuteText, true);
  SetCtrlTextFromId(Control(kAnswerLabel), kScaleAnswerText, true);
  ControlAs<platform::DayBoxes>(kDays)->SetDayTexts();
  const CLcrCarrier* carrier = ScaleLcr().FindCarrier(carrierKey_);
  const CLcrScale* scale = carrier ? carrier->FindScale(number_) : nullptr;
  // A modification whose carrier or scale is no longer found gets the same defaults as a creation.
  if (IsCreation() || !scale) {
    ProposeNext();
  } else {
    // Write compares the inputs with this copy to find out which fields the user changed.
    opening_ = *scale;
    FillLcrNameCombo(ControlAs<platform::ComboBox>(kCodeCombo), scale->dialCodeId);
    ControlAs<platform::TimePicker>(kStartPicker)->SetValue(scale->start);
    ControlAs<platform::TimePicker>(kEndPicker)->SetValue(scale->end);
    ControlAs<platform::DayBoxes>(kDays)->SetMask(scale->dayMask);
    SetItemText(kMinuteUnits, ChargeUnitsText(scale->costPerMinute, kScaleDecimals));
    SetItemText(kMinuteDecimals, ChargeDecimalsText(scale->costPerMinute, kScaleDecimals));
    SetItemText(kAnswerUnits, ChargeUnitsText(scale->costPerAnswer, kScaleDecimals));
    SetItemText(kAnswerDecimals, ChargeDecimalsText(scale->costPerAnswer, kScaleDecimals));
    // Must follow the fill: OnCommand sets changed_ for the combo, pickers and day boxes even
    // while filling_ is true.
    changed_ = false;
  }
  filling_ = false;
}

void CModTarif::ProposeNext() {
  // OnInitDialog calls this in the middle of its own fill, so the flag is put back to its former
  // value instead of simply being cleared.
  const bool wasFilling = filling_;
  filling_ = true;
  FillLcrNameCombo(ControlAs<platform::ComboBox>(kCodeCombo), -1);
  // No code is preselected, so the user has to choose one: Validate refuses a row key below 0.
  ComboSetCurSel(kCodeCombo, platform::CB_ERR);
  // All eight mask bits are set, so a new scale starts with its days chosen and the user narrows
  // them. The times likewise start as the whole day, 00:00 to 23:59.
  ControlAs<platform::DayBoxes>(kDays)->SetMask(0xFF);
  for (int id : {kMinuteUnits, kMinuteDecimals, kAnswerUnits, kAnswerDecimals}) SetItemText(id, "");
  ControlAs<platform::TimePicker>(kStartPicker)->SetValue(0);
  ControlAs<platform::TimePicker>(kEndPicker)->SetValue(kScaleEndOfDay);
  changed_ = true;  // a new scale is written whole
  FocusControl(kCodeCombo);
  filling_ = wasFilling;
}

void CModTarif::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kMinuteUnits:
    case kMinuteDecimals:
    case kAnswerUnits:
    case kAnswerDecimals:
      if (!filling_) changed_ = true;
      return;
    case kCodeCombo:
    case kStartPicker:
    case kEndPicker:
    case kDays:
      changed_ = true;
      return;
    default:
      CRecordDialog::OnCommand(id, notice);
  }
}

// Stops at the first input that fails and points the user to its control. The code and the costs
// reach their members only after every check has passed.
bool CModTarif::Validate() {
  const int code = ComboRowKey(ControlAs<platform::ComboBox>(kCodeCombo), ComboGetCurSel(kCodeCombo));
  if (code < 0) return RefuseControl(*this, kScaleNoCode, kCodeCombo);
  if (ControlAs<platform::DayBoxes>(kDays)->Mask() == 0) return RefuseControl(*this, kScaleNoDay, kDays);
  // The result is tested for presence, not for its value, so a parsed cost of 0 is accepted.
  const auto perMinute = ParseChargeAmount(GetItemText(kMinuteUnits), GetItemText(kMinuteDecimals), kScaleDecimals, true);
  if (!perMinute) return RefuseControl(*this, kScaleBadCost, kMinuteUnits);
  const auto perAnswer = ParseChargeAmount(GetItemText(kAnswerUnits), GetItemText(kAnswerDecimals), kScaleDecimals, true);
  if (!perAnswer) return RefuseControl(*this, kScaleBadCost, kAnswerUnits);
  newNumber_ = number_;
  if (IsCreation()) {
    const CLcrCarrier* carrier = ScaleLcr().FindCarrier(carrierKey_);
    // Scale numbers are the token's low byte: a 257th scale has none.
    const std::optional<std::uint16_t> free = carrier ? CLcrRecords::FreeScaleNumber(*carrier) : std::nullopt;
    // A carrier that is gone has no free number either and is refused with the same message as a
    // full one.
    if (!free) return RefuseControl(*this, kFullId, kCodeCombo);
    newNumber_ = *free;
  }
  // The cast is sound only after the check above: a key of -1 would turn into 65535.
  dialCodeId_ = static_cast<std::uint16_t>(code);
  costPerMinute_ = *perMinute;
  costPerAnswer_ = *perAnswer;
  return true;
}

bool CModTarif::Write(std::vector<std::uint32_t>& keys) {
  const CLcrCarrier* carrier = ScaleLcr().FindCarrier(carrierKey_);
  // A modified scale that has vanished from the store fails this test and is written whole by
  // SetScale, like a new one.
  if (!IsCreation() && carrier && carrier->FindScale(newNumber_)) {
    // The values the user changed, onto the scale as stored now.
    const std::uint32_t values[] = {dialCodeId_,
                                    ControlAs<platform::DayBoxes>(kDays)->Mask(),
                                    ControlAs<platform::TimePicker>(kStartPicker)->Value(),
                                    ControlAs<platform::TimePicker>(kEndPicker)->Value(),
                                    costPerMinute_,
                                    costPerAnswer_};
    // Both arrays must list the fields in the same order, because the position is also the index
    // handed to SetFieldsOnStored.
    const std::uint32_t shown[] = {opening_.dialCodeId, opening_.dayMask,        opening_.start,
                                   opening_.end,        opening_.costPerMinute, opening_.costPerAnswer};
    std::vector<std::optional<PbxText>> fields(std::size(values));
    // An entry left empty means an untouched field. If only the end moves from 23:59 to 18:00,
    // values[3] is 0x1200 against 0x173B and fields[3] alone is filled.
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (values[i] != shown[i]) fields[i] = PbxText::Stored(FormatHex(values[i]));
    // The number is ORed into the token, so it has to stay within 0 to 255 or it would alter the
    // token's upper byte.
    if (!store::SetFieldsOnStored(static_cast<std::uint16_t>(TOKEN_LCR_SCALE | newNumber_), carrierKey_, fields))
      return false;
    keys = {newNumber_};
    return true;
  }
  if (!ScaleLcr().SetScale(carrierKey_, newNumber_, dialCodeId_, ControlAs<platform::DayBoxes>(kDays)->Mask(),
                      ControlAs<platform::TimePicker>(kStartPicker)->Value(),
                      ControlAs<platform::TimePicker>(kEndPicker)->Value(), costPerMinute_, costPerAnswer_))
    return false;
  keys = {newNumber_};
  return true;
}

// Reads days, times and costs from the controls, so it has to run before ProposeNext resets them.
void CModTarif::ShowSummary() {
  const std::string times = FormatHourMinSpan(ControlAs<platform::TimePicker>(kStartPicker)->Value(),
                                              ControlAs<platform::TimePicker>(kEndPicker)->Value());
  // Names and values are paired by position, five of each.
  ShowNameValueList(
      TwoIdsText(kScaleNewTitle, kScaleCreatedText),
      {LoadLangString(kScaleCodeText), LoadLangString(kScaleTimeText), LoadLangString(kScaleDaysText), LoadLangString(kScaleCostMinuteText),
       LoadLangString(kScaleCostAnswerText)},
      {PbxText::Held(FormatDiallingCodeName(dialCodeId_)).ToUi(), times,
       FormatWeekDays(ControlAs<platform::DayBoxes>(kDays)->Mask()),
       FormatEuroAmount(GetItemText(kMinuteUnits), GetItemText(kMinuteDecimals), kScaleDecimals),
       FormatEuroAmount(GetItemText(kAnswerUnits), GetItemText(kAnswerDecimals), kScaleDecimals)});
}
