#include "system/ui/ErrorMsg.h"

#include <QHeaderView>

#include "kit/SetterStop.h"
#include "platform/Encoding.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/ListPageLayout.h"

namespace {

constexpr unsigned kErrorExitId = 136;          // Exit
constexpr unsigned kEraseMessagesQuestionId = 826; // Are you sure you want to erase the selected messages?
constexpr platform::ColumnDesc kErrorColumns[] = {{825, 580, 1}};  // Message's text

}  // namespace

CErrorMsg::CErrorMsg(QWidget* parent)
    : platform::Dialog(parent), buttons_{{{IDC_ERASE, 114, {"DELU", "DELD", "DELF", "DELX"}}}} {
  list_ = LayOutButtonsAndList(*this, {IDC_ERASE}, IDC_LIST);
  // The rows keep the order of the numbers; the heading does not sort.
  list_->header()->setSectionsClickable(false);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButton(); });
  AddButtonRow({{platform::IDCANCEL, LoadLangString(kErrorExitId)}}, platform::IDCANCEL);
}

void CErrorMsg::OnInitDialog() {
  CreateBitmapButtons(buttons_, *this);
  SetTitleFromId(this, kTitleId);
  platform::ReportList::InsertColumns(list_, 1, kErrorColumns);
  list_->clear();
  const CErrorMessageRecords& messages = TheConfigImage().errorMessages;
  for (std::uint16_t number : messages.NumbersDescending()) {
    const CErrorMessage* message = messages.FindByKey(number);
    list_->AddRow({QString::fromStdString(platform::Cp1252ToUtf8(message->text))}, number);
  }
  if (QTreeWidgetItem* first = list_->topLevelItem(0)) {
    first->setSelected(true);
    list_->setCurrentItem(first);
  }
  UpdateButton();
}

void CErrorMsg::UpdateButton() { EnableControl(IDC_ERASE, !list_->selectedItems().empty()); }

void CErrorMsg::OnErase() {
  if (!YesNoBoxId(kEraseMessagesQuestionId, false)) return;
  std::vector<QTreeWidgetItem*> rows;
  for (int row = 0; row < list_->RowCount(); ++row)
    if (list_->topLevelItem(row)->isSelected()) rows.push_back(list_->topLevelItem(row));
  if (rows.empty()) return;
  CErrorMessageRecords& messages = TheConfigImage().errorMessages;
  // From the last selected row to the first, each by the number it carries.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const auto number = static_cast<std::uint16_t>((*it)->data(0, Qt::UserRole).toLongLong());
    if (!messages.Remove(number)) {
      StopAfterFailedSetter(*this);
      return;
    }
    delete *it;
  }
  if (QTreeWidgetItem* first = list_->topLevelItem(0)) {
    list_->clearSelection();
    first->setSelected(true);
    list_->setCurrentItem(first);
  }
  UpdateButton();
}

void CErrorMsg::OnCommand(int id, platform::Notice notice) {
  if (id == IDC_ERASE && notice == platform::Notice::Clicked) {
    OnErase();
    return;
  }
  platform::Dialog::OnCommand(id, notice);
}

void OpenErrorMessages() {
  CErrorMsg dialog;
  dialog.DoModal();
}
