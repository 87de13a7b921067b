/*
 * Shows the user messages of one extension and lets the user sort and erase them. Record() is
 * looked up again in each operation and may be null: the list then stays empty, no sort is
 * reported and a delete fails. Deletions go through the extension table one message at a time, and
 * the change notice follows in AfterErase.
 */
#include "extensions/ui/UserMsg.h"

#include "extensions/Extension.h"
#include "extensions/ui/ExtensionDirLists.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "store/PbxRequests.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr std::uint16_t kUserMessagesChanged = 0x100;
// Counts the leading columns kept visible; those from index 5 on are hidden after Prepare.
constexpr int kUserMsgShownColumns = 5;  // number, caller, date, time, message
}  // namespace

CUserMsg::CUserMsg(std::uint16_t key, QWidget* parent)
    : CExtensionPage({key}, parent),
      body_(*this, *this, {std::begin(kUserMsgColumns), std::end(kUserMsgColumns)}, RecordListButtons::EraseOnly) {
  SetPageCaptionId(this, kCaptionId);
}

void CUserMsg::OnInitDialog() {
  body_.Prepare();
  // The list shows the five columns of a message.
  for (int column = kUserMsgShownColumns; column < List()->columnCount(); ++column)
    List()->setColumnHidden(column, true);
  body_.Refill({});
  body_.SelectRow(0);
}

void CUserMsg::FillRows(platform::ReportList& list) {
  if (const CExtension* ext = Record()) FillUserMsgRows(*ext, &list, {});
}

std::optional<ListSort> CUserMsg::CurrentSort() const {
  const CExtension* ext = Record();
  if (!ext) return std::nullopt;
  return UserMsgSort(*ext);
}

void CUserMsg::SortRecords(const ListSort& sort) {
  if (const CExtension* ext = Record()) SortUserMsgList(*ext, sort.column, sort.Ascending());
}

bool CUserMsg::ConfirmErase() {
  return YesNoBoxId(573, false);  // Are you sure you want to erase the selected user messages?
}

bool CUserMsg::DeleteRecord(std::int64_t key) {
  // The row key is the message's number within the extension, cut to 8 bits, so both keys are
  // needed to name a message.
  return Record() && TheConfigImage().extensions.DeleteUserMessage(Key(), static_cast<std::uint8_t>(key));
}

bool CUserMsg::AfterErase(const std::vector<std::int64_t>& /*erased*/) {
  // Sent from the step after the erase with the extension's key, not once per deleted message.
  store::NotifyPbxTableChanged(kUserMessagesChanged, Key());
  return true;
}
