#pragma once
// "Phoneboxes": the list of the configuration's phone boxes, each with its
// associated extension, with Add (CNewPBox), Erase and Modify (CModPBox, for
// every selected box at once). A click on a heading sorts by box id or by
// extension key; the phone-box table keeps that order for the whole run.
// The System node's "Phoneboxes" leaf opens it.
#include <cstdint>
#include <optional>
#include <vector>

#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "platform/ui/Dialog.h"

class CTelbox : public platform::Dialog, protected CRecordListOwner {
 public:
  static constexpr int kList = CRecordListBody::kList;
  static constexpr int kNewButton = CRecordListBody::kAddButton;
  static constexpr int kEraseButton = CRecordListBody::kEraseButton;
  static constexpr int kModifyButton = CRecordListBody::kModifyButton;
  static constexpr unsigned kEraseQuestionId = 941;  // Are you sure you want to erase the following phoneboxes?

  explicit CTelbox(QWidget* parent = nullptr);

  platform::ReportList* List() const { return list_.List(); }
  // Sorts the boxes by the kept order and fills the list with the boxes of
  // `ids` selected.
  void Refill(const std::vector<std::int64_t>& ids);

 protected:
  void OnInitDialog() override;

  void FillRows(platform::ReportList& list) override;
  std::optional<ListSort> CurrentSort() const override;
  void SortRecords(const ListSort& sort) override;
  void AddRecord() override;
  void ModifyRecord(std::int64_t key) override;
  bool ModifiesSelection() const override { return true; }
  void ModifyRecords(const std::vector<std::int64_t>& keys) override;
  bool ConfirmErase() override;
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override;

 private:
  CRecordListBody list_;
};

// What the System node's "Phoneboxes" leaf runs.
void OpenPhoneBoxes();
