#pragma once
// "Holidays table": the holidays of the configuration (shared by every
// company) sorted by month and day, with Add (CNewHol) and Erase. Rows carry
// the holiday's item id: the erase deletes each holiday by its id. A failed
// delete stops the erase and closes the dialog.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "platform/ui/Dialog.h"

class CHolTab : public platform::Dialog, protected CRecordListOwner {
 public:
  static constexpr int kList = CRecordListBody::kList;
  static constexpr int kAddButton = CRecordListBody::kAddButton;
  static constexpr int kEraseButton = CRecordListBody::kEraseButton;

  explicit CHolTab(QWidget* parent = nullptr);

  platform::ReportList* List() const { return list_.List(); }
  // The holidays sorted again, those of `ids` selected.
  void Refill(const std::vector<std::int64_t>& ids);

 protected:
  void OnInitDialog() override;

  void FillRows(platform::ReportList& list) override;
  std::optional<ListSort> CurrentSort() const override;
  void SortRecords(const ListSort& sort) override;
  void AddRecord() override;
  bool ConfirmErase() override;
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override;

 private:
  CRecordListBody list_;
};

// The month's name in the current language (1 January .. 12 December).
std::string MonthName(int month);
