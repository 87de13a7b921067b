#pragma once
// "Durations pulse table": the eight pulse durations of the web relays, one
// row each ("N.", "Duration" as "%.1f sec"). Modify, or a double click, opens
// CModRelayT for the first selected row; rows carry the duration's index.
// The Web relay root menu opens it.
#include <cstdint>
#include <optional>
#include <vector>

#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "platform/ui/Dialog.h"

class CRelayTab : public platform::Dialog, protected CRecordListOwner {
 public:
  explicit CRelayTab(QWidget* parent = nullptr);

  platform::ReportList* List() const { return list_.List(); }
  // Fills the eight rows again, the rows of `indices` selected.
  void Refill(const std::vector<std::int64_t>& indices) { list_.Refill(indices); }

 protected:
  void OnInitDialog() override;

  // The rows keep the order of the durations; Modify alone: the table has
  // eight durations, no more and no fewer.
  void FillRows(platform::ReportList& list) override;
  void ModifyRecord(std::int64_t key) override;

 private:
  CRecordListBody list_;
};
