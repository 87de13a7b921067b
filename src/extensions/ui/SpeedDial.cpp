/*
 * Lists the system speed dials, codes 0 to 10, and opens an edit dialog for one of them. The code
 * texts are built once when the list opens and are then shared by the rows and the edit dialog,
 * while the digits are read from the configuration image at each refill. The code itself is the
 * row key, so it leads from a row back to its speed dial.
 */
#include "extensions/ui/SpeedDial.h"

#include "extensions/ui/ModSpeed.h"
#include "platform/PbxText.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "rules/RecordTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/ListPageLayout.h"

namespace {

constexpr unsigned kSpeedDialTitleId = 365;  // Speed dial
constexpr unsigned kSpeedDialExitId = 136;   // Exit
constexpr platform::ColumnDesc kSpeedDialColumns[] = {{890, 70, 1}, {382, 195, 1}};  // Code, Digits
constexpr int kDirectCode = 10;

}  // namespace

std::string SpeedDialCodeText(int code) {
  // The direct code stands alone, with no digit after it. For the others the digit is appended: a
  // service code of 12 and speed dial 3 give 123.
  if (code == kDirectCode) return PbxText::Held(GetSpeedDialCode(true).value_or("")).ToUi();
  return PbxText::Held(GetSpeedDialCode(false).value_or("")).ToUi() + std::to_string(code);
}

CSpeedDial::CSpeedDial(QWidget* parent)
    : platform::Dialog(parent),
      body_(*this, *this, {std::begin(kSpeedDialColumns), std::end(kSpeedDialColumns)},
            RecordListButtons::ModifyOnly) {
  // One row at a time.
  List()->setSelectionMode(QAbstractItemView::SingleSelection);
  AddButtonRow({{platform::IDCANCEL, LoadLangString(kSpeedDialExitId)}}, platform::IDCANCEL);
}

void CSpeedDial::OnInitDialog() {
  SetTitleFromId(this, kSpeedDialTitleId);
  body_.Prepare();
  // Must come before Refill, because FillRows reads these texts.
  for (int code = 0; code <= kDirectCode; ++code) codeTexts_[static_cast<std::size_t>(code)] = SpeedDialCodeText(code);
  body_.Refill({});
  body_.SelectRow(0);
}

void CSpeedDial::FillRows(platform::ReportList& list) {
  for (int code = 0; code <= kDirectCode; ++code) {
    // A null result gives a row with empty digits, so the list keeps its eleven rows.
    const std::string* digits = TheConfigImage().system.SpeedDial(code);
    list.AddRow({QString::fromStdString(codeTexts_[static_cast<std::size_t>(code)]),
                 QString::fromStdString(PbxText::Held(digits ? *digits : std::string()).ToUi())},
                code);
  }
}

void CSpeedDial::ModifyRecord(std::int64_t key) {
  const int code = static_cast<int>(key);
  CModSpeed dialog(code, codeTexts_[static_cast<std::size_t>(code)],
                   [this, code](const std::vector<std::uint32_t>&) { body_.Refill({code}); }, this);
  dialog.DoModalOver(*this);
}

void OpenSpeedDials() {
  CSpeedDial dialog;
  dialog.DoModal();
}
