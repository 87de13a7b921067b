/*
 * Lists the scales of charges of one carrier, which the dialog knows only by its key. Each fill,
 * sort and title looks the carrier up again in the configuration image, and the changes go there
 * by carrier key and scale number. If the carrier is no longer found, the list is empty and has no
 * sort.
 */
#include "ddi_lcr/ui/LcrTarif.h"

#include "ddi_lcr/LcrRecords.h"
#include "ddi_lcr/ui/ModTarif.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "platform/ListViewStates.h"
#include "platform/ui/ReportList.h"
#include "rules/DestLabels.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kTarifTitleId = 777;  // L.C.R.: Scales of charges
constexpr unsigned kTarifExitId = 136;   // Exit
// Dialling codes, Time-table, Cost for minute, Cost for answer.
constexpr platform::ColumnDesc kTarifColumns[] = {{763, 120, 1}, {778, 210, 1}, {779, 110, 0}, {780, 125, 0}};

CLcrRecords& TarifLcr() { return TheConfigImage().lcr; }

QString TarifShown(const std::string& text) { return QString::fromStdString(text); }
QString TarifShown(const PbxText& text) { return platform::PbxCell(text); }

}  // namespace

CLcrTarif::CLcrTarif(std::uint16_t carrierKey, QWidget* parent)
    : platform::Dialog(parent), carrierKey_(carrierKey), list_(*this, *this, {std::begin(kTarifColumns), std::end(kTarifColumns)}) {
  AddButtonRow({{platform::IDCANCEL, LoadLangString(kTarifExitId)}}, platform::IDCANCEL);
}

// The pointer is good for the current call only: look the carrier up again after a modal dialog
// has run, since the records may have changed meanwhile.
const CLcrCarrier* CLcrTarif::Carrier() const { return TarifLcr().FindCarrier(carrierKey_); }

void CLcrTarif::OnInitDialog() {
  const CLcrCarrier* carrier = Carrier();
  // Without a carrier the title ends in an empty pair of quotes.
  setWindowTitle(QString::fromStdString(LoadLangString(kTarifTitleId) + " \"" +
                                        (carrier ? carrier->name.ToUi() : std::string()) + "\""));
  list_.Prepare();
  Refill({});
  list_.SelectRow(0);
}

void CLcrTarif::Refill(const std::vector<std::int64_t>& numbers) { list_.Refill(numbers); }

void CLcrTarif::FillRows(platform::ReportList& list) {
  const CLcrCarrier* carrier = Carrier();
  if (!carrier) return;
  // The records give the scales in the order to be shown, so the rows are added as they come.
  for (const CLcrScale* row : TarifLcr().ShownScales(*carrier)) {
    const CLcrScale& scale = *row;
    list.AddRow({TarifShown(PbxText::Held(FormatDiallingCodeName(scale.dialCodeId))), TarifShown(CLcrRecords::ScaleTimeBand(scale)),
                 TarifShown(FormatCurrency(scale.costPerMinute)), TarifShown(FormatCurrency(scale.costPerAnswer))},
                scale.number);
  }
}

std::optional<ListSort> CLcrTarif::CurrentSort() const {
  const CLcrCarrier* carrier = Carrier();
  if (!carrier) return std::nullopt;
  // The sort is kept per carrier under its key, so two carriers can have different orders; one
  // without a kept sort gets the default.
  return ListViewStates().Sort(ListView::LcrScales, carrierKey_).value_or(ListSort{});
}

void CLcrTarif::SortRecords(const ListSort& sort) {
  // Without a carrier there is no list to sort, and the request is dropped.
  if (const CLcrCarrier* carrier = Carrier()) TarifLcr().SortScaleList(*carrier, sort);
}

void CLcrTarif::RunScaleDialog(bool creation, std::uint16_t number) {
  // The numbers reported back are scale numbers, the same keys that FillRows gives the rows.
  CModTarif dialog(creation, carrierKey_, number,
                   [this](const std::vector<std::uint32_t>& numbers) { Refill({numbers.begin(), numbers.end()}); },
                   this);
  dialog.DoModalOver(*this);
}

void CLcrTarif::AddRecord() { RunScaleDialog(true, 0); }

void CLcrTarif::ModifyRecord(std::int64_t key) { RunScaleDialog(false, static_cast<std::uint16_t>(key)); }

bool CLcrTarif::ConfirmErase() { return YesNoBoxId(kEraseQuestionId, false); }

// The scale number is looked for within the carrier, so both keys are needed.
bool CLcrTarif::DeleteRecord(std::int64_t key) { return TarifLcr().DeleteScale(carrierKey_, static_cast<std::uint16_t>(key)); }
