#pragma once
// The user-messages page of the extension property sheet, for one extension:
// its messages (number, caller, date, time, text), sortable by column. The
// erase button deletes the selected messages at once; the sheet's OK and
// Cancel write and undo nothing here.
#include <cstdint>

#include "extensions/ui/ExtensionPage.h"
#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"

class CUserMsg : public CExtensionPage, protected CRecordListOwner {
 public:
  static constexpr unsigned kCaptionId = 123;  // User messages
  static constexpr int kList = CRecordListBody::kList;
  static constexpr int kEraseButton = CRecordListBody::kEraseButton;

  // The page for the extension of that key.
  explicit CUserMsg(std::uint16_t key, QWidget* parent = nullptr);

  platform::ReportList* List() const { return body_.List(); }

 protected:
  void OnInitDialog() override;

  // The record list's questions: the extension's messages, Erase alone.
  void FillRows(platform::ReportList& list) override;
  std::optional<ListSort> CurrentSort() const override;
  void SortRecords(const ListSort& sort) override;
  bool ConfirmErase() override;
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override;
  [[nodiscard]] bool AfterErase(const std::vector<std::int64_t>& erased) override;

 private:
  CRecordListBody body_;
};
