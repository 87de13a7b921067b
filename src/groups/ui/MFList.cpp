/*
 * Lists one company's working modes and opens the dialogs that change them. The company is looked
 * up again by company_ at each step, and list_ asks this object for the rows, the sort and what is
 * allowed. The sort lives in ListViewStates, so ShownModes derives the row order from it, both for
 * filling and for changing the sort. The erase rule is a free function that works on plain mode
 * numbers.
 */
#include "groups/ui/MFList.h"

#include <QAbstractButton>
#include <algorithm>

#include "groups/CompanyRecords.h"
#include "groups/ui/ModMode.h"
#include "groups/ui/ModeComm.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "platform/ListViewStates.h"
#include "rules/WorkingModeRules.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/TimeFormat.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kCompanyText = 1987;       // Company
constexpr unsigned kWorkingModesText = 994;   // Working modes
constexpr unsigned kSwitchingText = 995;      // Switching table
constexpr unsigned kModeListExit = 136;       // Exit
constexpr unsigned kModeEraseQuestion = 1022;  // Are you sure you want to erase the selected modes?
// Id, Name, the days Mo .. Sa, Su, Ho, and an empty column.
constexpr platform::ColumnDesc kModeColumns[] = {{129, 50, 0}, {132, 130, 1}, {803, 50, 1}, {804, 50, 1},
                                                 {805, 50, 1}, {806, 50, 1},  {807, 50, 1}, {808, 50, 1},
                                                 {802, 50, 1}, {809, 50, 1},  {217, 0, 1}};

}  // namespace

