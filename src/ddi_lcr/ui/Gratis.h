#pragma once
// "Gratis calls": the free-call allowance of one carrier: the available time
// (the PBX's, shown only), the total time in minutes, the period in days,
// the update date ("dd/MM", 1 January for none) and the extension that
// receives the advice message (rows keyed by extension key). OK writes the
// changed items 0x3107..0x310A; emptying both times deletes all four.
#include <cstdint>
#include <vector>

#include "kit/RecordDialog.h"

class CGratis : public CRecordDialog {
 public:
  static constexpr int kGroup = 1322;
  static constexpr int kAvailableLabel = 1548;
  static constexpr int kAvailableEdit = 1555;
  static constexpr int kTotalLabel = 1550;
  static constexpr int kTotalEdit = 1554;
  static constexpr int kDaysLabel = 1552;
  static constexpr int kDaysEdit = 1553;
  static constexpr int kDateLabel = 1416;
  static constexpr int kDatePicker = 1418;
  static constexpr int kAdviceLabel = 1417;
  static constexpr int kAdviceCombo = 1662;

  explicit CGratis(std::uint16_t carrierKey, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return totalChanged_ || daysChanged_ || dateChanged_ || adviceChanged_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  std::uint16_t carrierKey_;
  bool totalChanged_ = false;
  bool daysChanged_ = false;
  bool dateChanged_ = false;
  bool adviceChanged_ = false;
  std::uint16_t advice_ = 0;
};
