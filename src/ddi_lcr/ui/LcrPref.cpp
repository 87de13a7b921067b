/*
 * Lists the dialling codes of the configuration image in a modal dialog and passes every add,
 * change and erase on to the image's records. The list body asks the dialog for the sort and the
 * rows, and the codes are read from the image at each fill, so no copy here can fall behind.
 */
#include "ddi_lcr/ui/LcrPref.h"

#include "ddi_lcr/LcrRecords.h"
#include "ddi_lcr/ui/ModPref.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "platform/ui/ReportList.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kPrefTitleId = 771;  // L.C.R.: Dialling codes
constexpr unsigned kPrefExitId = 136;   // Exit
constexpr platform::ColumnDesc kPrefColumns[] = {{132, 120, 1}, {772, 250, 1}};  // Name, Dailling codes list

CLcrRecords& PrefLcr() { return TheConfigImage().lcr; }

QString PrefShown(const PbxText& text) { return platform::PbxCell(text); }

}  // namespace

CLcrPref::CLcrPref(QWidget* parent)
    : platform::Dialog(parent), list_(*this, *this, {std::begin(kPrefColumns), std::end(kPrefColumns)}) {
  AddButtonRow({{platform::IDCANCEL, LoadLangString(kPrefExitId)}}, platform::IDCANCEL);
}

void CLcrPref::OnInitDialog() {
  SetTitleFromId(this, kPrefTitleId);
  list_.Prepare();
  Refill({});
  list_.SelectRow(0);
}

void CLcrPref::Refill(const std::vector<std::int64_t>& ids) { list_.Refill(ids); }

void CLcrPref::FillRows(platform::ReportList& list) {
  // The joined codes are wrapped as PBX text so that both cells go through the same conversion for
  // display.
  for (const auto& code : PrefLcr().DialCodes()) list.AddRow({PrefShown(code->name), PrefShown(PbxText::Held(code->JoinedCodes()))}, code->id);
}

std::optional<ListSort> CLcrPref::CurrentSort() const {
  return PrefLcr().dialCodeSort;
}

void CLcrPref::SortRecords(const ListSort& sort) {
  // The order is stored with the records, where CurrentSort reads it back, so the dialog opens
  // with it the next time too.
  PrefLcr().dialCodeSort = sort;
  PrefLcr().SortDialCodes(sort.column, sort.Ascending());
}

void CLcrPref::RunCodeDialog(bool creation, std::uint16_t id) {
  // The ids the dialog reports become the selected rows of the refilled list.
  CModPref dialog(creation, id, [this](const std::vector<std::uint32_t>& ids) { Refill({ids.begin(), ids.end()}); },
                  this);
  dialog.DoModalOver(*this);
}

void CLcrPref::AddRecord() { RunCodeDialog(true, 0); }

void CLcrPref::ModifyRecord(std::int64_t key) { RunCodeDialog(false, static_cast<std::uint16_t>(key)); }

bool CLcrPref::ConfirmErase() { return YesNoBoxId(kEraseQuestionId, false); }

bool CLcrPref::DeleteRecord(std::int64_t key) { return PrefLcr().DeleteDialCode(static_cast<std::uint16_t>(key)); }