// Walks the modes in ascending number; once a selected one is met, each later one must be selected
// too. With modes 0 to 4, {3, 4} passes, {2, 4} fails at 3, and {1, 2, 3, 4} fails at 1. The
// numbers are sorted in a copy because the test depends on ascending order.
bool IsErasableModeTail(const std::vector<std::uint16_t>& companyModes, const std::vector<std::int64_t>& ids) {
  if (ids.empty()) return false;
  auto selected = [&ids](std::uint16_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  std::vector<std::uint16_t> numbers = companyModes;
  std::sort(numbers.begin(), numbers.end());
  bool inTail = false;
  for (std::uint16_t id : numbers) {
    if (selected(id)) {
      if (id <= 1) return false;
      inTail = true;
    } else if (inTail) {
      return false;
    }
  }
  return true;
}

CMFList::CMFList(std::uint8_t company, QWidget* parent)
    : platform::Dialog(parent), company_(company),
      list_(*this, *this, {std::begin(kModeColumns), std::end(kModeColumns)}) {
  AddButtonRow({{kSwitchingButton, LoadLangString(kSwitchingText)},
                {platform::IDCANCEL, LoadLangString(kModeListExit)}},
               platform::IDCANCEL);
}

namespace {
// The same key serves the kept order, the order passed to SetSort and the rows, so all three must
// go on using the mode number.
int ModeKey(const CWorkingMode& mode) { return mode.id; }
}  // namespace

// Null once the company is gone from the configuration, so callers test it. Fetch it again after a
// modal dialog rather than keep the pointer, as the records may have changed meanwhile.
const CCompany* CMFList::Company() const { return TheConfigImage().companies.FindByKey(company_); }

void CMFList::OnInitDialog() {
  const CCompany* company = Company();
  setWindowTitle(QString::fromStdString(LoadLangString(kCompanyText) + " '" +
                                        (company ? company->name.ToUi() : std::string()) +
                                        "': " + LoadLangString(kWorkingModesText)));
  SetCtrlTextFromId(Control(kSwitchingButton), kSwitchingText, false);
  list_.Prepare();
  Refill({});
  list_.SelectRow(0);
}

void CMFList::OnCommand(int id, platform::Notice notice) {
  if (id == kSwitchingButton && notice == platform::Notice::Clicked) {
    if (!Company()) return;
    // The switching dialog's ids are dropped: the list is refilled with no row selected.
    CModeComm dialog(company_, [this](const std::vector<std::uint32_t>&) { Refill({}); }, this);
    dialog.DoModalOver(*this);
    return;
  }
  platform::Dialog::OnCommand(id, notice);
}

void CMFList::Refill(const std::vector<std::int64_t>& ids) { list_.Refill(ids); }

std::vector<const CWorkingMode*> CMFList::ShownModes(const CCompany& company) const {
  const ListViewState* view = ListViewStates().State(ListView::CompanyModes, company_);
  // Without a stored view state the modes are compared by column 0, the Id column.
  return ShownOrder(company.modes, view, ModeKey, [column = view ? view->sort.column : 0](const auto& a, const auto& b) {
    return CompareModes(a, b, column);
  });
}

void CMFList::FillRows(platform::ReportList& list) {
  const CCompany* company = Company();
  if (!company) return;
  for (const CWorkingMode* shown : ShownModes(*company)) {
    const CWorkingMode& mode = *shown;
    QStringList cells{QString::number(mode.id), QString::fromStdString(mode.name.ToUi())};
    for (int display = 0; display < kDaySlots; ++display) {
      // The columns run from Monday to Sunday and then Ho, while the slots are indexed by mask
      // bit, so the display position must be converted first. A day without a time still adds an
      // empty cell; skipping it would shift the later days to the left.
      const ModeDaySlot& slot = mode.day[static_cast<std::size_t>(DayToMaskBit(display))];
      cells << (slot.HasTime() ? QString::fromStdString(FormatHourMin(static_cast<PackedTime>(slot.time))) : QString());
    }
    cells << QString();
    list.AddRow(cells, mode.id);
  }
}

// No value means there is no company to sort; a company without a stored sort gets the default
// one.
std::optional<ListSort> CMFList::CurrentSort() const {
  const CCompany* company = Company();
  if (!company) return std::nullopt;
  return ListViewStates().Sort(ListView::CompanyModes, company_).value_or(ListSort{});
}

void CMFList::SortRecords(const ListSort& sort) {
  // The keys are collected while the old sort is still in force, because the arguments are
  // evaluated before SetSort runs. They pass on the order the user sees at that moment.
  if (const CCompany* company = Company())
    ListViewStates().SetSort(ListView::CompanyModes, company_, sort, ShownKeys(ShownModes(*company), ModeKey));
}

bool CMFList::CanAdd() const {
  const CCompany* company = Company();
  return company && company->modes.size() < static_cast<std::size_t>(kMaxWorkingModes);
}

void CMFList::AddRecord() {
  CModMode dialog(true, company_, 0, [this](const std::vector<std::uint32_t>& ids) { Refill({ids.begin(), ids.end()}); },
                  this);
  dialog.DoModalOver(*this);
}

void CMFList::ModifyRecord(std::int64_t key) {
  CModMode dialog(false, company_, static_cast<std::uint16_t>(key),
                  [this](const std::vector<std::uint32_t>& ids) { Refill({ids.begin(), ids.end()}); }, this);
  dialog.DoModalOver(*this);
}

// Tests the selection against the modes held now, not against the rows, which may be older.
bool CMFList::CanErase(const std::vector<std::int64_t>& keys) const {
  const CCompany* company = Company();
  if (!company) return false;
  std::vector<std::uint16_t> ids;
  for (const CWorkingMode& mode : company->modes) ids.push_back(mode.id);
  return IsErasableModeTail(ids, keys);
}

// The highest mode first, whatever order the rows are in.
void CMFList::OrderErase(std::vector<std::int64_t>& keys) const { std::sort(keys.rbegin(), keys.rend()); }

bool CMFList::ConfirmErase() { return YesNoBoxId(kModeEraseQuestion, false); }

// A vanished company counts as a failed delete. As OrderErase puts the highest number first, 4
// goes before 3, and no remaining mode stands above a deleted one at any step.
bool CMFList::DeleteRecord(std::int64_t key) {
  return Company() && DeleteWorkingMode(company_, static_cast<int>(key));
}
