/*
 * Lists the stored error messages, with erasing as the one change on offer. The dialog acts as the
 * owner of its record list body: it supplies the rows, asks the question before an erase and
 * deletes by key.
 */
#include "system/ui/ErrorMsg.h"

#include "platform/PbxText.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kErrorExitId = 136;          // Exit
constexpr unsigned kEraseMessagesQuestionId = 826; // Are you sure you want to erase the selected messages?
constexpr platform::ColumnDesc kErrorColumns[] = {{825, 580, 1}};  // Message's text

}  // namespace

CErrorMsg::CErrorMsg(QWidget* parent)
    : platform::Dialog(parent),
      body_(*this, *this, {std::begin(kErrorColumns), std::end(kErrorColumns)}, RecordListButtons::EraseOnly) {
  AddButtonRow({{platform::IDCANCEL, LoadLangString(kErrorExitId)}}, platform::IDCANCEL);
}

void CErrorMsg::OnInitDialog() {
  SetTitleFromId(this, kTitleId);
  body_.Prepare();
  body_.Refill({});
  body_.SelectRow(0);
}

void CErrorMsg::FillRows(platform::ReportList& list) {
  const CErrorMessageRecords& messages = TheConfigImage().errorMessages;
  // The highest numbers come first. The number is also the row key, which DeleteRecord receives
  // back as 64 bits and narrows to 16 to name the message.
  for (std::uint16_t number : messages.NumbersDescending()) {
    const CErrorMessage* message = messages.FindByKey(number);
    list.AddRow({QString::fromStdString(message->text.ToUi())}, number);
  }
}

bool CErrorMsg::ConfirmErase() { return YesNoBoxId(kEraseMessagesQuestionId, false); }

bool CErrorMsg::DeleteRecord(std::int64_t key) {
  return TheConfigImage().errorMessages.DeleteRecord(static_cast<std::uint16_t>(key));
}

void OpenErrorMessages() {
  CErrorMsg dialog;
  dialog.DoModal();
}
