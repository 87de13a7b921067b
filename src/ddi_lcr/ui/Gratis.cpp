/*
 * Edits the free-call allowance of one carrier. OnInitDialog loads the stored items into the
 * controls, turning times into whole minutes, and then clears one change flag per control.
 * OnCommand sets these flags, and Validate and Write look only at what they mark. Write sends each
 * item as a request of its own and stops at the first failure, without taking back the requests
 * already made.
 */
#include "ddi_lcr/ui/Gratis.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "ddi_lcr/LcrRecords.h"
#include "extensions/ExtensionRecords.h"
#include "platform/PbxText.h"
#include "platform/ui/DayMonthPicker.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kFreeTitleId = 1125;        // Gratis calls
constexpr unsigned kFreeCarrierText = 1127;    // Carrier
constexpr unsigned kFreeAvailableText = 1368;  // Available time (min)
constexpr unsigned kFreeTotalText = 950;       // Total time (min)
constexpr unsigned kFreeDaysText = 785;        // For days
constexpr unsigned kFreeDateText = 1126;       // Data update
constexpr unsigned kFreeAdviceText = 1367;     // Message advice to
constexpr unsigned kFreeNoneText = 138;        // None
constexpr unsigned kFreeInvalidNumber = 187;   // Invalid number!
constexpr unsigned kFreeNoDestination = 851;   // Destination unselected!
// The value is 257, a 1 in each byte. It stands for no date in both directions: the picker shows
// it when none is stored, and Write deletes the item when it is chosen.
constexpr std::uint16_t kFreeNoDate = 1 << 8 | 1;  // 1 January

CLcrRecords& FreeLcr() { return TheConfigImage().lcr; }

// "None", then every extension of the own exchange that is not on a service
// port, by key.
std::vector<KeyedRow> FreeAdviceRows() {
  // Key 0 marks the "None" row, and Write relies on it to delete the item. The extensions are
  // sorted in a list of their own, so this row stays first.
  std::vector<KeyedRow> rows{{0, LoadLangString(kFreeNoneText)}};
  std::vector<const CExtension*> extensions;
  for (const auto& ext : TheConfigImage().extensions.Records())
    if (!ext->onServicePort && ext->GetNode() == 0) extensions.push_back(ext);
  std::sort(extensions.begin(), extensions.end(), [](const auto* a, const auto* b) { return a->key < b->key; });
  for (const CExtension* ext : extensions) rows.push_back({ext->key, ext->GetLabel().ToUi()});
  return rows;
}

}  // namespace

CGratis::CGratis(std::uint16_t carrierKey, QWidget* parent)
    : CRecordDialog(false, {}, parent), carrierKey_(carrierKey) {
  auto* layout = new QVBoxLayout(Body());
  auto* group = new QGroupBox(Body());
  RegisterControl(kGroup, group);
  auto* grid = new QGridLayout(group);
  grid->addWidget(AddLabel(kAvailableLabel), 0, 0);
  grid->addWidget(AddEdit(kAvailableEdit), 0, 1);
  grid->addWidget(AddLabel(kTotalLabel), 1, 0);
  grid->addWidget(AddEdit(kTotalEdit), 1, 1);
  grid->addWidget(AddLabel(kDaysLabel), 2, 0);
  grid->addWidget(AddEdit(kDaysEdit), 2, 1);
  grid->addWidget(AddLabel(kDateLabel), 3, 0);
  grid->addWidget(AddDayMonthPicker(kDatePicker), 3, 1);
  grid->addWidget(AddLabel(kAdviceLabel), 4, 0);
  grid->addWidget(AddCombo(kAdviceCombo), 4, 1);
  layout->addWidget(group);
  EnableControl(kAvailableEdit, false);
  // Four digits keep the total to 9999 minutes, which Write turns into 599940, well within 32
  // bits.
  ControlAs<platform::Edit>(kTotalEdit)->SetLimitText(4);
  ControlAs<platform::Edit>(kTotalEdit)->SetDigitsOnly();
  ControlAs<platform::Edit>(kDaysEdit)->SetLimitText(3);
  ControlAs<platform::Edit>(kDaysEdit)->SetDigitsOnly();
}

