/*
 * Lists the automatic dial entries of the configuration image in a modal dialog and runs their
 * creation, change and erasure. The list body turns to the dialog for rows, sort and commands;
 * FillRows and SortRecords both take their order from ShownAutoSelections with the kept view
 * state. Each row carries the entry's index as its key, which comes back in ModifyRecord and
 * DeleteRecord. The Add button follows the number of rows through the signals of the list's model.
 */
#include "system/ui/AutoSel.h"

#include <QAbstractItemModel>

#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "platform/ListViewStates.h"
#include "platform/ui/ReportList.h"
#include "system/ui/ModAutoD.h"
#include "rules/AutoSelectionOrder.h"
#include "rules/DestLabels.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/TimeFormat.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kAutoSelTitleId = 759;  // Automatic selection
constexpr unsigned kAutoSelExitId = 136;   // Exit
// Ext., For days, Time, Phone number.
constexpr platform::ColumnDesc kAutoSelColumns[] = {{405, 80, 1}, {785, 140, 1}, {571, 55, 1}, {945, 210, 1}};

CSystemRecords& AutoSelSystem() { return TheConfigImage().system; }

QString AutoSelShown(const std::string& text) { return QString::fromStdString(text); }
QString AutoSelShown(const PbxText& text) { return platform::PbxCell(text); }

}  // namespace

CAutoSel::CAutoSel(QWidget* parent)
    : platform::Dialog(parent), list_(*this, *this, {std::begin(kAutoSelColumns), std::end(kAutoSelColumns)}) {
  AddButtonRow({{platform::IDCANCEL, LoadLangString(kAutoSelExitId)}}, platform::IDCANCEL);
  QAbstractItemModel* model = list_.List()->model();
  // The row signals reach the button whatever changed the list, a refill or an erase.
  connect(model, &QAbstractItemModel::rowsInserted, this, [this] { UpdateAddButton(); });
  connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { UpdateAddButton(); });
}

void CAutoSel::OnInitDialog() {
  SetTitleFromId(this, kAutoSelTitleId);
  list_.Prepare();
  Refill({});
  list_.SelectRow(0);
  // An empty list inserts no row and so sends no signal; the button is set here for that case too.
  UpdateAddButton();
}

// The limit is on the rows in the list: with a maximum of 16, Add is on at 15 rows and off at 16.
bool CAutoSel::CanAdd() const { return List()->RowCount() < CSystemRecords::kMaxAutoSelections; }

void CAutoSel::UpdateAddButton() { EnableControl(CRecordListBody::kAddButton, CanAdd()); }

void CAutoSel::Refill(const std::vector<std::int64_t>& ids) { list_.Refill(ids); }

void CAutoSel::FillRows(platform::ReportList& list) {
  for (const AutoSelectionEntry* e : ShownAutoSelections(AutoSelSystem(), ListViewStates().State(ListView::AutoSelections, 0)))
    list.AddRow({AutoSelShown(PbxText::Held(FormatExtensionName(e->extensionKey))), AutoSelShown(FormatWeekDays(e->dayMask)),
                 AutoSelShown(FormatHourMin(e->time)), AutoSelShown(PbxText::Held(e->name))},
                e->index);
}

std::optional<ListSort> CAutoSel::CurrentSort() const {
  // Without a kept sort the default ListSort is returned.
  return ListViewStates().Sort(ListView::AutoSelections, 0).value_or(ListSort{});
}

void CAutoSel::SortRecords(const ListSort& sort) {
  // Taken before SetSort runs, so the keys passed along are in the order of the old sort.
  const std::vector<const AutoSelectionEntry*> shown =
      ShownAutoSelections(AutoSelSystem(), ListViewStates().State(ListView::AutoSelections, 0));
  ListViewStates().SetSort(ListView::AutoSelections, 0, sort, ShownKeys(shown, AutoSelectionKey));
}

void CAutoSel::RunEntryDialog(bool creation, std::uint8_t id) {
  // The ids the dialog passes to the callback are selected again once the rows are rebuilt.
  CModAutoD dialog(creation, id, [this](const std::vector<std::uint32_t>& ids) { Refill({ids.begin(), ids.end()}); },
                   this);
  dialog.DoModalOver(*this);
}

void CAutoSel::AddRecord() { RunEntryDialog(true, 0); }

// The key is the entry index set in FillRows, narrowed to the 8 bits the dialog takes.
void CAutoSel::ModifyRecord(std::int64_t key) { RunEntryDialog(false, static_cast<std::uint8_t>(key)); }

bool CAutoSel::ConfirmErase() { return YesNoBoxId(kEraseQuestionId, false); }

bool CAutoSel::DeleteRecord(std::int64_t key) { return AutoSelSystem().DeleteAutoSelection(static_cast<std::uint8_t>(key)); }

void OpenAutoSelections() {
  // The dialog is a local object, so it lasts just as long as the modal run.
  CAutoSel dialog;
  dialog.DoModal();
}
