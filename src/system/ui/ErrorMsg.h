#pragma once
// "Error messages": the PBX's error messages, highest number first, each row
// carrying its message number. Erase deletes the selected messages (item
// 0x5001 of each number), last selected row first, after one question. The
// System node's "Error messages" leaf opens it.
#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "platform/ui/Dialog.h"

class CErrorMsg : public platform::Dialog, protected CRecordListOwner {
 public:
  static constexpr unsigned kTitleId = 623;  // Error messages
  static constexpr int IDC_LIST = CRecordListBody::kList;
  static constexpr int IDC_ERASE = CRecordListBody::kEraseButton;

  explicit CErrorMsg(QWidget* parent = nullptr);

  platform::ReportList* List() const { return body_.List(); }

 protected:
  void OnInitDialog() override;

  // The record list's questions: a row per message, Erase alone.
  void FillRows(platform::ReportList& list) override;
  bool ConfirmErase() override;
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override;

 private:
  CRecordListBody body_;
};

// What the System node's "Error messages" leaf runs.
void OpenErrorMessages();
