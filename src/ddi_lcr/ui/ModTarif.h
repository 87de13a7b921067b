#pragma once
// "New L.C.R. scale of charges" / "Modify L.C.R. scale of charges": one scale
// of a carrier: its dialling code (a row keyed by the code's id), the start
// and end of its time band, its days and its two costs (units and four
// decimals). Creation takes the lowest free scale number and refuses a
// carrier's 257th scale. A stored time the pickers cannot show is written
// back unchanged unless the user changed its picker.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

class CModTarif : public CRecordDialog {
 public:
  static constexpr int kCodeGroup = 1325;
  static constexpr int kCodeCombo = 1326;
  static constexpr int kTimeGroup = 1327;
  static constexpr int kStartLabel = 1330;
  static constexpr int kStartPicker = 1328;
  static constexpr int kEndLabel = 1331;
  static constexpr int kEndPicker = 1329;
  static constexpr int kDaysGroup = 1332;
  static constexpr int kDays = 1333;
  static constexpr int kCostGroup = 1341;
  static constexpr int kMinuteLabel = 1346;
  static constexpr int kMinuteUnits = 1344;
  static constexpr int kMinuteDecimals = 1342;
  static constexpr int kAnswerLabel = 1347;
  static constexpr int kAnswerUnits = 1345;
  static constexpr int kAnswerDecimals = 1343;
  static constexpr unsigned kFullId = 64401;  // This carrier has 256 scales of charges already!

  // Creation mode (number unused) or modification of scale `number` of the
  // carrier. `refresh` refills the scales list.
  CModTarif(bool creation, std::uint16_t carrierKey, std::uint16_t number, RecordRefresh refresh,
            QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return changed_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override;

 private:
  std::uint16_t carrierKey_;
  std::uint16_t number_;
  bool changed_ = false;
  CLcrScale opening_{};  // the scale modified, as it was shown: tells what the user changed
  bool filling_ = false;
  // What Write saves.
  std::uint16_t newNumber_ = 0;
  std::uint16_t dialCodeId_ = 0;
  std::uint32_t costPerMinute_ = 0;
  std::uint32_t costPerAnswer_ = 0;
};
