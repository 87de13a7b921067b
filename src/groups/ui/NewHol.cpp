/*
 * Adds one day and month to the holidays table. Validate reads the picker into day_ and month_ and
 * refuses a duplicate or a full table; Write and ShowSummary work from these two fields and not
 * from the picker, so Validate has to run before them.
 */
#include "groups/ui/NewHol.h"

#include <QFormLayout>
#include <QLabel>
#include <cstdio>

#include "groups/HolidayRecords.h"
#include "platform/ui/DayMonthPicker.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kNewHolidayTitle = 1016;    // New holiday
constexpr unsigned kHolidayCreated = 487;      // created
constexpr unsigned kHolidayDateText = 570;     // Date
constexpr unsigned kHolidayExisting = 1017;    // Holiday already existing!
constexpr unsigned kHolidayTableFull = 62140;  // The holidays table is full ...

}  // namespace

CNewHol::CNewHol(RecordRefresh refresh, QWidget* parent) : CRecordDialog(true, std::move(refresh), parent) {
  auto* form = new QFormLayout(Body());
  form->addRow(AddLabel(kDateLabel), AddDayMonthPicker(kDatePicker));
}

void CNewHol::OnInitDialog() {
  SetTitleFromId(this, kNewHolidayTitle);
  SetCtrlTextFromId(Control(kDateLabel), kHolidayDateText, true);
  FocusControl(kDatePicker);
}

bool CNewHol::Validate() {
  const auto* picker = ControlAs<platform::DayMonthPicker>(kDatePicker);
  day_ = picker->Day();
  month_ = picker->Month();
  const CHolidayRecords& holidays = TheConfigImage().holidays;
  // The duplicate test comes first, so with a full table a date already in it is reported as
  // existing, not as lack of room.
  if (holidays.Exists(static_cast<unsigned>(day_), static_cast<unsigned>(month_)))
    return RefuseControl(*this, kHolidayExisting, kDatePicker);
  // Every id 0x0700..0x07FF taken: nothing is written.
  if (holidays.Count() >= static_cast<std::size_t>(kMaxHolidays))
    return RefuseControl(*this, kHolidayTableFull, kDatePicker);
  return true;
}

bool CNewHol::Write(std::vector<std::uint32_t>& keys) {
  const std::uint16_t id = TheConfigImage().holidays.Add(static_cast<unsigned>(day_), static_cast<unsigned>(month_));
  // When no holiday was added, keys is left untouched, so no id is handed on.
  if (id == kNoHoliday) return false;
  keys = {id};
  return true;
}

void CNewHol::ShowSummary() {
  char date[16];
  // Day first, both padded to two digits: day 5 of month 12 gives 05/12, which takes 6 of the 16
  // bytes with its terminator.
  std::snprintf(date, sizeof date, "%02d/%02d", day_, month_);
  ShowNameValueList(TwoIdsText(kNewHolidayTitle, kHolidayCreated),
                    {LoadLangString(kHolidayDateText)}, {date});
}

void CNewHol::ProposeNext() { EndDialog(platform::IDOK); }
