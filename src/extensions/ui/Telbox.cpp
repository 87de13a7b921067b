/*
 * Lists the phone boxes of the configuration image and passes each user action on to the phone-box
 * table or to a dialog. The box id is the row key throughout: FillRows hands it out, and the
 * modify and delete calls narrow it back to 16 bits. The dialog keeps no copy of the records or of
 * the sort order, so each refill shows the table as it stands. The add and modify dialogs get a
 * callback that refills the list with the ids they report.
 */
#include "extensions/ui/Telbox.h"

#include "extensions/PhoneBoxRecords.h"
#include "extensions/ui/ModPBox.h"
#include "extensions/ui/NewPBox.h"
#include "platform/PbxText.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "rules/DestLabels.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kTelboxTitleId = 936;  // Phoneboxes
constexpr unsigned kTelboxExitId = 136;   // Exit
constexpr platform::ColumnDesc kTelboxColumns[] = {{129, 50, 1}, {932, 200, 1}};  // Id, Assoc. extension

CPhoneBoxRecords& Boxes() { return TheConfigImage().phoneBoxes; }

std::vector<std::uint16_t> BoxIds(const std::vector<std::int64_t>& keys) {
  std::vector<std::uint16_t> ids;
  ids.reserve(keys.size());
  // Nothing is lost in the cast, as the keys come from FillRows, which sets them from box ids.
  for (std::int64_t key : keys) ids.push_back(static_cast<std::uint16_t>(key));
  return ids;
}

}  // namespace

CTelbox::CTelbox(QWidget* parent)
    : platform::Dialog(parent), list_(*this, *this, {std::begin(kTelboxColumns), std::end(kTelboxColumns)}) {
  AddButtonRow({{platform::IDCANCEL, LoadLangString(kTelboxExitId)}}, platform::IDCANCEL);
}

void CTelbox::OnInitDialog() {
  SetTitleFromId(this, kTelboxTitleId);
  list_.Prepare();
  Refill({});
  list_.SelectRow(0);
}

void CTelbox::Refill(const std::vector<std::int64_t>& ids) { list_.Refill(ids); }

void CTelbox::FillRows(platform::ReportList& list) {
  for (const auto& box : Boxes().Records())
    list.AddRow({QString::number(box->id), QString::fromStdString(PbxText::Held(FormatExtensionName(box->extensionKey)).ToUi())},
                box->id);
}

// The order is asked of the table and not kept here, so it outlives this dialog and applies again
// when the list is next opened.
std::optional<ListSort> CTelbox::CurrentSort() const {
  return Boxes().LastSort();
}

void CTelbox::SortRecords(const ListSort& sort) { Boxes().Sort(sort); }

void CTelbox::AddRecord() {
  CNewPBox dialog([this](const std::vector<std::uint32_t>& ids) { Refill({ids.begin(), ids.end()}); }, this);
  dialog.DoModalOver(*this);
}

// One record takes the same path as a selection, as a list of one key.
void CTelbox::ModifyRecord(std::int64_t key) { ModifyRecords({key}); }

void CTelbox::ModifyRecords(const std::vector<std::int64_t>& keys) {
  CModPBox dialog(BoxIds(keys), [this](const std::vector<std::uint32_t>& ids) { Refill({ids.begin(), ids.end()}); },
                  this);
  dialog.DoModalOver(*this);
}

bool CTelbox::ConfirmErase() { return YesNoBoxId(kEraseQuestionId, false); }

bool CTelbox::DeleteRecord(std::int64_t key) { return Boxes().DeleteRecord(static_cast<std::uint16_t>(key)); }

void OpenPhoneBoxes() {
  CTelbox dialog;
  dialog.DoModal();
}
