#include "extensions/ui/SpeedDial.h"

#include <QHeaderView>

#include "extensions/ui/ModSpeed.h"
#include "platform/Encoding.h"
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
  if (code == kDirectCode) return platform::Cp1252ToUtf8(GetSpeedDialCode(true).value_or(""));
  return platform::Cp1252ToUtf8(GetSpeedDialCode(false).value_or("")) + std::to_string(code);
}

CSpeedDial::CSpeedDial(QWidget* parent)
    : platform::Dialog(parent), buttons_{{{kModifyButton, 115, {"PASTEU", "PASTED", "PASTEF", "PASTEX"}}}} {
  list_ = LayOutButtonsAndList(*this, {kModifyButton}, kList);
  // Rows in code order, one at a time; the headings do not sort.
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->header()->setSectionsClickable(false);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButton(); });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (!list_->selectedItems().empty()) OnModify();
  });
  AddButtonRow({{platform::IDCANCEL, LoadLangString(kSpeedDialExitId)}}, platform::IDCANCEL);
}

void CSpeedDial::OnInitDialog() {
  SetTitleFromId(this, kSpeedDialTitleId);
  CreateBitmapButtons(buttons_, *this);
  platform::ReportList::InsertColumns(list_, static_cast<int>(std::size(kSpeedDialColumns)), kSpeedDialColumns);
  list_->clear();
  for (int code = 0; code <= kDirectCode; ++code) {
    codeTexts_[static_cast<std::size_t>(code)] = SpeedDialCodeText(code);
    list_->AddRow({QString::fromStdString(codeTexts_[static_cast<std::size_t>(code)]), QString()}, code);
    FillRow(code);
  }
  if (QTreeWidgetItem* first = list_->topLevelItem(0)) {
    first->setSelected(true);
    list_->setCurrentItem(first);
  }
  UpdateButton();
}

void CSpeedDial::FillRow(int code) {
  QTreeWidgetItem* item = list_->topLevelItem(code);
  const std::string* digits = TheConfigImage().system.SpeedDial(code);
  if (item) item->setText(1, QString::fromStdString(platform::Cp1252ToUtf8(digits ? *digits : std::string())));
}

void CSpeedDial::UpdateButton() { EnableControl(kModifyButton, list_->selectedItems().size() == 1); }

void CSpeedDial::OnModify() {
  const std::vector<std::int64_t> rows = list_->SelectedData();
  if (rows.size() != 1) return;
  const int code = static_cast<int>(rows.front());
  CModSpeed dialog(code, codeTexts_[static_cast<std::size_t>(code)],
                   [this, code](const std::vector<std::uint32_t>&) { FillRow(code); }, this);
  dialog.DoModal();
}

void CSpeedDial::OnCommand(int id, platform::Notice notice) {
  if (id == kModifyButton && notice == platform::Notice::Clicked) {
    OnModify();
    return;
  }
  platform::Dialog::OnCommand(id, notice);
}

void OpenSpeedDials() {
  CSpeedDial dialog;
  dialog.DoModal();
}
