#pragma once
// "New holiday": one date (day and month; the picker's year means nothing,
// and it runs in a leap year so that 29/02 can be chosen). Create refuses a
// date already in the table and a full table, writes the holiday with the
// lowest free id, reports it, refreshes the holidays list with it selected
// and closes.
#include <cstdint>
#include <vector>

#include "kit/RecordDialog.h"

class CNewHol : public CRecordDialog {
 public:
  static constexpr int kDateLabel = 1001;
  static constexpr int kDatePicker = 1002;

  explicit CNewHol(RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;

  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  // One holiday per opening: the dialog closes.
  void ProposeNext() override;

 private:
  int day_ = 0;
  int month_ = 0;
};
