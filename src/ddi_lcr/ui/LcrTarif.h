#pragma once
// "L.C.R.: Scales of charges" of one carrier: its scales (dialling code, time
// band and days, cost per minute and per answer), with Add and Modify
// (CModTarif) and Erase. Rows carry the scale number; the carrier keeps the
// sort of its list.
#include <cstdint>
#include <optional>
#include <vector>

#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "platform/ui/Dialog.h"

class CLcrCarrier;

class CLcrTarif : public platform::Dialog, protected CRecordListOwner {
 public:
  static constexpr unsigned kEraseQuestionId = 811;  // Are you sure you want to erase the following scales of charges?

  explicit CLcrTarif(std::uint16_t carrierKey, QWidget* parent = nullptr);

  platform::ReportList* List() const { return list_.List(); }
  // Test seam: the carrier whose scales the dialog shows (read only).
  std::uint16_t CarrierKey() const { return carrierKey_; }
  // Sorts the scales by the carrier's order and fills the rows, `numbers` selected.
  void Refill(const std::vector<std::int64_t>& numbers);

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
  const CLcrCarrier* Carrier() const;
  void RunScaleDialog(bool creation, std::uint16_t number);

  std::uint16_t carrierKey_;
  CRecordListBody list_;
};
