#pragma once
// "Intercall: events table": every Intercall event (id, description) with
// Add and Modify (CNewICE) and Erase, which removes the events with all
// their destinations. Rows carry their event ids. A request that fails
// inside the list or its dialog closes it without OK.
#include <cstdint>
#include <optional>
#include <vector>

#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "platform/ui/Dialog.h"

class CICTbEvt : public platform::Dialog, protected CRecordListOwner {
 public:
  static constexpr int kList = CRecordListBody::kList;
  static constexpr int kAddButton = CRecordListBody::kAddButton;
  static constexpr int kEraseButton = CRecordListBody::kEraseButton;
  static constexpr int kModifyButton = CRecordListBody::kModifyButton;
  static constexpr unsigned kEraseQuestionId = 1901;  // Are you sure you want to erase the following events?

  explicit CICTbEvt(QWidget* parent = nullptr);

  platform::ReportList* List() const { return body_.List(); }
  void Refill(const std::vector<std::int64_t>& ids);

 protected:
  void OnInitDialog() override;

  void FillRows(platform::ReportList& list) override;
  std::optional<ListSort> CurrentSort() const override;
  bool CanAdd() const override;
  void SortRecords(const ListSort& sort) override;
  void AddRecord() override;
  void ModifyRecord(std::int64_t key) override;
  bool ConfirmErase() override;
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override;

 private:
  void RunEventDialog(bool creation, std::uint16_t id);
  void UpdateAddButton();

  CRecordListBody body_;
};
