/*
 * Runs the holidays list dialog: list_ does the list handling and calls back into this object for
 * rows, order, adding and erasing. The first fill and the one after CNewHol reports its ids both
 * go through Refill, so the rows come up sorted and the reported holidays selected. The records
 * stay in the shared configuration; a row keeps just the item id, which comes back as the key in
 * DeleteRecord.
 */
#include "groups/ui/HolTab.h"

#include "groups/HolidayRecords.h"
#include "groups/ui/NewHol.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kHolTabTitle = 794;          // Holidays table
constexpr unsigned kHolTabExit = 136;           // Exit
constexpr unsigned kHolidayEraseQuestion = 998;  // Are you sure you want to erase the following holidays?
constexpr platform::ColumnDesc kHolidayColumns[] = {{996, 70, 1}, {997, 70, 1}};  // Day, Month
constexpr unsigned kMonthNameIds[] = {999, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013};

CHolidayRecords& HolidayTable() { return TheConfigImage().holidays; }

}  // namespace

std::string MonthName(int month) {
  return month >= 1 && month <= 12 ? LoadLangString(kMonthNameIds[month - 1]) : std::to_string(month);
}

CHolTab::CHolTab(QWidget* parent)
    : platform::Dialog(parent),
      // No Modify (nor a double click): a holiday is added or erased.
      list_(*this, *this, {std::begin(kHolidayColumns), std::end(kHolidayColumns)}, RecordListButtons::AddErase) {
  AddButtonRow({{platform::IDCANCEL, LoadLangString(kHolTabExit)}}, platform::IDCANCEL);
}

void CHolTab::OnInitDialog() {
  SetTitleFromId(this, kHolTabTitle);
  list_.Prepare();
  Refill({});
  list_.SelectRow(0);
}

void CHolTab::Refill(const std::vector<std::int64_t>& ids) { list_.Refill(ids); }

void CHolTab::FillRows(platform::ReportList& list) {
  for (const auto& h : HolidayTable().Records())
    list.AddRow({QString::number(h->day), QString::fromStdString(MonthName(h->month))}, h->id);
}

// A default sort is enough here, since SortRecords ignores what it is given.
std::optional<ListSort> CHolTab::CurrentSort() const { return ListSort{}; }

// The holidays are always shown by date.
void CHolTab::SortRecords(const ListSort& /*sort*/) { HolidayTable().SortByDate(); }

void CHolTab::AddRecord() {
  CNewHol dialog([this](const std::vector<std::uint32_t>& ids) { Refill({ids.begin(), ids.end()}); }, this);
  dialog.DoModalOver(*this);
}

bool CHolTab::ConfirmErase() { return YesNoBoxId(kHolidayEraseQuestion, false); }

bool CHolTab::DeleteRecord(std::int64_t key) { return HolidayTable().DeleteRecord(static_cast<std::uint16_t>(key)); }
