#pragma once
// "Auxiliary charge services", the last page of the "Charges documentation"
// sheet: the services with their codes, names and costs, with Add and
// Modify (CModAdAux) and Erase. Every change is written at once; the page
// has nothing to apply. Rows carry the service id; the list keeps its sort
// for the run.
#include <cstdint>
#include <optional>
#include <vector>

#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "kit/RecordPage.h"

struct PageContext;

class CAddAuxil : public CRecordPage, protected CRecordListOwner {
 public:
  static constexpr unsigned kEraseQuestionId = 895;  // Are you sure you want to erase the selected services ...?

  explicit CAddAuxil(QWidget* parent = nullptr);

  platform::ReportList* List() const { return list_.List(); }
  void Refill(const std::vector<std::int64_t>& ids) { list_.Refill(ids); }

  // The page of the sheet's page table.
  static platform::PropertyPage* Make(const PageContext& context);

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
  void RunServiceDialog(bool creation, std::uint16_t id);

  CRecordListBody list_;
};
