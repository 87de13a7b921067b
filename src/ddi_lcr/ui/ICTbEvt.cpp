/*
 * Shows the events of the configuration image in a modal list and sends each change straight to
 * the image's Intercall records. The list body calls back into the dialog for rows, sort, add,
 * modify and erase, and the dialog keeps no event of its own. When the event dialog reports ids
 * through its callback, the rows are built anew from the image with those ids handed on for
 * selection.
 */
#include "ddi_lcr/ui/ICTbEvt.h"

#include "ddi_lcr/IntercallRecords.h"
#include "ddi_lcr/ui/NewICE.h"
#include "kit/SetterStop.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kEventsTitleId = 1896;  // Intercall: events table
constexpr platform::ColumnDesc kEventColumns[] = {{1897, 70, 0}, {1819, 200, 1}};  // Event, Description
constexpr int kMaxEventRows = 65535;

CIntercallRecords& ListedEvents() { return TheConfigImage().intercall; }

}  // namespace

CICTbEvt::CICTbEvt(QWidget* parent)
    : platform::Dialog(parent), body_(*this, *this, {std::begin(kEventColumns), std::end(kEventColumns)}) {
  AddButtonRow({{platform::IDCANCEL, LoadLangString(136)}}, platform::IDCANCEL);  // Exit
}

void CICTbEvt::OnInitDialog() {
  SetTitleFromId(this, kEventsTitleId);
  body_.Prepare();
  Refill({});
  // Selecting needs rows, so this comes after the refill.
  body_.SelectRow(0);
}

void CICTbEvt::Refill(const std::vector<std::int64_t>& ids) {
  body_.Refill(ids);
  // Add depends on the number of rows, so it is judged after the list is refilled.
  UpdateAddButton();
}

// With 65534 rows one more may be added; with 65535 Add is grey.
bool CICTbEvt::CanAdd() const { return List()->RowCount() < kMaxEventRows; }

void CICTbEvt::UpdateAddButton() { EnableControl(kAddButton, CanAdd()); }

void CICTbEvt::FillRows(platform::ReportList& list) {
  for (const auto& event : ListedEvents().Events())
    list.AddRow({QString::number(event->id), QString::fromStdString(event->description.ToUi())},
                event->id);
}

std::optional<ListSort> CICTbEvt::CurrentSort() const {
  return ListSort{ListedEvents().eventSortColumn, ListedEvents().eventSortDirection};
}

void CICTbEvt::SortRecords(const ListSort& sort) { ListedEvents().SortEvents(sort.column, sort.direction); }

void CICTbEvt::RunEventDialog(bool creation, std::uint16_t id) {
  // The callback captures this dialog, which outlives the modal one run here.
  CNewICE dialog(creation, id, [this](const std::vector<std::uint32_t>& ids) { Refill({ids.begin(), ids.end()}); },
                 this);
  dialog.DoModalOver(*this);
}

void CICTbEvt::AddRecord() { RunEventDialog(true, 0); }

void CICTbEvt::ModifyRecord(std::int64_t key) { RunEventDialog(false, static_cast<std::uint16_t>(key)); }

bool CICTbEvt::ConfirmErase() { return YesNoBoxId(kEraseQuestionId, false); }

bool CICTbEvt::DeleteRecord(std::int64_t key) { return ListedEvents().DeleteEvent(static_cast<std::uint16_t>(key)); }
