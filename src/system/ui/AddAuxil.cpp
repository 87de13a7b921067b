/*
 * Shows the auxiliary charge services of the configuration image as a sortable list and lets the
 * user add, modify and erase them. The list body turns to the page for the rows, the sort and the
 * changes, and the page answers from the image and the kept view state. Filling and sorting both
 * go through ShownServices, so the rows and the keys kept with the sort follow one order. The
 * service id is the row key that ties a row to its record.
 */
#include "system/ui/AddAuxil.h"

#include <cstdio>

#include "kit/PageTable.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "platform/ListViewStates.h"
#include "system/ui/ModAdAux.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kAuxilCaptionId = 426;  // Auxiliary charge services
constexpr platform::ColumnDesc kAuxilColumns[] = {{890, 70, 0}, {734, 80, 1}, {892, 100, 1}};  // Code, Service, Cost (Euro)

CAuxChargeRecords& AuxilServices() { return TheConfigImage().auxCharges; }

int ServiceKey(const CAuxChargeService& service) { return service.id; }

// The services in the order the list shows them; the table keeps its own.
std::vector<const CAuxChargeService*> ShownServices() {
  const ListViewState* view = ListViewStates().State(ListView::AuxServices, 0);
  // With no kept state the view is null and the comparison falls back to column 0.
  return ShownOrder(AuxilServices().Records(), view, ServiceKey,
                    [column = view ? view->sort.column : 0](const auto& a, const auto& b) {
                      return CAuxChargeRecords::Compare(a, b, column);
                    });
}

}  // namespace

CAddAuxil::CAddAuxil(QWidget* parent)
    : CRecordPage({}, parent), list_(*this, *this, {std::begin(kAuxilColumns), std::end(kAuxilColumns)}) {
  SetPageCaptionId(this, kAuxilCaptionId);
}

platform::PropertyPage* CAddAuxil::Make(const PageContext& /*context*/) { return new CAddAuxil; }

void CAddAuxil::OnInitDialog() {
  list_.Prepare();
  Refill({});
  list_.SelectRow(0);
}

void CAddAuxil::FillRows(platform::ReportList& list) {
  for (const CAuxChargeService* shown : ShownServices()) {
    const CAuxChargeService& service = *shown;
    char code[8];
    // Codes are padded to two digits: 7 shows as 07, 12 as 12.
    std::snprintf(code, sizeof code, "%02u", service.Code());
    list.AddRow({QString::fromLatin1(code), QString::fromStdString(service.name.ToUi()),
                 QString::fromStdString(CAuxChargeRecords::CostText(service))},
                service.id);
  }
}

std::optional<ListSort> CAddAuxil::CurrentSort() const {
  const ListViewState* view = ListViewStates().State(ListView::AuxServices, 0);
  return view ? view->sort : ListSort{};
}

void CAddAuxil::SortRecords(const ListSort& sort) {
  // The keys are collected before SetSort runs, so they carry the order shown under the old sort.
  ListViewStates().SetSort(ListView::AuxServices, 0, sort, ShownKeys(ShownServices(), ServiceKey));
}

void CAddAuxil::RunServiceDialog(bool creation, std::uint16_t id) {
  // The ids the dialog hands to the callback become the selection of the refilled list. The
  // callback holds this page, which outlives the dialog because the dialog is local to the call.
  CModAdAux dialog(creation, id, [this](const std::vector<std::uint32_t>& ids) { Refill({ids.begin(), ids.end()}); },
                   this);
  dialog.DoModalOver(*this);
}

void CAddAuxil::AddRecord() { RunServiceDialog(true, 0); }

// The key is the id FillRows gave the row, cut back to the 16 bits the dialog takes.
void CAddAuxil::ModifyRecord(std::int64_t key) { RunServiceDialog(false, static_cast<std::uint16_t>(key)); }

bool CAddAuxil::ConfirmErase() { return YesNoBoxId(kEraseQuestionId, false); }

bool CAddAuxil::DeleteRecord(std::int64_t key) { return AuxilServices().DeleteRecord(static_cast<std::uint16_t>(key)); }
