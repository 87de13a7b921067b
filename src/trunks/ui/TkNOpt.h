#pragma once
// The "Options" page of the trunk-number sheet: eight bits of the option
// word (item 0x2103) of the selected numbers as three-state boxes. A box
// shows checked when every number has its bit, unchecked when none has it,
// indeterminate when they differ; a box left indeterminate keeps each
// number's own bit. The IP line page owns the word's other bits: a save
// starts from each number's word as it is then, so what that page applied
// in the same sheet stays. A word that becomes 0 deletes its item.
#include <array>
#include <cstdint>
#include <vector>

#include "trunks/ui/TrunkNumberPage.h"

class QAbstractButton;

class CTkNOpt : public CTrunkNumberPage {
 public:
  static constexpr int kRestrictedBox = 1097;
  static constexpr int kBaseNumberBox = 1098;
  static constexpr int kStsBox = 1047;
  static constexpr int kCpnNationalBox = 1048;
  static constexpr int kInBandBox = 1049;
  static constexpr int kProceedingBox = 1052;
  static constexpr int kRecordInBox = 1050;
  static constexpr int kRecordOutBox = 1051;
  static constexpr std::size_t kBoxCount = 8;

  explicit CTkNOpt(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  bool OnApply() override;

 private:
  // Writes the boxes' bits into every number still in the table, in
  // selection order; false after a failed setter.
  [[nodiscard]] bool SaveOptions();

  std::array<QAbstractButton*, kBoxCount> boxes_{};
  int changed_ = 0;
  std::array<bool, kBoxCount> clicked_{};  // the boxes the user clicked: only their bits are written
};
