#pragma once
// "L.C.R.: Dialling codes": the dialling codes shared by every carrier, each
// a name with its list of codes, with Add and Modify (CModPref) and Erase,
// which removes a code with every scale that uses it. Rows carry the
// dialling-code id; the sort is the table's and lasts for the run.
#include <cstdint>
#include <optional>
#include <vector>

#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "platform/ui/Dialog.h"

class CLcrPref : public platform::Dialog, protected CRecordListOwner {
 public:
  static constexpr unsigned kEraseQuestionId = 776;  // Are you sure you want to erase the following dialling codes?

  explicit CLcrPref(QWidget* parent = nullptr);

  platform::ReportList* List() const { return list_.List(); }
  // Sorts the codes by the kept order and fills the rows, `ids` selected.
  void Refill(const std::vector<std::int64_t>& ids);

 protected:
  void OnInitDialog() override;

  void FillRows(platform::ReportList& list) override;
  std::optional<ListSort> CurrentSort() const override;
  void SortRecords(const ListSort& sort) override;
  void AddRecord() override;
  void ModifyRecord(std::int64_t key) override;
  bool ConfirmErase() override;
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override;

 private:
  void RunCodeDialog(bool creation, std::uint16_t id);

  CRecordListBody list_;
};