void CGratis::OnInitDialog() {
  SetTitleFromId(this, kFreeTitleId);
  SetCtrlTextFromId(Control(kAvailableLabel), kFreeAvailableText, true);
  SetCtrlTextFromId(Control(kTotalLabel), kFreeTotalText, true);
  SetCtrlTextFromId(Control(kDaysLabel), kFreeDaysText, true);
  SetCtrlTextFromId(Control(kDateLabel), kFreeDateText, true);
  SetCtrlTextFromId(Control(kAdviceLabel), kFreeAdviceText, true);
  // Without a carrier the edits stay empty and advice_ stays 0, so "None" is the row asked for.
  const CLcrCarrier* carrier = FreeLcr().FindCarrier(carrierKey_);
  ControlAs<QGroupBox>(kGroup)->setTitle(
      QString::fromStdString(LoadLangString(kFreeCarrierText) + " " + (carrier ? carrier->name.ToUi() : std::string())));
  if (carrier) {
    // Times are stored in seconds and the division drops the rest: 3599 shows as 59. An item that
    // is not present leaves its edit empty, which differs from a stored 0.
    if (carrier->freeAvailable.present) SetItemText(kAvailableEdit, std::to_string(carrier->freeAvailable.value / 60));
    if (carrier->freeTotal.present) SetItemText(kTotalEdit, std::to_string(carrier->freeTotal.value / 60));
    if (carrier->freePeriod.present) SetItemText(kDaysEdit, std::to_string(carrier->freePeriod.value));
    ControlAs<platform::DayMonthPicker>(kDatePicker)
        ->SetValue(carrier->freeUpdate.present ? static_cast<std::uint16_t>(carrier->freeUpdate.value) : kFreeNoDate);
    // Kept beyond the filling of the combo, because Write compares against it to see whether there
    // is anything to delete.
    advice_ = carrier->adviceExtension;
  }
  FillKeyedRows(*ControlAs<platform::ComboBox>(kAdviceCombo), FreeAdviceRows(), advice_);
  // Cleared last, since filling the controls may itself send notices that set the flags. A flag
  // left set would make HasChanges report a change and Write send an untouched item.
  totalChanged_ = daysChanged_ = dateChanged_ = adviceChanged_ = false;
}

// The kind of notice is not examined: one from any of the four controls marks its item as changed.
// Other ids go to the base class.
void CGratis::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kTotalEdit: totalChanged_ = true; return;
    case kDaysEdit: daysChanged_ = true; return;
    case kDatePicker: dateChanged_ = true; return;
    case kAdviceCombo: adviceChanged_ = true; return;
    default: CRecordDialog::OnCommand(id, notice);
  }
}

bool CGratis::Validate() {
  const std::string days = GetItemText(kDaysEdit);
  // The length is tested first, so a long text is refused before its value is computed. 65535
  // passes, 65536 fails by value and 100000 by length; an empty text is accepted because it means
  // no period.
  if (daysChanged_ && !days.empty() && (days.size() > 5 || LeadingDecimal(days) > 65535))
    return RefuseControl(*this, kFreeInvalidNumber, kDaysEdit);
  // The test is for a missing choice, not for key 0, so "None" passes.
  if (adviceChanged_ && !ChosenKey(*ControlAs<platform::ComboBox>(kAdviceCombo)))
    return RefuseControl(*this, kFreeNoDestination, kAdviceCombo);
  return true;
}

bool CGratis::Write(std::vector<std::uint32_t>& /*keys*/) {
  CLcrRecords& lcr = FreeLcr();
  const std::string total = GetItemText(kTotalEdit);
  const std::string days = GetItemText(kDaysEdit);
  // A value of 0 becomes nullopt, which deletes the item instead of storing a zero.
  const auto numberOrNone = [](const std::string& text) -> std::optional<std::uint32_t> {
    const long long value = LeadingDecimal(text);
    return value > 0 ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(value)) : std::nullopt;
  };
  if (totalChanged_ || daysChanged_) {
    // Both texts are examined even if only one was edited. Emptying the total while the days still
    // hold 30 does not come here; only the changed item is then sent below.
    if (total.empty() && days.empty()) {
      // No allowance: every item of it goes, whatever else changed.
      for (std::uint16_t token : {TOKEN_LCR_FREE_TOTAL, TOKEN_LCR_FREE_PERIOD, TOKEN_LCR_FREE_UPDATE,
                                  TOKEN_LCR_ADVICE_EXTENSION})
        if (!lcr.SetFreeCallField(carrierKey_, token, std::nullopt)) return false;
      return true;
    }
    if (totalChanged_) {
      // Converted back to seconds for storing: 120 minutes become 7200.
      const std::optional<std::uint32_t> minutes = numberOrNone(total);
      if (!lcr.SetFreeCallField(carrierKey_, TOKEN_LCR_FREE_TOTAL,
                                minutes ? std::optional<std::uint32_t>(*minutes * 60) : std::nullopt))
        return false;
    }
    if (daysChanged_ && !lcr.SetFreeCallField(carrierKey_, TOKEN_LCR_FREE_PERIOD, numberOrNone(days))) return false;
  }
  if (dateChanged_) {
    const std::uint16_t date = ControlAs<platform::DayMonthPicker>(kDatePicker)->Value();
    if (!lcr.SetFreeCallField(carrierKey_, TOKEN_LCR_FREE_UPDATE,
                              date == kFreeNoDate ? std::nullopt : std::optional<std::uint32_t>(date)))
      return false;
  }
  if (adviceChanged_) {
    // One item: an extension chosen is written over the stored one (a
    // refused write leaves that one stored), "None" deletes it.
    const std::int64_t chosen = ChosenKey(*ControlAs<platform::ComboBox>(kAdviceCombo)).value_or(0);
    // With "None" chosen and no extension stored there is nothing to delete, so no request is
    // made.
    if ((chosen != 0 || advice_ != 0) &&
        !lcr.SetFreeCallField(carrierKey_, TOKEN_LCR_ADVICE_EXTENSION,
                              chosen != 0 ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(chosen))
                                          : std::nullopt))
      return false;
  }
  return true;
}
